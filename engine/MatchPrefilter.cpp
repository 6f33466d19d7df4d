#include "engine/MatchPrefilter.h"

#include "engine/PostalCodeText.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {

/// A 16-bit hash, 0 only for an empty text.
std::uint16_t Hash16(std::string_view text) {
    if (text.empty()) return 0;
    const std::size_t hash = std::hash<std::string_view>()(text);
    const auto folded = static_cast<std::uint16_t>(hash ^ (hash >> 16) ^ (hash >> 32) ^ (hash >> 48));
    return folded == 0 ? 1 : folded;
}

/// The set of bytes of a name, folded into 32 bits: the ten digits and the letters each a
/// bit of their own but for a few letters that share one, other bytes on the last.
std::uint32_t Letters(std::string_view text) {
    std::uint32_t letters = 0;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        const unsigned bit = code >= '0' && code <= '9' ? code - '0' : code >= 'a' && code <= 'z' ? 10 + (code - 'a') % 21 : 31;
        letters |= 1U << bit;
    }
    return letters;
}

/// Each typing error changes at most two members of a name's letter set; CompareAddresses
/// tolerates no more than two in a name.
bool LettersClose(std::uint32_t a, std::uint32_t b, int errors = 2) { return std::popcount(a ^ b) <= 2 * errors; }

template <typename Hash>
bool Compatible(Hash a, Hash b) { return a == 0 || b == 0 || a == b; }

std::uint8_t Hash8(std::string_view text) {
    const std::uint16_t hash = Hash16(text);
    const auto folded = static_cast<std::uint8_t>(hash ^ (hash >> 8));
    return hash == 0 || folded != 0 ? folded : 1;
}

}  // namespace

MatchPrefilter::MatchPrefilter(const AddressParts& parts)
    : houseNumber(Hash16(parts.houseNumber)),
      units(Hash8(parts.units)),
      country(Hash8(parts.country)),
      town(Hash16(parts.town)),
      townLetters(Letters(parts.town)),
      streetLetters(Letters(parts.street)),
      streetWordLetters(Letters(parts.streetWords)),
      otherWordLetters(Letters(parts.otherWords)) {
    postalCodeKept = parts.postalCode.size() <= kPostalCodeBytes;
    if (postalCodeKept) {
        std::copy(parts.postalCode.begin(), parts.postalCode.end(), postalCode.begin());
        postalCodeLength = static_cast<std::uint8_t>(parts.postalCode.size());
    }
}

bool MatchPrefilter::MayMatch(const MatchPrefilter& other) const {
    if (units != other.units || !Compatible(houseNumber, other.houseNumber) || !Compatible(country, other.country))
        return false;
    // Postal codes that differ beyond a typing error never match; one mistyped needs the
    // town the same or close, and no postal code on one side a town to agree on.
    if (postalCodeKept && other.postalCodeKept) {
        const PostalRelation postal = ComparePostalCodes(PostalCode(), other.PostalCode());
        const bool townAgrees = (town != 0 && town == other.town) || LettersClose(townLetters, other.townLetters);
        if (postal == PostalRelation::Different) return false;
        if ((postal == PostalRelation::Mistyped || postal == PostalRelation::Missing) && !townAgrees) return false;
    }
    return LettersClose(streetLetters, other.streetLetters) || LettersClose(streetWordLetters, other.streetWordLetters) ||
           (LettersClose(streetWordLetters, other.otherWordLetters) && LettersClose(otherWordLetters, other.streetWordLetters));
}
