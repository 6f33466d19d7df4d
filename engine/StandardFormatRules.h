#pragma once

// The standard rules of format detection: the separator that splits every line alike and the
// header row that the standard keywords name.

#include "engine/ListFormatDetection.h"

#include <span>
#include <string_view>

/// ',', ';' or tab (in this order), the first that splits every non-empty record of `text` into
/// the same number of fields, 3 or more; 0 when none does. The parts that `cuts` (ascending
/// offsets between records) cut the text into are tested in parallel.
char StandardSeparator(std::string_view text, std::span<const RecordCut> cuts = {});
/// Gives each role whose standard keyword a cell of the first line of `text` is that cell's
/// column, and marks the header row found when one did. Needs a separator and a line.
void FindStandardHeader(std::string_view text, DetectedFormat& found);
