#pragma once

// The column roles of an address list, in one table: the name a user types and reads, the key
// of the job control text and of stored format files, and the standard header keywords.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

/// The roles the job control text and the validation service know: the first of the table.
inline constexpr std::size_t kServiceRoleCount = 7;
/// Every role of the table: those of the service, then the roles only this program reads.
inline constexpr std::size_t kAllRoleCount = 11;

struct ColumnRoleEntry {
    /// The name of `--column ROLE=N`, of the JSON summary and of the format report.
    std::string_view userName;
    /// The key of a job control text (roles of the service only) and of a stored format file.
    std::string_view settingKey;
    /// The header keywords of the standard rules, compared with a cell lower-cased (ASCII),
    /// without spaces and underscores and without a leading "ship".
    std::span<const std::string_view> headerKeywords;
};

/// The roles in the order of JobControl::ColumnRole.
extern const std::array<ColumnRoleEntry, kAllRoleCount> kColumnRoles;

/// The index of the role with this user name.
std::optional<std::size_t> RoleOfUserName(std::string_view name);
/// The index of the role with this setting key.
std::optional<std::size_t> RoleOfSettingKey(std::string_view key);
