#pragma once

// The values of one column of a list's first lines and the shares of them that pass a test:
// what the column guesses of extended detection weigh.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The cells of the first lines of a list: `rows[0]` is the first line.
using SampleRows = std::vector<std::vector<std::string>>;

using ColumnValueList = std::vector<std::string_view>;

/// The share of a column's values a shape must reach to say what the column holds.
inline constexpr double kTypedShare = 0.8;
/// Half of a column's values: a shape below it is no more than an exception.
inline constexpr double kHalfShare = 0.5;
/// A column of street names holds a street-type word in this share of its values at least.
inline constexpr double kStreetNameShare = 0.3;
/// A column is judged by its values only when it has this many.
inline constexpr std::size_t kFewestJudgedValues = 3;
using ValueTest = std::function<bool(std::string_view)>;

/// The trimmed non-empty values of column `column` in `rows` from `first` on; of a JSON list
/// its first element. The views point into `rows`.
ColumnValueList ColumnValues(const SampleRows& rows, std::size_t first, std::size_t column);

/// The share of `values` that pass `test` (0 for none).
double Share(const ColumnValueList& values, const ValueTest& test);
/// The share of `values` that differ from each other.
double DistinctShare(const ColumnValueList& values);

/// Bare numbers that count up by one from line to line, as record numbers do.
bool IsRunningNumber(const ColumnValueList& values);
/// Numbers that identify a record or a customer rather than a house: every value bare digits,
/// all of one length of 4 or more and all different, or counting up by one.
bool IsIdentifierColumn(const ColumnValueList& values);

/// A share as a rounded percentage: "80%".
std::string Percent(double share);
/// A 0-based column as the findings name it: "column 3".
std::string ColumnName(std::size_t column);
