#pragma once

#include "engine/AddressNormalizer.h"
#include "engine/PartHash.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

/// A few bytes per record that rule most pairs out before CompareAddresses reads their
/// texts: necessary conditions of a match, on hashes of the parts that must agree exactly
/// and on the sets of letters of the street's names (a typing error changes at most two
/// letters of the set, so names with more letters apart than two errors allow never match).
/// A pair that passes may still not match; one that fails never does.
class MatchPrefilter {
public:
    /// The postal code is kept packed in six bits a character; a code that cannot be packed
    /// sets kPostalCodeNotKept in the high word, which no packed code sets (ten characters
    /// fill 60 bits).
    static constexpr unsigned kPostalCodeCharacterBits = 6;
    static constexpr std::uint32_t kPostalCodeNotKept = 1U << 31;

    MatchPrefilter() = default;
    explicit MatchPrefilter(const AddressParts& parts);

    bool HasHouseNumber() const { return houseNumber != 0; }
    /// PartHash of the house number and of the town, which block keys reuse.
    std::uint32_t HouseNumberHash() const { return houseNumber; }
    std::uint32_t TownHash() const { return town; }
    /// DirectionalBits of the street's directionals.
    std::uint8_t Directionals() const { return directionals; }
    /// False only for pairs that CompareAddresses never matches (save for hash collisions,
    /// which only let more pairs through). Inline, with the cheapest tests first: blocks
    /// ask it for millions of pairs.
    bool MayMatch(const MatchPrefilter& other) const {
        return units == other.units && Compatible(houseNumber, other.houseNumber) && Compatible(country, other.country) &&
               Compatible(directionals, other.directionals) &&
               StreetsMayMatch(other) && PostalCodesMayMatch(other);
    }

private:
    template <typename Hash>
    static bool Compatible(Hash a, Hash b) { return a == 0 || b == 0 || a == b; }
    /// Whether `bits` has at most `count` bits set: clearing the lowest set bit `count` times
    /// leaves none. A few instructions inline, where std::popcount is a library call on
    /// processors without the POPCNT instruction (the build targets them all).
    template <unsigned count, typename Bits>
    static bool AtMostBitsSet(Bits bits) {
        for (unsigned cleared = 0; cleared < count; ++cleared) bits &= bits - 1;
        return bits == 0;
    }
    /// Each typing error changes at most two members of a name's letter set; CompareAddresses
    /// tolerates no more than two in a name.
    static bool LettersClose(std::uint32_t a, std::uint32_t b) { return AtMostBitsSet<4>(a ^ b); }
    /// A letter set in 16 bits, its halves joined: two folded sets differ in no more members
    /// than the sets do, so LettersClose stays a necessary condition on them. The parts that
    /// rule out fewer pairs keep their letters this way, which keeps a summary of a record small.
    static std::uint16_t FoldedLetters(std::uint32_t letters) { return static_cast<std::uint16_t>(letters | (letters >> 16)); }
    bool StreetsMayMatch(const MatchPrefilter& other) const {
        return LettersClose(streetLetters, other.streetLetters) || LettersClose(streetWordLetters, other.streetWordLetters) ||
               (LettersClose(FoldedLetters(streetWordLetters), other.otherWordLetters) &&
                LettersClose(otherWordLetters, FoldedLetters(other.streetWordLetters)));
    }
    /// Postal codes that differ beyond a typing error never match; one mistyped needs the
    /// town the same or close, and no postal code on one side a town to agree on. The same
    /// code, and codes of one length apart in more than two characters (a typing error
    /// changes one character or swaps two), are told from the packed codes inline: most
    /// pairs in a block of one street and number are one or the other.
    bool PostalCodesMayMatch(const MatchPrefilter& other) const {
        // Only postal codes or towns on both sides place two addresses in one spot: a record
        // with neither ("Bahnhofstr. 5" alone) matches none, however many share its street.
        if (!(HasPostalCode() && other.HasPostalCode()) && !(town != 0 && other.town != 0)) return false;
        const std::uint64_t packed = PackedPostalCode();
        const std::uint64_t otherPacked = other.PackedPostalCode();
        if (packed == otherPacked && packed != 0) return true;
        if (postalCode[1] == kPostalCodeNotKept || other.postalCode[1] == kPostalCodeNotKept) return true;
        if (packed != 0 && PackedLength(packed) == PackedLength(otherPacked) &&
            !AtMostBitsSet<2>(DifferingCharacters(packed, otherPacked)))
            return false;
        return PostalCodeTextsMayMatch(other);
    }
    /// PostalCodesMayMatch for the pairs the packed codes leave open: the codes compared as
    /// texts, and the towns.
    bool PostalCodeTextsMayMatch(const MatchPrefilter& other) const;

    bool HasPostalCode() const { return postalCode[0] != 0 || postalCode[1] != 0; }
    std::uint64_t PackedPostalCode() const { return (std::uint64_t{postalCode[1]} << 32) | postalCode[0]; }
    static unsigned PackedLength(std::uint64_t packed) {
        return (static_cast<unsigned>(std::bit_width(packed)) + kPostalCodeCharacterBits - 1) / kPostalCodeCharacterBits;
    }
    /// The lowest bit of each character of the packed codes in which any of its bits differ.
    static std::uint64_t DifferingCharacters(std::uint64_t packed, std::uint64_t otherPacked) {
        constexpr std::uint64_t kFirstBitOfEachCharacter = 0x041041041041041ULL;
        const std::uint64_t bits = packed ^ otherPacked;
        std::uint64_t differing = bits;
        for (unsigned bit = 1; bit < kPostalCodeCharacterBits; ++bit) differing |= bits >> bit;
        return differing & kFirstBitOfEachCharacter;
    }

    /// The postal code in six bits a character, when it is at most ten digits and letters
    /// (most are), so that pairs in different postal areas are ruled out here; the low word
    /// first. kPostalCodeNotKept otherwise, which rules nothing out.
    std::array<std::uint32_t, 2> postalCode{};
    std::uint32_t houseNumber = 0;  // 0: none
    std::uint32_t town = 0;         // 0: none
    std::uint32_t streetLetters = 0;
    std::uint32_t streetWordLetters = 0;
    std::uint16_t townLetters = 0;       // FoldedLetters
    std::uint16_t otherWordLetters = 0;  // FoldedLetters
    std::uint8_t units = 0;
    std::uint8_t country = 0;  // 0: none
    std::uint8_t directionals = 0;
};
