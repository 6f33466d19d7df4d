#include "engine/ColumnGuess.h"

#include "engine/HeaderNames.h"
#include "engine/JobControl.h"
#include "engine/PlaceNameGuess.h"
#include "engine/PostalCodeGuess.h"
#include "engine/StateNameGuess.h"
#include "engine/ValueShapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

constexpr double kStreetShare = 0.6;
constexpr double kFilledShare = kHalfShare;
constexpr std::size_t kRoleCount = kAllRoleCount;

using Values = ColumnValueList;

/// The guesses for one sample, role by role; each takes a free column and marks it used.
class ColumnGuesser {
public:
    ColumnGuesser(const SampleRows& sample, const std::vector<std::int32_t>& taken) : rows(sample), rowCount(sample.size()) {
        for (const auto& row : rows) width = std::max(width, row.size());
        used.assign(width, false);
        roles.fill(-1);
        for (std::size_t role = 0; role < taken.size() && role < roles.size(); ++role) {
            roles[role] = taken[role];
            if (taken[role] >= 0 && static_cast<std::size_t>(taken[role]) < width)
                used[static_cast<std::size_t>(taken[role])] = true;
        }
        values.resize(width);
        for (std::size_t column = 0; column < width; ++column) values[column] = ColumnValues(rows, 0, column);
    }

    std::vector<ColumnRoleGuess> Guess() {
        if (IsFree(JobControl::CountryCodeColumn)) GuessCountry();
        if (IsFree(JobControl::StateColumn)) GuessState();
        if (IsFree(JobControl::Address1Column)) GuessStreet();
        if (IsFree(JobControl::Address2Column)) GuessSecondaryUnit();
        if (IsFree(JobControl::PostalCodeColumn)) GuessPostalCode();
        if (IsFree(JobControl::Address1Column)) GuessStreetNameBeforePostalCode();
        if (IsFree(JobControl::Address2Column)) GuessSecondaryUnit();
        if (IsFree(JobControl::CityColumn)) GuessCity();
        if (IsFree(JobControl::Address2Column)) GuessSecondLineBeforeCity();
        PreferStateNamesOverCodes();
        DropStateApart();
        DropLonePlainPostalCode();
        return std::move(guesses);
    }

private:
    bool IsFree(std::size_t role) const { return roles[role] < 0; }

    bool IsOpen(std::size_t column) const {
        return column < width && !used[column] &&
               static_cast<double>(values[column].size()) >= kFilledShare * static_cast<double>(rowCount);
    }

    double ShareOf(std::size_t column, const ValueTest& test) const { return Share(values[column], test); }

    void Assign(std::size_t role, std::size_t column, std::string why) {
        roles[role] = static_cast<std::int32_t>(column);
        used[column] = true;
        guesses.push_back({role, static_cast<std::int32_t>(column), std::move(why)});
    }

    /// The open column with the highest `score` above 0; the rightmost on a tie.
    std::size_t Best(const std::function<double(std::size_t)>& score) const {
        std::size_t found = width;
        double highest = 0;
        for (std::size_t column = 0; column < width; ++column) {
            if (!IsOpen(column)) continue;
            const double points = score(column);
            if (points > 0 && points >= highest) {
                highest = points;
                found = column;
            }
        }
        return found;
    }

    /// True when another open column holds two-letter codes with more distinct values than
    /// `column`: of two such columns the country repeats more and the state varies.
    bool VariesLessThanOtherCodes(std::size_t column) const {
        for (std::size_t other = 0; other < width; ++other)
            if (other != column && IsOpen(other) && ShareOf(other, IsTwoLetterCode) >= kTypedShare &&
                DistinctShare(values[other]) > DistinctShare(values[column]))
                return true;
        return false;
    }

