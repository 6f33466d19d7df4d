#pragma once

#include "engine/ColumnRoles.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The header names extended detection recognises, from a "role,name" table (the one embedded
/// from resources/header-names.csv unless a test gives its own). A cell matches a name when
/// both are equal after Unicode case folding with blanks, underscores, hyphens, dots and
/// slashes removed; a cell "Address 1 - City" is also tried with the part after its last
/// " - ", and a cell that begins with a prefix of the table with the rest after the prefix.
/// Read-only after construction.
class HeaderNames {
public:
    /// A column that is no address part but marks its line as a header row ("Name", "Email").
    static constexpr std::size_t kOtherRole = kAllRoleCount;

    /// Builds the table from its text; lines that are empty, start with "#" or name an unknown
    /// role are ignored.
    explicit HeaderNames(std::string_view table);

    /// The process-wide table built from the embedded resource on first use (any thread).
    static const HeaderNames& Load();

    /// The role (a JobControl::ColumnRole, or kOtherRole) that `cell` names, if any.
    std::optional<std::size_t> Find(std::string_view cell) const;

    /// The key a cell or name is compared by.
    static std::string Key(std::string_view text);

private:
    std::optional<std::size_t> FindKey(const std::string& key) const;

    std::unordered_map<std::string, std::size_t> roles;
    std::vector<std::string> prefixes;
};
