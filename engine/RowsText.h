#pragma once

#include "engine/ExtraColumns.h"

#include <cstddef>
#include <string>
#include <vector>

class ValidatorAddressList;

/// The rows `rows` of the current view of `list`, in the order given, as tab-separated text
/// for the clipboard: the column titles on the first line, then a line of each row's cells;
/// every line ends with a line feed. A tab, carriage return or line feed inside a cell becomes
/// a blank, so each cell stays one field of one line. Rows out of range are left out. The
/// `extra` columns follow the list's own.
std::string RowsAsTabText(const ValidatorAddressList& list, const std::vector<std::size_t>& rows,
                          const ExtraColumns& extra = {});
