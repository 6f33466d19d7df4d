#pragma once

// The place-name column of a list of places without streets (postal-code and municipality
// registers, gazetteers, city lists), whose header names it by a naming word alone.

#include "engine/ColumnValues.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// True when `values` read as the names of places rather than persons or codes: words, half of
/// them or more a single word ("Canillo", "Andorra la Vella"), not short upper-case codes
/// ("ALV"), country names or street names.
bool ArePlaceNames(const ColumnValueList& values);

/// The column of `rows` (a header row and values) that names the city by a naming word alone
/// ("Name", "navn", "nom", "nome"), given `columns` (a column per role, -1 for none). Only a
/// list without a street and a city column, that has a postal code, state or country column
/// or a column of place codes beside the name, and no column of e-mail addresses; the values
/// must be place names: words, no country names, street names or record states. Mostly names
/// of several words (persons' names look so too) only beside the postal code or a place code
/// (and then a fifth of them one word), or with both a state and a country column named. Of several such columns the one nearest
/// a postal code, state, country or place code column wins, then the one with the most
/// distinct values (a name beside the codes of its region, not the region's name).
std::optional<std::size_t> PlaceNameColumn(const SampleRows& rows, const std::vector<std::int32_t>& columns);
