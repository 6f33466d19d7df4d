#pragma once

#include "engine/ValidatorAddress.h"

#include <cstdint>
#include <vector>

/// The set of content keys seen so far while a list is parsed: an open-addressing table of
/// record indices, hashed by the key's first bytes (a SHA-1 digest is already uniform), so a
/// million keys cost a few megabytes and no allocation per key.
class DuplicateFilter {
public:
    /// A table for up to `expected` records.
    explicit DuplicateFilter(std::size_t expected);
    /// Adds the key of `addresses[index]`; false when an earlier record had the same key.
    bool Insert(const std::vector<ValidatorAddress>& addresses, std::uint32_t index);

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    std::vector<std::uint32_t> slots;
    std::size_t mask = 0;
};
