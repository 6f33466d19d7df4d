#pragma once

#include <span>
#include <string_view>
#include <vector>

/// The cells of a record's line that are no address part (names, dates, customer numbers),
/// in the order of the file's columns; an empty cell is a cell the line leaves empty.
using OtherCells = std::vector<std::string_view>;

/// Whether the other cells of two lines of one list say that they describe the same customer:
/// at least two columns filled on both lines agree (the same text up to case, or one typing
/// error in a text of five bytes or more; two neighbouring cells swapped, as a given name and a
/// surname often are, agree as both), they hold ten bytes or more together (so that a
/// gender or a country code alone is no evidence), and at most one column filled on both
/// lines disagrees, fewer than half of them.
bool OtherCellsAgree(std::span<const std::string_view> a, std::span<const std::string_view> b);
