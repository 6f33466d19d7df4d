#pragma once

#include "engine/AddressNormalizer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How two addresses that match differ: a set of bits. None means their normalised forms
/// are the same (they are written differently only in case, accents, punctuation, spacing or
/// street-type spelling).
enum AddressDifference : std::uint32_t {
    kSameForm = 0,
    kStreetSpelling = 1U << 0,
    kStreetTypeMissing = 1U << 1,
    kHouseNumberMissing = 1U << 2,
    kPostalCodeLeadingZero = 1U << 3,
    kPostalCodeExtension = 1U << 4,
    kPostalCodeMistyped = 1U << 5,
    kPostalCodeMissing = 1U << 6,
    kTownSpelling = 1U << 7,
    kTownMissing = 1U << 8,
    kStateDiffers = 1U << 9,
    kCountryMissing = 1U << 10,
    kLinesSwapped = 1U << 11,
    kDirectionalMissing = 1U << 12,
};
using AddressDifferences = std::uint32_t;

/// The differences in words, for a reviewer: "street spelled differently, postal code lost
/// its leading zero"; "written differently" for kSameForm.
std::string DescribeDifferences(AddressDifferences differences);

/// What the list that holds a pair of records says about them beyond their two addresses.
/// The default knows nothing: no sign that a spelling is real, no other directional.
struct PairEvidence {
    /// Both street spellings occur in their place (postal code or town) on other records of
    /// the list: two real streets, which no typing error makes one.
    bool streetsBothReal = false;
    /// Both town spellings occur on other records of the list: two real towns.
    bool townsBothReal = false;
    /// The directionals (DirectionalBits) that records of the pair's street and house number in
    /// its place carry.
    std::uint8_t directionalsNearby = 0;
};

/// Whether two normalised addresses name the same delivery point, and how they differ when
/// they do. Tolerated: one or two typing errors in a street or town name of six letters or
/// more (by length) unless the list shows both spellings to be real, a street type on one
/// side only, a postal code or town given on one side only when the other part agrees, a
/// postal code that lost its leading zeros or its extension ("12345-6789"), one mistyped
/// character of a postal code when the town is the same, a house number on one side only
/// when all else is the same, and a directional on one side only when no record of that
/// street and number in that place has another. Never a match: different house numbers,
/// flat, floor or unit designators, directionals, street types, postal codes or towns
/// (beyond the above), countries, or a pair with no postal code or town to agree on. The
/// decision is symmetric.
std::optional<AddressDifferences> CompareAddresses(const AddressParts& a, const AddressParts& b,
                                                   const PairEvidence& evidence = {});

/// The optimal string alignment distance (edits, with a swap of neighbours as one) between
/// two byte strings, or `limit` + 1 when it is above `limit`.
std::size_t BoundedEditDistance(std::string_view a, std::string_view b, std::size_t limit);
