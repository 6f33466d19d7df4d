#pragma once

#include <string_view>

/// The country a name in one of the common languages of address lists stands for: the
/// two-letter code in lower case ("deutschland", "allemagne" and "germany" give "de"; so does
/// the vehicle sign "d"), or empty when the name is none or names two countries. `folded` is the name as near-duplicate
/// finding folds places (FoldAddressText without spaces, hyphens and slashes). The names are
/// ICU's display names of the ISO 3166 countries in those languages, read on the first call
/// (safe from any thread).
std::string_view CountryCodeOfName(std::string_view folded);
