#include "engine/ColumnGuess.h"

#include "engine/CountryTable.h"
#include "engine/JobControl.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr double kTypedShare = 0.8;
constexpr double kStreetShare = 0.6;
constexpr double kFilledShare = 0.5;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool IsLetterByte(char byte) { return IsUpper(byte) || IsLower(byte) || static_cast<unsigned char>(byte) >= 0x80U; }

/// The value with every digit as '9' and every ASCII letter as 'A' (upper-cased first).
std::string Shape(std::string_view value) {
    std::string shape;
    for (const char byte : value) shape.push_back(IsDigit(byte) ? '9' : (IsUpper(byte) || IsLower(byte) ? 'A' : byte));
    return shape;
}

/// Postal code shapes: digits (4 or 5), ZIP+4, Dutch, Japanese, Canadian, British, Nordic.
constexpr std::array<std::string_view, 16> kPostalShapes = {
    "9999",   "99999",   "99999-9999", "9999 AA",  "9999AA",   "999-9999", "A9A 9A9",  "A9A9A9",
    "A9 9AA", "A99 9AA", "A9A 9AA",    "AA9 9AA",  "AA99 9AA", "AA9A 9AA", "999 99",   "AA-99999"};

bool IsPostalShape(std::string_view value) {
    const std::string shape = Shape(value);
    return std::find(kPostalShapes.begin(), kPostalShapes.end(), shape) != kPostalShapes.end();
}

bool IsAllDigits(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), IsDigit);
}

/// A number (sign, digits, decimal and thousands marks, blanks) or a date or time (digits with
/// '-', '/', ':', '.', 'T' and blanks).
bool IsNumberOrDate(std::string_view value) {
    if (value.empty() || !std::any_of(value.begin(), value.end(), IsDigit)) return false;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char byte = value[at];
        if (IsDigit(byte) || byte == '.' || byte == ',' || byte == ' ' || byte == '-' || byte == '/' || byte == ':' ||
            byte == '+' || byte == '%' || (byte == 'T' && at > 0 && at + 1 < value.size() && IsDigit(value[at + 1])))
            continue;
        return false;
    }
    return true;
}

bool IsTyped(std::string_view value) { return IsNumberOrDate(value) || IsPostalShape(value); }

bool IsStateCode(std::string_view value) { return value.size() == 2 && IsUpper(value[0]) && IsUpper(value[1]); }

bool IsCountryName(std::string_view value) {
    return value.size() >= 3 && !IsAllDigits(value) && !NormalizeCountry(value).empty();
}

/// Words with a house number first or last: "120 Jefferson St.", "Hauptstraße 5a".
bool IsStreetLine(std::string_view value) {
    const std::size_t first = value.find(' ');
    const std::size_t last = value.rfind(' ');
    if (first == std::string_view::npos || !std::any_of(value.begin(), value.end(), IsLetterByte)) return false;
    const auto isHouseNumber = [](std::string_view token) {
        return !token.empty() && IsDigit(token.front()) &&
               std::all_of(token.begin(), token.end(), [](char byte) { return IsDigit(byte) || IsLower(byte) || byte == '-'; });
    };
    return isHouseNumber(value.substr(0, first)) || isHouseNumber(value.substr(last + 1));
}

bool IsWords(std::string_view value) {
    return value.size() > 2 && std::any_of(value.begin(), value.end(), IsLetterByte) &&
           std::none_of(value.begin(), value.end(), IsDigit);
}

/// The trimmed non-empty values of column `column` in `rows` from `first` on.
std::vector<std::string_view> ColumnValues(const SampleRows& rows, std::size_t first, std::size_t column) {
    std::vector<std::string_view> values;
    for (std::size_t row = first; row < rows.size(); ++row)
        if (column < rows[row].size()) {
            const std::string_view value = TrimView(rows[row][column]);
            if (!value.empty()) values.push_back(value);
        }
    return values;
}

double Share(const std::vector<std::string_view>& values, const std::function<bool(std::string_view)>& test) {
    if (values.empty()) return 0;
    const auto hits = std::count_if(values.begin(), values.end(), test);
    return static_cast<double>(hits) / static_cast<double>(values.size());
}

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

std::string ColumnName(std::size_t column) { return "column " + std::to_string(column + 1); }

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

