#include "engine/ColumnGuess.h"

#include "engine/HeaderNames.h"
#include "engine/JobControl.h"
#include "engine/ValueShapes.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace {

constexpr double kTypedShare = 0.8;
constexpr double kStreetShare = 0.6;
constexpr double kFilledShare = 0.5;
/// A column of street names holds a street-type word in this share of its values at least.
constexpr double kStreetNameShare = 0.3;
/// A named column is judged by its values only when it has this many.
constexpr std::size_t kFewestJudgedValues = 3;
constexpr std::size_t kRoleCount = kAllRoleCount;
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2100;
/// What a postal code column gains for letters in its codes and for one fixed shape.
constexpr double kShapeBonus = 0.5;
/// The roles a postal code column stands near, and how much nearness to each counts.
constexpr std::array<std::pair<std::size_t, double>, 3> kPostalNeighbours = {
    {{JobControl::StateColumn, 1.5}, {JobControl::CountryCodeColumn, 1.5}, {JobControl::Address1Column, 1.0}}};
/// Title lines above a header row, at most.
constexpr std::size_t kMostTitleLines = 10;

using Values = std::vector<std::string_view>;
using ValueTest = std::function<bool(std::string_view)>;

/// The trimmed non-empty values of column `column` in `rows` from `first` on; of a JSON list
/// its first element.
Values ColumnValues(const SampleRows& rows, std::size_t first, std::size_t column) {
    Values values;
    for (std::size_t row = first; row < rows.size(); ++row)
        if (column < rows[row].size()) {
            const std::string_view value = TrimView(FirstListElement(TrimView(rows[row][column])));
            if (!value.empty()) values.push_back(value);
        }
    return values;
}

double Share(const Values& values, const ValueTest& test) {
    if (values.empty()) return 0;
    const auto hits = std::count_if(values.begin(), values.end(), test);
    return static_cast<double>(hits) / static_cast<double>(values.size());
}

double DistinctShare(const Values& values) {
    if (values.empty()) return 0;
    const std::set<std::string_view> distinct(values.begin(), values.end());
    return static_cast<double>(distinct.size()) / static_cast<double>(values.size());
}

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

std::string ColumnName(std::size_t column) { return "column " + std::to_string(column + 1); }

