#pragma once

// Guesses about a list's columns from their values, for extended detection: whether the first
// line is a header row although it names nothing known, whether the values under a named column
// contradict the name, and which column holds which address part when no header names them.

#include "engine/ColumnValues.h"
#include "engine/HeaderNames.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

/// A role (a HeaderNames role, the house number among them) guessed for a column from its values.
struct ColumnRoleGuess {
    std::size_t role;
    std::int32_t column;
    std::string why;
};

/// Roles for the columns of `rows` (all data rows) from the shapes of their values: country
/// codes and names of the country table, two-letter state codes, street lines (a house number
/// before or after words) or a house number column beside a street name column, postal codes
/// (the column that looks most like them, near the other address parts), and the city as the
/// column of words beside the state, country or postal code or the street (left of the street
/// only beside a house number column or when its places repeat). Roles already in
/// `taken` (a column index, -1 when free) are left alone, as are their columns.
std::vector<ColumnRoleGuess> GuessColumnRoles(const SampleRows& rows, const std::vector<std::int32_t>& taken);
