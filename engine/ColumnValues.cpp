#include "engine/ColumnValues.h"

#include "engine/ValueShapes.h"
#include "framework/base/FWFieldScanner.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace {

/// The share of steps from line to line that count up by one in a column of record numbers.
constexpr double kRunningShare = 0.8;
/// Identifiers of one length are at least this long: shorter ones are as likely house numbers.
constexpr std::size_t kShortestIdentifier = 4;

std::optional<long> NumberOf(std::string_view value) {
    long number = 0;
    if (!IsAllDigits(value) || value.size() > 9) return std::nullopt;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

}  // namespace

ColumnValueList ColumnValues(const SampleRows& rows, std::size_t first, std::size_t column) {
    ColumnValueList values;
    for (std::size_t row = first; row < rows.size(); ++row)
        if (column < rows[row].size()) {
            const std::string_view value = TrimView(FirstListElement(TrimView(rows[row][column])));
            if (!value.empty()) values.push_back(value);
        }
    return values;
}

double Share(const ColumnValueList& values, const ValueTest& test) {
    if (values.empty()) return 0;
    const auto hits = std::count_if(values.begin(), values.end(), test);
    return static_cast<double>(hits) / static_cast<double>(values.size());
}

double DistinctShare(const ColumnValueList& values) {
    if (values.empty()) return 0;
    const std::set<std::string_view> distinct(values.begin(), values.end());
    return static_cast<double>(distinct.size()) / static_cast<double>(values.size());
}

bool IsRunningNumber(const ColumnValueList& values) {
    std::size_t steps = 0;
    std::size_t ones = 0;
    for (std::size_t at = 1; at < values.size(); ++at) {
        const auto before = NumberOf(values[at - 1]);
        const auto after = NumberOf(values[at]);
        if (!before || !after) continue;
        ++steps;
        if (*after == *before + 1) ++ones;
    }
    return steps > 0 && static_cast<double>(ones) >= kRunningShare * static_cast<double>(steps);
}

bool IsIdentifierColumn(const ColumnValueList& values) {
    if (values.empty()) return false;
    if (IsRunningNumber(values)) return true;
    const std::size_t length = values.front().size();
    return length >= kShortestIdentifier && DistinctShare(values) >= 1.0 &&
           std::all_of(values.begin(), values.end(),
                       [length](std::string_view value) { return value.size() == length && IsAllDigits(value); });
}

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

std::string ColumnName(std::size_t column) { return "column " + std::to_string(column + 1); }