    /// Country codes or names; a two-letter column only when some of its codes are no state's
    /// or it varies less than another column of codes ("DE" beside "BY", "NW", "SN"). Of
    /// several candidates the one with the fewest distinct values.
    void GuessCountry() {
        const std::size_t column = Best([&](std::size_t at) {
            const double countries = ShareOf(at, IsCountryValue);
            const bool country = countries > ShareOf(at, IsKnownStateCode) || VariesLessThanOtherCodes(at);
            return countries >= kTypedShare && country ? countries + (1.0 - DistinctShare(values[at])) / 2 : 0.0;
        });
        if (column < width)
            Assign(JobControl::CountryCodeColumn, column,
                   Percent(ShareOf(column, IsCountryValue)) + " of its values are country names or codes of the country table");
    }

    /// Two-letter codes, or the state codes of the countries that write them in either case.
    void GuessState() {
        const auto codes = [&](std::size_t at) { return std::max(ShareOf(at, IsTwoLetterCode), ShareOf(at, IsStateCodeInAnyCase)); };
        const std::size_t column = Best([&](std::size_t at) {
            return codes(at) >= kTypedShare ? codes(at) + ShareOf(at, IsStateCodeInAnyCase) : 0.0;
        });
        if (column < width)
            Assign(JobControl::StateColumn, column, Percent(codes(column)) + " of its values are two-letter or state codes");
    }

    /// A column of street lines, else a house number column beside a street name column.
    void GuessStreet() {
        const std::size_t line = Best([&](std::size_t at) {
            const double share = ShareOf(at, IsStreetLine);
            return share >= kStreetShare ? share : 0.0;
        });
        if (line < width) {
            Assign(JobControl::Address1Column, line, Percent(ShareOf(line, IsStreetLine)) + " of its values are words with a house number");
            return;
        }
        const auto streetNames = [&](std::size_t at) {
            return IsOpen(at) && ShareOf(at, IsWords) >= kTypedShare && ShareOf(at, IsStreetName) >= kStreetNameShare;
        };
        for (std::size_t number = 0; number < width; ++number) {
            if (!IsHouseNumberColumn(number) || PostalScore(number) > 0) continue;
            for (const std::size_t name : {number + 1, number - 1}) {
                if (name >= width || !streetNames(name)) continue;
                AssignStreetName(name, number, Percent(ShareOf(name, IsStreetName)) + " of its values are street names");
                return;
            }
        }
    }

    /// House numbers, never record or customer numbers.
    bool IsHouseNumberColumn(std::size_t column) const {
        return IsOpen(column) && ShareOf(column, IsHouseNumber) >= kTypedShare && !IsIdentifierColumn(values[column]);
    }

    void AssignStreetName(std::size_t name, std::size_t number, const std::string& why) {
        Assign(JobControl::Address1Column, name, why + ", beside house numbers in " + ColumnName(number));
        Assign(HeaderNames::kHouseNumberRole, number,
               Percent(ShareOf(number, IsHouseNumber)) + " of its values are house numbers, beside the street names of " +
                   ColumnName(name));
    }

    /// Street names without a street-type word ("Coolsingel", "Lange Voorhout") are words left
    /// of a house number column that stands left of the postal code: street, number, postal
    /// code, as address registers list them.
    void GuessStreetNameBeforePostalCode() {
        // A house-letter and an addition column, often empty, may stand between number and code.
        constexpr std::int32_t kMostColumnsToPostalCode = 3;
        const std::int32_t postal = roles[JobControl::PostalCodeColumn];
        for (std::int32_t number = postal - 1; number >= 1 && number >= postal - kMostColumnsToPostalCode; --number) {
            const auto numberColumn = static_cast<std::size_t>(number);
            const std::size_t name = numberColumn - 1;
            if (!IsHouseNumberColumn(numberColumn) || !IsOpen(name) || ShareOf(name, IsWords) < kTypedShare ||
                ShareOf(name, IsCountryValue) >= kFilledShare || ShareOf(name, IsRecordStatus) >= kFilledShare)
                continue;
            AssignStreetName(name, numberColumn, Percent(ShareOf(name, IsWords)) + " of its values are words without digits");
            return;
        }
    }

