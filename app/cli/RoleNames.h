#pragma once

#include "engine/JobControl.h"

#include <array>
#include <string_view>

/// The names the checker gives the address parts, in the order of JobControl::ColumnRole:
/// the roles of --column and the keys of the JSON summary's columns.
inline constexpr std::array<std::string_view, JobControl::kColumnRoleCount> kRoleNames = {
    "address1", "address2", "postalcode", "city", "state", "country", "locale"};
