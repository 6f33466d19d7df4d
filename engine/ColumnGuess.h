#pragma once

// Guesses about a list's columns from their values, for extended detection: which column holds
// which address part when no header names them.

#include "engine/ColumnValues.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
