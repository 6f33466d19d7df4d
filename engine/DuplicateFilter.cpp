#include "engine/DuplicateFilter.h"

#include <cstring>

DuplicateFilter::DuplicateFilter(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots.assign(capacity, kEmpty);
    mask = capacity - 1;
}

bool DuplicateFilter::Insert(const std::vector<ValidatorAddress>& addresses, std::uint32_t index) {
    const ValidatorHashKey& key = addresses[index].GetHashKey();
    std::uint64_t hash = 0;
    std::memcpy(&hash, key.data(), sizeof hash);
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots[slot];
        if (held == kEmpty) {
            slots[slot] = index;
            return true;
        }
        if (addresses[held].GetHashKey() == key) return false;
    }
}
