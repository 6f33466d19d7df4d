#include "engine/HeaderRowGuess.h"

#include "engine/JobControl.h"
#include "engine/ValueShapes.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>

namespace {

/// Title lines above a header row, at most.
constexpr std::size_t kMostTitleLines = 10;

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
        const ColumnValueList values = ColumnValues(rows, 1, column);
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
    const ColumnValueList values = ColumnValues(rows, firstRow, column);
    if (values.size() < kFewestJudgedValues) return false;
    switch (role) {
    case JobControl::PostalCodeColumn:
        return Share(values, HasDigit) < 0.5;
    case HeaderNames::kHouseNumberRole:
        return Share(values, IsHouseNumber) < 0.5 || IsIdentifierColumn(values);
    case JobControl::StateColumn:
        return Share(values, IsRecordStatus) >= 0.5 || Share(values, IsNumberOrDate) >= kTypedShare;
    case JobControl::CountryCodeColumn:
        return Share(values, IsCountryValueInAnyCase) < 0.3 &&
               (DistinctShare(values) > 0.5 || Share(values, IsTypedValue) >= kTypedShare);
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
    const ColumnValueList codes = ColumnValues(rows, 1, held);
    const ColumnValueList named = ColumnValues(rows, 1, candidate);
    return codes.size() >= kFewestJudgedValues && Share(codes, isCode) >= kTypedShare && Share(named, IsWords) >= kTypedShare &&
           Share(named, isCode) < kHalfShare;
}