bool LooksLikeHeaderRow(const SampleRows& rows, std::string& why) {
    if (rows.size() < 2 || rows[0].size() < 2) return false;
    const std::vector<std::string>& first = rows[0];
    if (std::any_of(first.begin(), first.end(), [](const std::string& cell) { return IsTyped(TrimView(cell)); }))
        return false;
    // A header names most of its columns; a title line above a padded table names one.
    const auto named = std::count_if(first.begin(), first.end(), [](const std::string& cell) { return !TrimView(cell).empty(); });
    if (static_cast<std::size_t>(named) * 2 < first.size()) return false;
    for (std::size_t column = 0; column < first.size(); ++column) {
        const std::string_view name = TrimView(first[column]);
        if (name.empty() || !std::any_of(name.begin(), name.end(), IsLetterByte)) continue;
        const std::vector<std::string_view> values = ColumnValues(rows, 1, column);
        const double share = Share(values, IsTyped);
        if (share >= kTypedShare) {
            why = "no name is known, but the first line is text over values: " + ColumnName(column) + " (\"" +
                  std::string(name) + "\") holds numbers, dates or postal codes in " + Percent(share) + " of the lines below";
            return true;
        }
    }
    return false;
}

std::vector<ColumnRoleGuess> GuessColumnRoles(const SampleRows& rows, const std::vector<std::int32_t>& taken) {
    std::vector<ColumnRoleGuess> guesses;
    if (rows.empty()) return guesses;
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    std::vector<bool> used(width, false);
    std::array<std::int32_t, kAllRoleCount> roles{};
    roles.fill(-1);
    for (std::size_t role = 0; role < taken.size() && role < roles.size(); ++role) {
        roles[role] = taken[role];
        if (taken[role] >= 0 && static_cast<std::size_t>(taken[role]) < width) used[static_cast<std::size_t>(taken[role])] = true;
    }
    std::vector<std::vector<std::string_view>> values(width);
    for (std::size_t column = 0; column < width; ++column) values[column] = ColumnValues(rows, 0, column);
    const auto filled = [&](std::size_t column) {
        return static_cast<double>(values[column].size()) >= kFilledShare * static_cast<double>(rows.size());
    };
    const auto assign = [&](std::size_t role, std::size_t column, std::string why) {
        roles[role] = static_cast<std::int32_t>(column);
        used[column] = true;
        guesses.push_back({role, static_cast<std::int32_t>(column), std::move(why)});
    };
    // The free, filled column where `test` holds most often, at `least` share.
    const auto best = [&](const std::function<bool(std::string_view)>& test, double least, double& share) {
        std::size_t found = width;
        share = 0;
        for (std::size_t column = 0; column < width; ++column) {
            if (used[column] || !filled(column)) continue;
            const double hits = Share(values[column], test);
            if (hits >= least && hits > share) {
                share = hits;
                found = column;
            }
        }
        return found;
    };
    double share = 0;
    if (roles[JobControl::PostalCodeColumn] < 0) {
        const auto postal = [&](std::size_t column) {
            // Bare numbers count only when they all have the same length, as postal codes do.
            const auto& column_values = values[column];
            const bool sameLength = std::all_of(column_values.begin(), column_values.end(), [&](std::string_view value) {
                return !IsAllDigits(value) || value.size() == column_values.front().size();
            });
            return sameLength;
        };
        const std::size_t column = best(IsPostalShape, kTypedShare, share);
        if (column < width && postal(column))
            assign(JobControl::PostalCodeColumn, column, Percent(share) + " of its values have the shape of a postal code");
    }
    if (roles[JobControl::StateColumn] < 0) {
        const std::size_t column = best(IsStateCode, kTypedShare, share);
        if (column < width) assign(JobControl::StateColumn, column, Percent(share) + " of its values are two-letter codes");
    }
    if (roles[JobControl::CountryCodeColumn] < 0) {
        const std::size_t column = best(IsCountryName, kTypedShare, share);
        if (column < width)
            assign(JobControl::CountryCodeColumn, column,
                   Percent(share) + " of its values are country names or codes of the country table");
    }
    if (roles[JobControl::Address1Column] < 0) {
        const std::size_t column = best(IsStreetLine, kStreetShare, share);
        if (column < width)
            assign(JobControl::Address1Column, column, Percent(share) + " of its values are words with a house number");
    }
    if (roles[JobControl::CityColumn] < 0) {
        const auto words = [&](std::size_t column) {
            return column < width && !used[column] && filled(column) && Share(values[column], IsWords) >= kTypedShare;
        };
        const std::int32_t street = roles[JobControl::Address1Column];
        std::size_t city = width;
        if (street >= 0) {
            for (std::size_t column = static_cast<std::size_t>(street) + 1; column < width && city == width; ++column)
                if (words(column)) city = column;
            if (city < width) assign(JobControl::CityColumn, city, "the first column of words right of the street");
        } else {
            std::int32_t anchor = -1;
            for (const std::size_t role : {JobControl::StateColumn, JobControl::CountryCodeColumn, JobControl::PostalCodeColumn})
                if (roles[role] >= 0 && (anchor < 0 || roles[role] < anchor)) anchor = roles[role];
            if (anchor > 0 && words(static_cast<std::size_t>(anchor - 1)))
                assign(JobControl::CityColumn, static_cast<std::size_t>(anchor - 1),
                       "the column of words left of the state, country or postal code");
        }
    }
    return guesses;
}
