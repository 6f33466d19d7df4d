#pragma once

#include "engine/AddressNormalizer.h"

#include <array>
#include <cstdint>
#include <string_view>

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
    static constexpr std::size_t kPostalCodeBytes = 10;
    /// The postal code itself when it fits (most do), so that pairs in different postal
    /// areas are ruled out here.
    std::string_view PostalCode() const { return {postalCode.data(), postalCodeLength}; }

    std::array<char, kPostalCodeBytes> postalCode{};
    std::uint8_t postalCodeLength = 0;
    bool postalCodeKept = true;  // false: too long to keep, then it rules nothing out
    std::uint16_t houseNumber = 0;  // 0: none
    std::uint8_t units = 0;
    std::uint8_t country = 0;       // 0: none
    std::uint16_t town = 0;         // 0: none
    std::uint32_t townLetters = 0;
    std::uint32_t streetLetters = 0;
    std::uint32_t streetWordLetters = 0;
    std::uint32_t otherWordLetters = 0;
};
