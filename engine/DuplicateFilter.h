#pragma once

#include "engine/ValidatorAddress.h"

#include <cstdint>
#include <vector>

/// The set of content keys seen so far while a list is parsed: an open-addressing table of
/// record indices, hashed by the key's first bytes (a SHA-1 digest is already uniform), so a
/// million keys cost a few megabytes and no allocation per key. Each slot also holds four
/// more bytes of its key, so a probe only reads the record itself when those agree.
class DuplicateFilter {
public:
    /// A table for `expected` records; it grows when more come.
    explicit DuplicateFilter(std::size_t expected);
    /// Adds the key of `addresses[index]`; false when an earlier record had the same key.
    bool Insert(const std::vector<ValidatorAddress>& addresses, std::uint32_t index) {
        return InsertOrFind(addresses, index) == index;
    }
    /// Adds the key of `addresses[index]` and returns `index`; when a record added before had
    /// the same key, adds nothing and returns that record's index.
    std::uint32_t InsertOrFind(const std::vector<ValidatorAddress>& addresses, std::uint32_t index);
    /// Hints that the key of `address` comes soon, so its slot is fetched from memory early.
    void Prefetch(const ValidatorAddress& address) const;

private:
    struct Slot {
        std::uint32_t index;
        std::uint32_t tag;
    };
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    std::size_t SlotOf(const ValidatorHashKey& key) const;
    void Allocate(std::size_t capacity);
    /// Doubles the table and places every key again.
    void Grow(const std::vector<ValidatorAddress>& addresses);

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::size_t count = 0;  // keys held
};
