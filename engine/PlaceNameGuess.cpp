#include "engine/PlaceNameGuess.h"

#include "engine/HeaderNames.h"
#include "engine/JobControl.h"
#include "engine/ValueShapes.h"

#include <algorithm>
#include <string_view>

namespace {

/// Place names of one word in a register's sample at least: "Aalborg" among "Aarhus C";
/// persons' full names are hardly ever one word.
constexpr double kFewOneWordShare = 0.2;
/// A post town or district has many postal codes, so its name repeats down a list of postal
/// codes ("København K" beside 1050, 1051, ...), where persons' names hardly ever do: names
/// beside a code of which fewer than this share differ are the codes' places.
constexpr double kRepeatedNamesShare = 0.5;
/// Codes of places (municipality, statistics or gazetteer numbers) are this long at least.
constexpr std::size_t kShortestPlaceCode = 4;

bool IsEmailAddress(std::string_view value) { return value.find('@') != std::string_view::npos; }

/// Codes of places: bare numbers of one length, 4 digits or more, that do not count up as
/// record numbers do ("0101", "3550308", "2988507").
bool ArePlaceCodes(const ColumnValueList& values) {
    if (values.size() < kFewestJudgedValues || IsRunningNumber(values)) return false;
    const std::size_t length = values.front().size();
    return length >= kShortestPlaceCode && std::all_of(values.begin(), values.end(), [length](std::string_view value) {
               return value.size() == length && IsAllDigits(value);
           });
}

bool IsOneWord(std::string_view value) { return value.find(' ') == std::string_view::npos; }

/// Three upper-case letters or fewer: a code of a place, not its name.
bool IsShortCode(std::string_view value) {
    constexpr std::size_t kLongestCode = 3;
    return value.size() <= kLongestCode && std::all_of(value.begin(), value.end(), [](char byte) { return byte >= 'A' && byte <= 'Z'; });
}

std::size_t Distance(std::size_t one, std::size_t other) { return one > other ? one - other : other - one; }

}  // namespace

bool ArePlaceNames(const ColumnValueList& values) {
    return values.size() >= kFewestJudgedValues && Share(values, IsWords) >= kTypedShare && Share(values, IsOneWord) >= kHalfShare &&
           Share(values, IsShortCode) < kHalfShare && Share(values, IsCountryValue) < kHalfShare &&
           Share(values, IsStreetName) < kStreetNameShare && Share(values, IsRecordStatus) < kHalfShare;
}

std::optional<std::size_t> PlaceNameColumn(const SampleRows& rows, const std::vector<std::int32_t>& columns) {
    using enum JobControl::ColumnRole;
    const auto named = [&](std::size_t role) { return role < columns.size() && columns[role] >= 0; };
    if (rows.size() < 2 || named(CityColumn) || named(Address1Column)) return std::nullopt;
    const std::size_t width = rows[0].size();
    std::vector<std::size_t> anchors;  // the postal code, state, country and place code columns
    std::vector<std::size_t> codes;    // the postal code and place code columns
    for (const std::size_t role : {PostalCodeColumn, StateColumn, CountryCodeColumn})
        if (named(role)) {
            anchors.push_back(static_cast<std::size_t>(columns[role]));
            if (role == PostalCodeColumn) codes.push_back(anchors.back());
        }
    for (std::size_t column = 0; column < width; ++column) {
        const ColumnValueList values = ColumnValues(rows, 1, column);
        if (Share(values, IsEmailAddress) >= kHalfShare) return std::nullopt;  // a list of contacts
        if (ArePlaceCodes(values) && std::find(anchors.begin(), anchors.end(), column) == anchors.end()) {
            anchors.push_back(column);
            codes.push_back(column);
        }
    }
    const auto nearest = [](const std::vector<std::size_t>& to, std::size_t column) {
        std::size_t distance = SIZE_MAX;
        for (const std::size_t at : to) distance = std::min(distance, Distance(at, column));
        return distance;
    };
    const bool regionAndCountry = named(StateColumn) && named(CountryCodeColumn);
    const HeaderNames& names = HeaderNames::Load();
    std::optional<std::size_t> found;
    std::size_t foundDistance = SIZE_MAX;
    double foundDistinct = 0;
    for (std::size_t column = 0; column < width; ++column) {
        if (!names.IsNamingWord(rows[0][column])) continue;
        const ColumnValueList values = ColumnValues(rows, 1, column);
        if (values.size() < kFewestJudgedValues || Share(values, IsWords) < kTypedShare || Share(values, IsCountryValue) >= kHalfShare ||
            Share(values, IsRecordStatus) >= kHalfShare || Share(values, IsStreetName) >= kStreetNameShare)
            continue;
        // Persons' names are words too: names of several words need stronger signs of a place,
        // a code beside them (with some names of one word, or names that repeat) or both a
        // state and a country.
        const double oneWords = Share(values, IsOneWord);
        const double distinct = DistinctShare(values);
        const bool besideCode = nearest(codes, column) == 1;
        const bool placesOfCode = besideCode && (oneWords >= kFewOneWordShare || distinct < kRepeatedNamesShare);
        if (!regionAndCountry && oneWords < kHalfShare && !placesOfCode) continue;
        const std::size_t distance = nearest(anchors, column);
        if (distance == SIZE_MAX) continue;
        if (!found || distance < foundDistance || (distance == foundDistance && distinct > foundDistinct)) {
            found = column;
            foundDistance = distance;
            foundDistinct = distinct;
        }
    }
    return found;
}