    /// The one column between the street (and its house number column right of it) and the
    /// city, however sparse, holds the rest of the address: a building, a place or a district
    /// ("Rosetta Village", "Copacabana").
    void GuessSecondLineBeforeCity() {
        const std::int32_t street = roles[JobControl::Address1Column];
        const std::int32_t number = roles[HeaderNames::kHouseNumberRole];
        const std::int32_t city = roles[JobControl::CityColumn];
        if (street < 0) return;
        const std::int32_t between = number == street + 1 ? street + 2 : street + 1;
        const auto column = static_cast<std::size_t>(between);
        if (city != between + 1 || column >= width || used[column] || values[column].empty()) return;
        const auto text = [](std::string_view value) { return HasLetter(value) && !IsNumberOrDate(value) && !IsPostalShape(value); };
        const double share = ShareOf(column, text);
        if (share >= kTypedShare && ShareOf(column, IsRecordStatus) < kFilledShare)
            Assign(JobControl::Address2Column, column, Percent(share) + " of its values are words between the street and the city");
    }

    /// The column right of the street holding apartments, suites and units, however sparse.
    void GuessSecondaryUnit() {
        const std::int32_t street = roles[JobControl::Address1Column];
        const auto column = static_cast<std::size_t>(street + 1);
        if (street < 0 || column >= width || used[column] || values[column].empty()) return;
        const double share = ShareOf(column, IsSecondaryUnit);
        if (share >= kFilledShare)
            Assign(JobControl::Address2Column, column, Percent(share) + " of its values are apartments, suites or units");
    }

    double PostalScore(std::size_t column) const { return PostalCodeScore(values[column], column, roles); }

    void GuessPostalCode() {
        const std::size_t column = Best([&](std::size_t at) { return PostalScore(at); });
        if (column < width)
            Assign(JobControl::PostalCodeColumn, column,
                   Percent(ShareOf(column, IsPostalShape)) + " of its values have the shape of a postal code");
    }

    /// A list of places without streets and postal codes (a code list of locations): the first
    /// column of place names within a few columns right of the country, past its codes.
    void GuessPlaceRightOfCountry() {
        constexpr std::size_t kMostColumnsPastCountry = 3;
        const std::int32_t country = roles[JobControl::CountryCodeColumn];
        if (country < 0 || roles[JobControl::PostalCodeColumn] >= 0) return;
        const auto first = static_cast<std::size_t>(country) + 1;
        for (std::size_t column = first; column < width && column <= first + kMostColumnsPastCountry; ++column)
            if (IsOpen(column) && ArePlaceNames(values[column])) {
                Assign(JobControl::CityColumn, column, "the first column of place names right of the country");
                return;
            }
    }

    /// A guessed column of state codes gives the state to the names of those states left of
    /// it, as a header names the state by its name before its code.
    void PreferStateNamesOverCodes() {
        const auto guessed = GuessOf(JobControl::StateColumn);
        if (guessed == guesses.end() || guessed->column < 1) return;
        const auto codes = static_cast<std::size_t>(guessed->column);
        if (!IsOpen(codes - 1) || !NamesTheStatesOf(rows, codes - 1, codes)) return;
        used[codes] = false;
        used[codes - 1] = true;
        guessed->column = static_cast<std::int32_t>(codes - 1);
        roles[JobControl::StateColumn] = guessed->column;
        guessed->why = "its words name the states whose codes " + ColumnName(codes) + " holds, each beside one code";
    }

    /// A guessed state stands near the city, the postal code or the street; two-letter codes
    /// far from all of them are codes of something else (a status, a function of a place).
    void DropStateApart() {
        constexpr std::int32_t kFarthestFromState = 2;
        const auto guessed = GuessOf(JobControl::StateColumn);
        if (guessed == guesses.end()) return;
        bool anyPart = false;
        for (const std::size_t role : {JobControl::CityColumn, JobControl::PostalCodeColumn, JobControl::Address1Column}) {
            if (roles[role] < 0) continue;
            if (std::abs(roles[role] - guessed->column) <= kFarthestFromState) return;
            anyPart = true;
        }
        if (anyPart) Unassign(guessed);
    }

    std::vector<ColumnRoleGuess>::iterator GuessOf(std::size_t role) {
        return std::find_if(guesses.begin(), guesses.end(), [role](const ColumnRoleGuess& guess) { return guess.role == role; });
    }

