#include "engine/AddressSimilarity.h"

#include "engine/PostalCodeText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// Names of at most this many bytes take no typing error: one letter makes another name of
// them ("Mill" / "Hill", "Grand" / "Grant", "Berg" / "Burg").
constexpr std::size_t kLongestExactName = 5;

/// Typing errors tolerated in a name of this many bytes (the shorter of the two, when the
/// longer is above kLongestExactName): none in short names, then one, then two.
std::size_t ToleratedErrors(std::size_t length) {
    if (length < 5) return 0;
    return length < 12 ? 1 : 2;
}

/// The digits of a name in order: "5th Avenue" and "6th Avenue" are different streets
/// however close their spelling.
bool SameDigits(std::string_view a, std::string_view b) {
    auto nextDigit = [](std::string_view text, std::size_t& position) {
        while (position < text.size() && !IsDigit(text[position])) ++position;
        return position < text.size() ? text[position++] : '\0';
    };
    std::size_t inA = 0;
    std::size_t inB = 0;
    for (;;) {
        const char digitA = nextDigit(a, inA);
        if (digitA != nextDigit(b, inB)) return false;
        if (digitA == '\0') return true;
    }
}

enum class NameRelation { Same, Spelling, Missing, Different };

/// `extraErrors` more than ToleratedErrors allows are taken in names long enough for any.
/// With `bothReal` (the list shows both spellings to be names of their own) no typing error
/// is taken.
NameRelation CompareNames(std::string_view a, std::string_view b, bool bothReal, std::size_t extraErrors = 0) {
    if (a.empty() || b.empty()) return NameRelation::Missing;
    if (a == b) return NameRelation::Same;
    if (bothReal || !SameDigits(a, b)) return NameRelation::Different;
    // A typing error seldom falls on the first letter, where one letter makes another name
    // ("Eibergweg" / "Leibergweg").
    if (std::max(a.size(), b.size()) <= kLongestExactName || a.front() != b.front()) return NameRelation::Different;
    const std::size_t shorter = std::min(a.size(), b.size());
    const std::size_t limit = ToleratedErrors(shorter) + (shorter >= 4 ? extraErrors : 0);
    return limit > 0 && BoundedEditDistance(a, b, limit) <= limit ? NameRelation::Spelling : NameRelation::Different;
}


bool Agree(NameRelation relation) { return relation == NameRelation::Same || relation == NameRelation::Spelling; }

/// The street names and types; the words as written when a typing error hides a type word
/// ("Daley Crecsent", "Whistlerplace").
NameRelation CompareStreets(const AddressParts& a, const AddressParts& b, bool bothReal, AddressDifferences& differences) {
    const bool typesAgree = a.streetType == b.streetType || a.streetType.empty() || b.streetType.empty();
    NameRelation street = typesAgree ? CompareNames(a.street, b.street, bothReal) : NameRelation::Different;
    if (street == NameRelation::Same || street == NameRelation::Spelling) {
        if (a.streetType != b.streetType) differences |= kStreetTypeMissing;
    } else if (typesAgree && a.streetType != b.streetType && Agree(CompareNames(a.streetWords, b.streetWords, bothReal))) {
        street = NameRelation::Spelling;
    } else if (Agree(CompareNames(a.streetWords, b.otherWords, bothReal)) &&
               Agree(CompareNames(a.otherWords, b.streetWords, bothReal))) {
        differences |= kLinesSwapped;  // the street in one record's second line, and the other way round
        street = NameRelation::Same;
    } else {
        return NameRelation::Different;
    }
    if (street == NameRelation::Spelling) differences |= kStreetSpelling;
    return street;
}

/// Whether the directionals of two streets agree: the same, or one side only where no record
/// of the street and number in that place has another.
bool DirectionalsAgree(const AddressParts& a, const AddressParts& b, const PairEvidence& evidence,
                       AddressDifferences& differences) {
    if (a.directional == b.directional) return true;
    // "Evelyn Ter" and "Evelyn Ter E" that both recur in a town are two streets.
    if (!a.directional.empty() && !b.directional.empty()) return false;
    if (evidence.streetsBothReal) return false;
    const std::uint8_t given = DirectionalBits(a.directional.empty() ? b.directional : a.directional);
    if ((evidence.directionalsNearby & ~given) != 0) return false;
    differences |= kDirectionalMissing;
    return true;
}

/// The bit for a part that one side gives and the other does not.
AddressDifferences OnOneSideOnly(std::string_view a, std::string_view b, AddressDifferences bit) {
    return a.empty() != b.empty() ? bit : AddressDifferences{kSameForm};
}

constexpr AddressDifferences kTypingErrors = kStreetSpelling | kTownSpelling | kPostalCodeMistyped | kHouseNumberMissing;
// More typing errors at once make a different address likelier than a copy.
constexpr unsigned kMostTypingErrors = 2;

bool PostalCodesAgree(PostalRelation postal) {
    return postal == PostalRelation::Same || postal == PostalRelation::LeadingZero || postal == PostalRelation::Extension;
}

/// Whether the postal codes and towns place both addresses in one spot.
bool SamePlace(PostalRelation postal, NameRelation town, AddressDifferences differences) {
    const bool postalAgrees = PostalCodesAgree(postal);
    if (postal == PostalRelation::Different || town == NameRelation::Different) return false;
    // A mistyped postal code is taken only with the same town, and a misspelt town with an
    // agreeing postal code or, when one is missing, with the street and number the same.
    const bool noOtherErrors = (differences & kTypingErrors) == 0;
    if (postal == PostalRelation::Mistyped)
        return town == NameRelation::Same || (town == NameRelation::Spelling && noOtherErrors);
    if (town == NameRelation::Spelling)
        return postalAgrees || (postal == PostalRelation::Missing && noOtherErrors);
    return postalAgrees || town == NameRelation::Same;
}

}  // namespace

