#pragma once

#include "engine/AddressNormalizer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

/// A 32-bit hash of a part's text, 0 only for an empty text.
std::uint32_t PartHash(std::string_view text);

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
    /// PartHash of the house number and of the town, which block keys reuse.
    std::uint32_t HouseNumberHash() const { return houseNumber; }
    std::uint32_t TownHash() const { return town; }
    /// False only for pairs that CompareAddresses never matches (save for hash collisions,
    /// which only let more pairs through). Inline, with the cheapest tests first: blocks
    /// ask it for millions of pairs.
    bool MayMatch(const MatchPrefilter& other) const {
        return units == other.units && Compatible(houseNumber, other.houseNumber) && Compatible(country, other.country) &&
               StreetsMayMatch(other) && PostalCodesMayMatch(other);
    }

private:
    template <typename Hash>
    static bool Compatible(Hash a, Hash b) { return a == 0 || b == 0 || a == b; }
    /// Each typing error changes at most two members of a name's letter set; CompareAddresses
    /// tolerates no more than two in a name.
    static bool LettersClose(std::uint32_t a, std::uint32_t b) { return std::popcount(a ^ b) <= 4; }
    bool StreetsMayMatch(const MatchPrefilter& other) const {
        return LettersClose(streetLetters, other.streetLetters) || LettersClose(streetWordLetters, other.streetWordLetters) ||
               (LettersClose(streetWordLetters, other.otherWordLetters) && LettersClose(otherWordLetters, other.streetWordLetters));
    }
    /// Postal codes that differ beyond a typing error never match; one mistyped needs the
    /// town the same or close, and no postal code on one side a town to agree on.
    bool PostalCodesMayMatch(const MatchPrefilter& other) const;

    /// The postal code in six bits a character, when it is at most ten digits and letters
    /// (most are), so that pairs in different postal areas are ruled out here; the low word
    /// first. kPostalCodeNotKept otherwise, which rules nothing out.
    std::array<std::uint32_t, 2> postalCode{};
    std::uint32_t houseNumber = 0;  // 0: none
    std::uint32_t town = 0;         // 0: none
    std::uint32_t townLetters = 0;
    std::uint32_t streetLetters = 0;
    std::uint32_t streetWordLetters = 0;
    std::uint32_t otherWordLetters = 0;
    std::uint8_t units = 0;
    std::uint8_t country = 0;  // 0: none
};
