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
    kHouseNumberMistyped = 1U << 12,
    kPlaceDiffers = 1U << 13,
    kStreetMissing = 1U << 14,
    kHouseNumberDiffers = 1U << 15,
    kStreetDiffers = 1U << 16,
};
using AddressDifferences = std::uint32_t;

/// The differences in words, for a reviewer: "street spelled differently, postal code lost
/// its leading zero"; "written differently" for kSameForm.
std::string DescribeDifferences(AddressDifferences differences);

/// Whether two normalised addresses are the same address, and how they differ when they are.
/// Tolerated: one or two typing errors in the street's name and one or two in the town's
/// (by length), a street type on one side only, a postal code or town given on one side
/// only when the other part agrees, a postal code that lost its leading zeros or its
/// extension ("12345-6789"), one mistyped character of a postal code when the town is the
/// same, and a house number on one side only when all else is the same. Never a match:
/// different house numbers, flat or unit designators, street types, postal codes or towns
/// (beyond the above), countries, or a pair with no postal code or town to agree on. The
/// decision is symmetric.
std::optional<AddressDifferences> CompareAddresses(const AddressParts& a, const AddressParts& b);

/// CompareAddresses for two records whose lines agree elsewhere (OtherCellsAgree), which
/// also takes one slip that a typing error explains but that makes a neighbour as often as a
/// copy: house numbers one typing error apart ("12" / "21", "12" / "13"), a house number on
/// one side only with the street spelled differently, a street on one side only with the same
/// number, or the same street and number with a different postal code or town. Flat and unit designators must still be the same.
std::optional<AddressDifferences> CompareAddressesWithSlip(const AddressParts& a, const AddressParts& b);

/// CompareAddressesWithSlip for two records whose other cells confirm one customer
/// (OtherCellsConfirm): the fields are weighed together, so that up to three typing errors
/// are taken (a mistyped postal code with a misspelt town among them), a street, place and
/// flat that all agree outweigh a house number that differs however far, and a house number,
/// place and flat a street named differently. Flat and unit designators must still be the
/// same, and a postal code and a town that both differ still never match.
std::optional<AddressDifferences> CompareConfirmedAddresses(const AddressParts& a, const AddressParts& b);

/// The optimal string alignment distance (edits, with a swap of neighbours as one) between
/// two byte strings, or `limit` + 1 when it is above `limit`.
std::size_t BoundedEditDistance(std::string_view a, std::string_view b, std::size_t limit);
