#pragma once

// The one column of a list that holds a whole address per line ("東京都千代田区丸の内1-9-1"),
// which is read as the first address line.

#include "engine/ColumnRoles.h"
#include "engine/ColumnValues.h"

#include <string>

/// True when `rows` (data lines only) have one column whose values are whole addresses: at
/// least 80% of them hold a house or block number (ASCII or full-width digits, or the Japanese
/// block words 丁目, 番地) beside at least two characters' worth of letters, and are no number,
/// date or postal code. `why` says so.
bool IsWholeAddressColumn(const SampleRows& rows, std::string& why);
