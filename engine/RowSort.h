#pragma once

#include "engine/ExtraColumns.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ValidatorAddressList;

/// The rows of the current view of `list` (0 to GetRowCount() - 1) in the order of the texts
/// they show in column `column`, ascending, or descending when `descending`. A column of ASCII
/// texts compares byte by byte with letters in either case alike; a column that holds other
/// letters is ordered as the user's language orders them (ICU's collator of the default
/// locale, case alike: "İstanbul" among the I, "São Paulo" among the S). Stable: rows with the same text (in any case) keep their order
/// in the view in either direction. Every row's text is looked up once; a million rows take a
/// fraction of a second. Without an export text the rows keep their order. Columns from
/// kColumnCount on are the `extra` columns.
std::vector<std::uint32_t> SortedRows(const ValidatorAddressList& list, std::size_t column, bool descending,
                                      const ExtraColumns& extra = {});