std::optional<long> NumberOf(std::string_view value) {
    long number = 0;
    if (!IsAllDigits(value) || value.size() > 9) return std::nullopt;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

/// Bare numbers that count up by one from line to line, as record numbers do.
bool IsRunningNumber(const Values& values) {
    std::size_t steps = 0;
    std::size_t ones = 0;
    for (std::size_t at = 1; at < values.size(); ++at) {
        const auto before = NumberOf(values[at - 1]);
        const auto after = NumberOf(values[at]);
        if (!before || !after) continue;
        ++steps;
        if (*after == *before + 1) ++ones;
    }
    return steps > 0 && static_cast<double>(ones) >= kTypedShare * static_cast<double>(steps);
}

bool IsYear(std::string_view value) {
    const auto number = NumberOf(value);
    return value.size() == 4 && number && *number >= kFirstYear && *number <= kLastYear;
}

/// Bare numbers of a postal code column have one length, or up to two digits fewer than the
/// longest 4- or 5-digit codes where leading zeros were lost ("8075" beside "01105", "800"
/// beside "2630", "10" beside "0150").
bool HasPostalLengths(const Values& values) {
    constexpr std::size_t kMostLostZeros = 2;
    std::set<std::size_t> lengths;
    for (const std::string_view value : values)
        if (IsAllDigits(value)) lengths.insert(value.size());
    if (lengths.size() <= 1) return true;
    const std::size_t longest = *lengths.rbegin();
    return (longest == 4 || longest == 5) && *lengths.begin() + kMostLostZeros >= longest;
}

/// The guesses for one sample, role by role; each takes a free column and marks it used.
class ColumnGuesser {
public:
    ColumnGuesser(const SampleRows& rows, const std::vector<std::int32_t>& taken) : rowCount(rows.size()) {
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
        if (IsFree(JobControl::CityColumn)) GuessCity();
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

    /// Country codes or names; a two-letter column only when some of its codes are no state's.
    void GuessCountry() {
        const std::size_t column = Best([&](std::size_t at) {
            const double countries = ShareOf(at, IsCountryValue);
            return countries >= kTypedShare && countries > ShareOf(at, IsKnownStateCode) ? countries : 0.0;
        });
        if (column < width)
            Assign(JobControl::CountryCodeColumn, column,
                   Percent(ShareOf(column, IsCountryValue)) + " of its values are country names or codes of the country table");
    }

    void GuessState() {
        const std::size_t column = Best([&](std::size_t at) {
            const double codes = ShareOf(at, IsTwoLetterCode);
            return codes >= kTypedShare ? codes + ShareOf(at, IsKnownStateCode) : 0.0;
        });
        if (column < width)
            Assign(JobControl::StateColumn, column, Percent(ShareOf(column, IsTwoLetterCode)) + " of its values are two-letter codes");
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
            if (!IsOpen(number) || ShareOf(number, IsHouseNumber) < kTypedShare || PostalScore(number) > 0) continue;
            for (const std::size_t name : {number + 1, number - 1}) {
                if (name >= width || !streetNames(name)) continue;
                Assign(JobControl::Address1Column, name,
                       Percent(ShareOf(name, IsStreetName)) + " of its values are street names, beside house numbers in " +
                           ColumnName(number));
                Assign(HeaderNames::kHouseNumberRole, number,
                       Percent(ShareOf(number, IsHouseNumber)) + " of its values are house numbers, beside the street names of " +
                           ColumnName(name));
                return;
            }
        }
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

    /// How much a column looks like postal codes (0: not at all): the share of postal code
    /// shapes, more for shapes with letters, for one fixed shape, for distinct values and for the
    /// nearness of the state or country (most) or the street; never a running number or a
    /// column of years.
    double PostalScore(std::size_t column) const {
        const Values& column_values = values[column];
        const double shapes = Share(column_values, IsPostalShape);
        if (shapes < kTypedShare || !HasPostalLengths(column_values) || IsRunningNumber(column_values) ||
            Share(column_values, IsYear) >= 1.0)
            return 0;
        double score = shapes + DistinctShare(column_values) / 4;
        if (Share(column_values, [](std::string_view value) { return IsPostalShape(value) && HasLetter(value); }) >= kFilledShare)
            score += kShapeBonus;
        if (Share(column_values, [&](std::string_view value) { return ValueShape(value) == ValueShape(column_values.front()); }) >=
            kTypedShare)
            score += kShapeBonus;
        double nearness = 0;
        for (const auto& [role, weight] : kPostalNeighbours)
            if (roles[role] >= 0) {
                const auto at = static_cast<std::size_t>(roles[role]);
                nearness = std::max(nearness, weight / static_cast<double>(at > column ? at - column : column - at));
            }
        return score + nearness;
    }

    void GuessPostalCode() {
        const std::size_t column = Best([&](std::size_t at) { return PostalScore(at); });
        if (column < width)
            Assign(JobControl::PostalCodeColumn, column,
                   Percent(ShareOf(column, IsPostalShape)) + " of its values have the shape of a postal code");
    }

    /// Bare numbers of one length are postal codes only beside another address part: alone
    /// they are as likely counts or codes of a table that holds no addresses.
    void DropLonePlainPostalCode() {
        const auto guessed = std::find_if(guesses.begin(), guesses.end(), [](const ColumnRoleGuess& guess) {
            return guess.role == JobControl::PostalCodeColumn;
        });
        if (guessed == guesses.end()) return;
        for (std::size_t role = 0; role < roles.size(); ++role)
            if (role != JobControl::PostalCodeColumn && roles[role] >= 0) return;
        if (ShareOf(static_cast<std::size_t>(guessed->column), IsMarkedPostalShape) >= kFilledShare) return;
        guesses.erase(guessed);
        roles[JobControl::PostalCodeColumn] = -1;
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
        if (street < 0) return;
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

    std::size_t rowCount;
    std::size_t width = 0;
    std::vector<bool> used;
    std::array<std::int32_t, kRoleCount> roles{};
    std::vector<Values> values;
    std::vector<ColumnRoleGuess> guesses;
};

}  // namespace

SampleRows SampleListRows(std::string_view text, char separator, std::size_t limit) {
    SampleRows rows;
    FWRecordScanner scanner(text);
    std::string_view line;
    while (rows.size() < limit && scanner.Next(line)) {
        if (line.empty()) continue;
        rows.push_back(separator == 0 ? std::vector<std::string>{Unquote(line)} : SplitFields(line, separator));
    }
    return rows;
}

std::size_t PaddedTitleLines(std::string_view text, char separator) {
    FWRecordScanner scanner(text);
    std::string_view line;
    std::size_t titles = 0;
    bool padded = false;
    bool table = false;
    while (!table && titles <= kMostTitleLines && scanner.Next(line)) {
        const std::vector<std::string> cells = SplitFields(line, separator);
        const auto filled = std::count_if(cells.begin(), cells.end(), [](const std::string& cell) { return !TrimView(cell).empty(); });
        table = filled > 1;
        if (table) break;
        padded = padded || cells.size() > 1;
        ++titles;
    }
    if (!table || titles == 0 || titles > kMostTitleLines || !padded) return 0;
    const SampleRows rows = SampleListRows(text.substr(static_cast<std::size_t>(line.data() - text.data())), separator, kMostTitleLines);
    const HeaderNames& names = HeaderNames::Load();
    std::string why;
    const bool named = !HoldsTypedValue(rows[0]) &&
                       std::any_of(rows[0].begin(), rows[0].end(), [&](const std::string& cell) { return names.Find(cell).has_value(); });
    return named || LooksLikeHeaderRow(rows, why) ? titles : 0;
}

bool HoldsTypedValue(const std::vector<std::string>& row) {
    return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return IsTypedValue(TrimView(cell)); });
}

