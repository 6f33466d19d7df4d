#include "engine/DuplicateFilter.h"

#include "framework/os/FWMemoryAdvice.h"

#include <cstring>

DuplicateFilter::DuplicateFilter(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    Allocate(capacity);
}

void DuplicateFilter::Allocate(std::size_t capacity) {
    std::vector<Slot>().swap(slots);
    slots.reserve(capacity);
    AdviseHugePages(slots.data(), capacity * sizeof(Slot));
    slots.assign(capacity, Slot{kEmpty, 0});
    mask = capacity - 1;
}

void DuplicateFilter::Grow(const std::vector<ValidatorAddress>& addresses) {
    std::vector<Slot> held;
    held.swap(slots);
    Allocate(held.size() * 2);
    for (const Slot slot : held) {
        if (slot.index == kEmpty) continue;
        std::size_t at = SlotOf(addresses[slot.index].GetHashKey());
        while (slots[at].index != kEmpty) at = (at + 1) & mask;
        slots[at] = slot;
    }
}

std::size_t DuplicateFilter::SlotOf(const ValidatorHashKey& key) const {
    std::uint64_t hash = 0;
    std::memcpy(&hash, key.data(), sizeof hash);
    return static_cast<std::size_t>(hash) & mask;
}

void DuplicateFilter::Prefetch(const ValidatorAddress& address) const {
    __builtin_prefetch(&slots[SlotOf(address.GetHashKey())]);
}

std::uint32_t DuplicateFilter::InsertOrFind(const std::vector<ValidatorAddress>& addresses, std::uint32_t index) {
    const ValidatorHashKey& key = addresses[index].GetHashKey();
    std::uint32_t tag = 0;
    std::memcpy(&tag, key.data() + sizeof(std::uint64_t), sizeof tag);
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        const Slot held = slots[slot];
        if (held.index == kEmpty) {
            slots[slot] = {index, tag};
            // More keys than expected: keep the table at most half full, so probes stay short
            // and a free slot always exists.
            if (++count * 2 > slots.size()) Grow(addresses);
            return index;
        }
        if (held.tag == tag && addresses[held.index].GetHashKey() == key) return held.index;
    }
}
