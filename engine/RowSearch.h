#pragma once

#include "engine/ExtraColumns.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ValidatorAddressList;

/// A cell that a search found, and whether the search passed the last row to find it.
struct FoundCell {
    std::size_t row = 0;
    std::size_t column = 0;
    bool wrapped = false;
};

/// Searches the cells of the current view of `list` for `text`, case-insensitively (Unicode
/// case folding, so "STRASSE" finds "Straße"), row by row from row `start` to the last and
/// then from the first row up to the row before `start`; in each row, column by column. Rows
/// are positions in the order `order` gives (order[position] is the view's row; empty: the
/// view's own order). The found cell's row is such a position. Nothing when no cell holds the
/// text, or `text` is empty. The `extra` columns follow the list's own.
std::optional<FoundCell> FindCell(const ValidatorAddressList& list, const std::vector<std::uint32_t>& order,
                                  std::size_t start, std::string_view text, const ExtraColumns& extra = {});