std::size_t BoundedEditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > limit) return limit + 1;
    // Three rows of the distance table (the one before the previous for swaps), on the stack
    // for the short names this is called for a million times.
    constexpr std::size_t kStackRow = 64;
    std::array<std::size_t, 3 * kStackRow> stackRows;
    std::vector<std::size_t> heapRows;
    const std::size_t row = a.size() + 1;
    std::size_t* rows = stackRows.data();
    if (row > kStackRow) {
        heapRows.resize(3 * row);
        rows = heapRows.data();
    }
    std::size_t* before = rows;
    std::size_t* previous = rows + row;
    std::size_t* current = rows + 2 * row;
    for (std::size_t i = 0; i < row; ++i) previous[i] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
        current[0] = j;
        std::size_t rowMinimum = current[0];
        for (std::size_t i = 1; i < row; ++i) {
            const std::size_t substitution = previous[i - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            std::size_t best = std::min({previous[i] + 1, current[i - 1] + 1, substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[i - 2] + 1);
            current[i] = best;
            rowMinimum = std::min(rowMinimum, best);
        }
        if (rowMinimum > limit) return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[a.size()], limit + 1);
}

namespace {

std::optional<AddressDifferences> CompareWithin(const AddressParts& a, const AddressParts& b, const PairEvidence& evidence) {
    // Neither names a street, but both a place in another piece ("3", "Forest Glen Resort"):
    // that name stands for the street.
    if (a.street.empty() && b.street.empty() && !a.otherWords.empty() && !b.otherWords.empty()) {
        const auto named = [](AddressParts parts) {
            parts.street = parts.streetWords = parts.otherWords;
            parts.otherWords = {};
            return parts;
        };
        return CompareWithin(named(a), named(b), evidence);
    }
    AddressDifferences differences = kSameForm;
    if (a.country != b.country) {
        if (!a.country.empty() && !b.country.empty()) return std::nullopt;
        differences |= kCountryMissing;
    }
    if (a.units != b.units || a.street.empty() || b.street.empty()) return std::nullopt;
    if (!DirectionalsAgree(a, b, evidence, differences)) return std::nullopt;
    if (a.houseNumber != b.houseNumber) {
        if (!a.houseNumber.empty() && !b.houseNumber.empty()) return std::nullopt;
        differences |= kHouseNumberMissing;
    }
    const NameRelation street = CompareStreets(a, b, evidence.streetsBothReal, differences);
    if (street == NameRelation::Different) return std::nullopt;
    // A house number on one side only is taken when the street is written the same.
    if ((differences & kHouseNumberMissing) != 0 && street != NameRelation::Same) return std::nullopt;

    const PostalRelation postal = ComparePostalCodes(a.postalCode, b.postalCode);
    // A postal code that agrees places the address by itself: the town may then take one
    // more typing error than its length allows otherwise ("Munruben" / "Munrudbn"), and a
    // misspelt town that recurs in the list is still that town.
    const bool postalAgrees = PostalCodesAgree(postal);
    const NameRelation town = CompareNames(a.town, b.town, evidence.townsBothReal && !postalAgrees, postalAgrees ? 1 : 0);
    if (!SamePlace(postal, town, differences)) return std::nullopt;
    if (town == NameRelation::Spelling) differences |= kTownSpelling;
    differences |= OnOneSideOnly(a.town, b.town, kTownMissing);
    static constexpr std::array<AddressDifferences, 6> kPostalDifference = {
        kSameForm, kPostalCodeLeadingZero, kPostalCodeExtension, kPostalCodeMistyped, kSameForm, kSameForm};
    differences |= kPostalDifference[static_cast<std::size_t>(postal)];
    differences |= OnOneSideOnly(a.postalCode, b.postalCode, kPostalCodeMissing);

    // An agreeing postal code decides the state (a state that differs is then a slip); without
    // one, states must agree up to one typing error in a name or code of three or more bytes.
    if (!a.state.empty() && !b.state.empty() && a.state != b.state) {
        const bool stateMistyped = std::min(a.state.size(), b.state.size()) >= 3 && BoundedEditDistance(a.state, b.state, 1) <= 1;
        if (!postalAgrees && !stateMistyped) return std::nullopt;
        differences |= kStateDiffers;
    }
    if (static_cast<unsigned>(std::popcount(static_cast<unsigned>(differences & kTypingErrors))) > kMostTypingErrors)
        return std::nullopt;
    return differences;
}

}  // namespace

std::optional<AddressDifferences> CompareAddresses(const AddressParts& a, const AddressParts& b, const PairEvidence& evidence) {
    return CompareWithin(a, b, evidence);
}

std::string DescribeDifferences(AddressDifferences differences) {
    static constexpr std::array<std::string_view, 13> kWords = {
        "street spelled differently",
        "street type missing",
        "house number missing",
        "postal code lost its leading zero",
        "postal code without its extension",
        "postal code mistyped",
        "postal code missing",
        "town spelled differently",
        "town missing",
        "state differs",
        "country missing",
        "street in the other line",
        "directional missing",
    };
    if (differences == kSameForm) return "written differently";
    std::string text;
    for (std::size_t bit = 0; bit < kWords.size(); ++bit) {
        if ((differences & (1U << bit)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += kWords[bit];
    }
    return text;
}
