#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Columns that a view shows after the list's own (the groups view's Group and Match): their
/// titles, and the text of a record's cell in each. Find, copy and sort read them as they read
/// the list's columns.
struct ExtraColumns {
    std::vector<std::string_view> titles;
    /// The text of record `record`'s cell in extra column `column` (0 for the first).
    std::function<std::string(std::size_t record, std::size_t column)> cellOf;

    std::size_t Count() const { return cellOf ? titles.size() : 0; }
};
