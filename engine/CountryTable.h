#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

/// Country codes and names from a comma-separated table with the header
/// "iso2,iso3,isonum,country", as three lookups that all give the two-letter code:
/// by three-letter code (exact), by number (1-999) and by name (ASCII case ignored).
/// Read-only after construction, so one table may serve any number of threads.
class CountryTable {
public:
    /// Builds the lookups from the table's bytes (any encoding DecodeText knows, any line
    /// breaks). Empty lines and lines starting with "//" are skipped; a row is kept only with
    /// exactly four fields, a 2-byte code, a 3-byte code, a number from 1 to 999 and a name.
    /// A later row replaces an earlier one with the same key.
    explicit CountryTable(std::string_view tableBytes);

    /// The process-wide table built from the country table embedded in the program, on the
    /// first call (safe from any thread); later calls return the same table.
    static const CountryTable& Load();

    /// The number of rows kept.
    std::size_t GetRowCount() const { return rowCount; }

    /// The two-letter code for `text`, by its byte length: 2 bytes are upper-cased (ASCII)
    /// and returned as they are, except that "UK" becomes "GB"; 3 bytes are read as a number
    /// (C strtoul rules) and looked up by number, or when that gives 0, upper-cased and looked
    /// up as a three-letter code; any other length is looked up as a name. "" when unknown.
    std::string Normalize(std::string_view text) const;

    /// True when `code` is a two-letter code of the table (upper case, exact).
    bool HasCode(std::string_view code) const { return alpha2Codes.contains(code); }

private:
    /// Hashing and equality that ignore the case of ASCII letters only.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view left, std::string_view right) const;
    };

    static constexpr std::size_t kNumberLimit = 1000;

    std::map<std::string, std::string, std::less<>> byAlpha3;
    std::set<std::string, std::less<>> alpha2Codes;
    std::array<std::string, kNumberLimit> byNumber;
    std::unordered_map<std::string, std::string, NameHash, NameEqual> byName;
    std::size_t rowCount = 0;
};

/// CountryTable::Load().Normalize(text).
std::string NormalizeCountry(std::string_view text);
