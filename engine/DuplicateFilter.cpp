#include "engine/DuplicateFilter.h"

#include "framework/os/FWMemoryAdvice.h"

#include <cstring>

DuplicateFilter::DuplicateFilter(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots.reserve(capacity);
    AdviseHugePages(slots.data(), capacity * sizeof(Slot));
    slots.assign(capacity, Slot{kEmpty, 0});
    mask = capacity - 1;
}

std::size_t DuplicateFilter::SlotOf(const ValidatorHashKey& key) const {
    std::uint64_t hash = 0;
    std::memcpy(&hash, key.data(), sizeof hash);
    return static_cast<std::size_t>(hash) & mask;
}

void DuplicateFilter::Prefetch(const ValidatorAddress& address) const {
    __builtin_prefetch(&slots[SlotOf(address.GetHashKey())]);
}

bool DuplicateFilter::Insert(const std::vector<ValidatorAddress>& addresses, std::uint32_t index) {
    const ValidatorHashKey& key = addresses[index].GetHashKey();
    std::uint32_t tag = 0;
    std::memcpy(&tag, key.data() + sizeof(std::uint64_t), sizeof tag);
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        const Slot held = slots[slot];
        if (held.index == kEmpty) {
            slots[slot] = {index, tag};
            return true;
        }
        if (held.tag == tag && addresses[held.index].GetHashKey() == key) return false;
    }
}
