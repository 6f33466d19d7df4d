#pragma once

// How much a column of a list without a header looks like postal codes, for the column guesses
// of extended detection.

#include "engine/ColumnValues.h"

#include <cstddef>
#include <cstdint>
#include <span>

/// How much `values`, the values of column `column`, look like postal codes (0: not at all):
/// the share of postal code shapes, more for shapes with letters, for one fixed shape, for
/// distinct values and for the nearness of the state or country (most) or the street, whose
/// columns `roles` gives (a column per role, -1 for none); never a running number, a column
/// of years, of dates without separators or of years and months (ten or more), or codes
/// whose lengths differ as postal codes' never do.
double PostalCodeScore(const ColumnValueList& values, std::size_t column, std::span<const std::int32_t> roles);