    void Unassign(std::vector<ColumnRoleGuess>::iterator guessed) {
        used[static_cast<std::size_t>(guessed->column)] = false;
        roles[guessed->role] = -1;
        guesses.erase(guessed);
    }

    /// Bare numbers of one length are postal codes only beside another address part: alone
    /// they are as likely counts or codes of a table that holds no addresses.
    void DropLonePlainPostalCode() {
        const auto guessed = GuessOf(JobControl::PostalCodeColumn);
        if (guessed == guesses.end()) return;
        for (std::size_t role = 0; role < roles.size(); ++role)
            if (role != JobControl::PostalCodeColumn && roles[role] >= 0) return;
        if (ShareOf(static_cast<std::size_t>(guessed->column), IsMarkedPostalShape) >= kFilledShare) return;
        Unassign(guessed);
    }

    bool IsCityColumn(std::size_t column) const {
        return IsOpen(column) && ShareOf(column, IsWords) >= kTypedShare && ShareOf(column, IsStreetName) < kStreetNameShare &&
               ShareOf(column, IsCountryValue) < kFilledShare && ShareOf(column, IsRecordStatus) < kFilledShare;
    }

    /// The column of words left of the state, country or postal code (the first of them), else
    /// right of the postal code, else the first right of the street, else left of the street
    /// when no postal code follows the street.
    void GuessCity() {
        std::int32_t anchor = -1;
        for (const std::size_t role : {JobControl::StateColumn, JobControl::CountryCodeColumn, JobControl::PostalCodeColumn})
            if (roles[role] >= 0 && (anchor < 0 || roles[role] < anchor)) anchor = roles[role];
        if (anchor > 0 && IsCityColumn(static_cast<std::size_t>(anchor - 1))) {
            Assign(JobControl::CityColumn, static_cast<std::size_t>(anchor - 1), "the column of words left of the state, country or postal code");
            return;
        }
        const std::int32_t postal = roles[JobControl::PostalCodeColumn];
        if (postal >= 0 && IsCityColumn(static_cast<std::size_t>(postal + 1))) {
            Assign(JobControl::CityColumn, static_cast<std::size_t>(postal + 1), "the column of words right of the postal code");
            return;
        }
        const std::int32_t street = roles[JobControl::Address1Column];
        if (street < 0) {
            GuessPlaceRightOfCountry();
            return;
        }
        for (std::size_t column = static_cast<std::size_t>(street) + 1; column < width; ++column)
            if (IsCityColumn(column)) {
                Assign(JobControl::CityColumn, column, "the first column of words right of the street");
                return;
            }
        // Left of the street, past its house number column, unless a postal code right of the
        // street leaves the words on the left to the person or company. Register lists (a house
        // number column apart) put the place first; other lists only a place that repeats.
        if (postal > street) return;
        const bool houseNumbersApart = roles[HeaderNames::kHouseNumberRole] >= 0;
        for (std::size_t column = static_cast<std::size_t>(street); column-- > 0;) {
            if (used[column]) continue;
            if (!IsCityColumn(column) || (!houseNumbersApart && DistinctShare(values[column]) > kFilledShare)) return;
            Assign(JobControl::CityColumn, column, "the column of words left of the street");
            // A state or province stands left of the city and repeats more often.
            if (IsFree(JobControl::StateColumn) && column > 0 && IsCityColumn(column - 1) &&
                DistinctShare(values[column - 1]) < DistinctShare(values[column]))
                Assign(JobControl::StateColumn, column - 1, "the column of words left of the city, with fewer distinct values");
            return;
        }
    }

    const SampleRows& rows;
    std::size_t rowCount;
    std::size_t width = 0;
    std::vector<bool> used;
    std::array<std::int32_t, kRoleCount> roles{};
    std::vector<Values> values;
    std::vector<ColumnRoleGuess> guesses;
};

}  // namespace

std::vector<ColumnRoleGuess> GuessColumnRoles(const SampleRows& rows, const std::vector<std::int32_t>& taken) {
    if (rows.empty()) return {};
    return ColumnGuesser(rows, taken).Guess();
}
