#pragma once

// Guesses about a list's header row from the values below it, for extended detection: whether
// the first line is a header row although it names nothing known, how many title lines stand
// above it, and whether the values under a named column contradict the name.

#include "engine/ColumnValues.h"
#include "engine/HeaderNames.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The first lines of `text` (at most `limit`, empty lines left out), split at `separator`.
SampleRows SampleListRows(std::string_view text, char separator, std::size_t limit);

/// True when the first row reads as a header by its content: none of its cells is a number, a
/// date or a postal code, and below a non-empty cell of it a column holds such values in at
/// least 80% of its non-empty cells. `why` names that column.
bool LooksLikeHeaderRow(const SampleRows& rows, std::string& why);

/// The number of lines at the start of `text` (split at `separator`) that are titles above a
/// header row: empty lines and lines with at most one non-empty cell, padded with empty cells
/// to the table's width, followed by a line that names a known column or reads as a header by
/// its content. 0 when the text does not start so.
std::size_t PaddedTitleLines(std::string_view text, char separator);

/// True when a cell of `row` is a number, a date or a postal code, which header cells are not.
bool HoldsTypedValue(const std::vector<std::string>& row);

/// True when the values of `column` in the rows from `firstRow` on have a shape that role
/// `role` (a HeaderNames role) never has: a "State" column of record states, a "Land" column of
/// surnames, a postal code column without digits. Too few values contradict nothing.
bool ValuesContradictRole(const SampleRows& rows, std::size_t firstRow, std::size_t column, std::size_t role);

/// True when column `candidate`, whose header cell names `match`, takes its role from column
/// `held`: the held cell names the role only as a fallback ("Province", "State Code") and the
/// candidate's does not, or the role is the state and `held` holds codes beside the candidate's
/// names ("State" of "ON", "QC" beside "State Name" of "Ontario", "Quebec").
bool TakesRoleFrom(const SampleRows& rows, std::size_t held, std::size_t candidate, const HeaderNames::Match& match);
