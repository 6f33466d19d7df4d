#pragma once

// The column of state names beside a column of state codes in a list without a header, as
// gazetteers and postal-code dumps give both ("Bayern" beside "BY").

#include "engine/ColumnValues.h"

#include <cstddef>

/// True when column `names` of `rows` holds words that pair one to one with the state codes of
/// column `codes`: every code stands beside one name and every name beside one code, and some
/// code stands on several lines, so that the pairing is seen rather than assumed. A city column
/// fails this as soon as two cities of one state are listed.
bool NamesTheStatesOf(const SampleRows& rows, std::size_t names, std::size_t codes);
