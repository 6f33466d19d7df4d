#pragma once

#include "engine/ColumnRoles.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The header names extended detection recognises, from a "role,language,name" table (the one
/// embedded from resources/header-names.csv unless a test gives its own; the older
/// "role,name" lines are read too, with no language). A name may carry a fourth field "whole":
/// it then matches only a whole cell, never behind a qualifier word, as short abbreviations and
/// ordinary words ("St", "Via", "By", "Land") would otherwise match "Home St" or "Ship Via";
/// or "fallback": it then names its role only when no other cell of the header does, as a
/// municipality names the city only when no post town column is there.
///
/// A cell matches a name when both are equal after Unicode case folding, with blanks (the
/// no-break space among them), underscores, hyphens, dots, colons and quotes around it removed.
/// A cell that does not match whole is tried
///   - with the part after its last " - " ("Address 1 - City"),
///   - without a part in parentheses ("Postleitzahl (PLZ)"),
///   - split at slashes, when its parts that name an address part agree ("Zip/Postal",
///     "City/Town", "Suburb/Town"),
///   - with up to two qualifier words of the table removed from its front ("Delivery Address",
///     "invoice_zipcode", "mailing_postal_code", "nom_commune"), or one from its end ("Straße
///     geschäftlich", "Ort privat"), and a naming word of the table from its end ("City Name",
///     "Town Name"),
///   - without a form marker word of the table at its end ("City - required", "Zip [optional]").
/// Asterisks around a cell mark a required field and are left out ("City*", "*Zip"), as is a
/// number sign around it ("Suite #").
/// Read-only after construction.
class HeaderNames {
public:
    /// A column of house numbers beside a column of street names.
    static constexpr std::size_t kHouseNumberRole = 7;
    static_assert(kHouseNumberRole == kServiceRoleCount, "the house number is the first role the service does not know");
    /// A column that is no address part but marks its line as a header row ("Name", "Email").
    static constexpr std::size_t kOtherRole = kAllRoleCount;

    /// What a cell names: the role and the language of the name it matched ("" when the table
    /// gives none).
    struct Match {
        std::size_t role = kOtherRole;
        std::string language;
        /// True when the name gives way to another cell that names the same role.
        bool fallback = false;
        /// The address group the cell names its role in: the qualifier words and group number
        /// before the name as a key ("billing", "address1", "homeaddress"); "" for none.
        std::string group;
        bool operator==(const Match&) const = default;
    };

    /// Builds the table from its text; lines that are empty, start with "#" or name an unknown
    /// role are ignored. Of two lines with the same name the first wins.
    explicit HeaderNames(std::string_view table);

    /// The process-wide table built from the embedded resource on first use (any thread).
    static const HeaderNames& Load();

    /// The role (a JobControl::ColumnRole, kHouseNumberRole or kOtherRole) that `cell` names.
    std::optional<std::size_t> Find(std::string_view cell) const;
    /// The role and language that `cell` names, if any.
    std::optional<Match> FindMatch(std::string_view cell) const;

    /// True when `cell` names the role of `other` only as a fallback and `other` does not: a
    /// "Province" or "State Code" column gives the state role to a "State" column.
    bool GivesWay(std::string_view cell, const Match& other) const;

    /// True when `cell` is a naming word alone ("Name", "navn", "naam"), which names a place in a
    /// list of places and a person or company elsewhere.
    bool IsNamingWord(std::string_view cell) const;

    /// The key a cell or name is compared by.
    static std::string Key(std::string_view text);

private:
    struct Entry {
        Match match;
        bool wholeOnly = false;
    };

    std::optional<Match> FindWhole(std::string_view cell) const;
    /// `key` without up to `qualifiers` qualifier words (and a group number) before a name, or
    /// without a naming word after it; the words left out before the name become the group.
    std::optional<Match> FindQualified(const std::string& key, int qualifiers) const;
    std::optional<Match> FindSlashed(std::string_view cell) const;
    /// The name before a form marker word: "City - required", "Zip [optional]".
    std::optional<Match> FindMarked(const std::string& key) const;
    /// A name cut at the dBase limit of 10 bytes ("commune_no" for "commune_nom"), as the
    /// attribute tables of shapefiles write their columns: the one role of the longer names.
    std::optional<Match> FindCutAtDbaseLimit(std::string_view cell) const;

    std::unordered_map<std::string, Entry> entries;
    std::vector<std::string> qualifiers;
    std::vector<std::string> namingWords;
    std::vector<std::string> markers;
};