bool LooksLikeHeaderRow(const SampleRows& rows, std::string& why) {
    if (rows.size() < 2 || rows[0].size() < 2) return false;
    const std::vector<std::string>& first = rows[0];
    if (HoldsTypedValue(first)) return false;
    // A header names most of its columns; a title line above a padded table names one.
    const auto named = std::count_if(first.begin(), first.end(), [](const std::string& cell) { return !TrimView(cell).empty(); });
    if (static_cast<std::size_t>(named) * 2 < first.size()) return false;
    for (std::size_t column = 0; column < first.size(); ++column) {
        const std::string_view name = TrimView(first[column]);
        if (!HasLetter(name)) continue;
        const Values values = ColumnValues(rows, 1, column);
        const double share = Share(values, IsTypedValue);
        if (share >= kTypedShare) {
            why = "no name is known, but the first line is text over values: " + ColumnName(column) + " (\"" +
                  std::string(name) + "\") holds numbers, dates or postal codes in " + Percent(share) + " of the lines below";
            return true;
        }
    }
    return false;
}

bool ValuesContradictRole(const SampleRows& rows, std::size_t firstRow, std::size_t column, std::size_t role) {
    const Values values = ColumnValues(rows, firstRow, column);
    if (values.size() < kFewestJudgedValues) return false;
    switch (role) {
    case JobControl::PostalCodeColumn:
        return Share(values, HasDigit) < 0.5;
    case HeaderNames::kHouseNumberRole:
        return Share(values, IsHouseNumber) < 0.5 || IsRunningNumber(values);
    case JobControl::StateColumn:
        return Share(values, IsRecordStatus) >= 0.5 || Share(values, IsNumberOrDate) >= kTypedShare;
    case JobControl::CountryCodeColumn:
        return Share(values, IsCountryValue) < 0.3 && (DistinctShare(values) > 0.5 || Share(values, IsTypedValue) >= kTypedShare);
    case JobControl::Address1Column:
    case JobControl::CityColumn:
        return Share(values, IsNumberOrDate) >= kTypedShare || Share(values, IsRecordStatus) >= 0.5;
    default:
        return false;
    }
}

bool TakesRoleFrom(const SampleRows& rows, std::size_t held, std::size_t candidate, const HeaderNames::Match& match) {
    if (rows.empty() || held >= rows[0].size()) return false;
    if (HeaderNames::Load().GivesWay(rows[0][held], match)) return true;
    if (match.role != JobControl::StateColumn) return false;
    constexpr std::size_t kLongestCode = 3;
    const auto isCode = [](std::string_view value) { return value.size() <= kLongestCode && value.find(' ') == std::string_view::npos; };
    const Values codes = ColumnValues(rows, 1, held);
    const Values named = ColumnValues(rows, 1, candidate);
    return codes.size() >= kFewestJudgedValues && Share(codes, isCode) >= kTypedShare && Share(named, IsWords) >= kTypedShare &&
           Share(named, isCode) < kFilledShare;
}

std::optional<std::size_t> PlaceNameColumn(const SampleRows& rows, const std::vector<std::int32_t>& columns) {
    const auto named = [&](std::size_t role) { return role < columns.size() && columns[role] >= 0; };
    if (rows.size() < 2 || named(JobControl::CityColumn) || named(JobControl::Address1Column) ||
        !(named(JobControl::PostalCodeColumn) || named(JobControl::StateColumn) || named(JobControl::CountryCodeColumn)))
        return std::nullopt;
    const HeaderNames& names = HeaderNames::Load();
    std::optional<std::size_t> found;
    for (std::size_t column = 0; column < rows[0].size(); ++column) {
        if (!names.IsNamingWord(rows[0][column])) continue;
        if (found) return std::nullopt;  // which of two names is the place is unclear
        found = column;
    }
    if (!found) return std::nullopt;
    const Values values = ColumnValues(rows, 1, *found);
    const auto oneWord = [](std::string_view value) { return value.find(' ') == std::string_view::npos; };
    if (values.size() < kFewestJudgedValues || Share(values, IsWords) < kTypedShare || Share(values, oneWord) < kFilledShare ||
        Share(values, IsCountryValue) >= kFilledShare || Share(values, IsRecordStatus) >= kFilledShare ||
        Share(values, IsStreetName) >= kStreetNameShare)
        return std::nullopt;
    return found;
}

std::vector<ColumnRoleGuess> GuessColumnRoles(const SampleRows& rows, const std::vector<std::int32_t>& taken) {
    if (rows.empty()) return {};
    return ColumnGuesser(rows, taken).Guess();
}
