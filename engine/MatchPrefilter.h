#pragma once

#include "engine/AddressNormalizer.h"

#include <cstdint>

/// A few bytes per record that rule most pairs out before CompareAddresses reads their
/// texts: necessary conditions of a match, on hashes of the parts that must agree exactly
/// and on the sets of letters of the street's names (a typing error changes at most two
/// letters of the set, so names with more letters apart than two errors allow never match).
/// A pair that passes may still not match; one that fails never does.
class MatchPrefilter {
public:
    MatchPrefilter() = default;
    explicit MatchPrefilter(const AddressParts& parts);

    bool HasHouseNumber() const { return houseNumber != 0; }
    /// False only for pairs that CompareAddresses never matches (save for hash collisions,
    /// which only let more pairs through).
    bool MayMatch(const MatchPrefilter& other) const;

private:
    std::uint16_t houseNumber = 0;  // 0: none
    std::uint8_t units = 0;
    std::uint8_t country = 0;       // 0: none
    std::uint16_t postalCode = 0;   // 0: none; of the code without leading zeros or extension
    std::uint16_t town = 0;         // 0: none
    std::uint32_t postalCodeLetters = 0;
    std::uint32_t townLetters = 0;
    std::uint32_t streetLetters = 0;
    std::uint32_t streetWordLetters = 0;
    std::uint32_t otherWordLetters = 0;
};
