#pragma once

#include "engine/ValidatorAddress.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// The titles of the columns every export appends to the file's own: the status and the nine
/// result columns of the online validation.
inline constexpr std::array<std::string_view, 10> kAppendedColumns = {
    "Status", "FormattedAddress", "Street", "StreetNumber", "PostalCode", "City", "District", "County", "State", "Country"};

/// Writes the lines of a view's export: a list line's fields (each in its quoted form, joined
/// with the list's separator, or a comma for a list without one), then any columns a view puts
/// in front of the status column, then the appended columns. Keeps its buffers between lines.
class ExportLineWriter {
public:
    /// For the lines of a list split at `separator` (0: each line is one cell).
    explicit ExportLineWriter(char separator);

    /// Appends the export's header line from the list's header row `line`, with the titles
    /// `leading` before the appended columns' titles.
    void AppendHeader(std::string& out, std::string_view line, std::initializer_list<std::string_view> leading = {});
    /// Appends the export line of `address` from its raw list line `line`, with the values
    /// `leading` before its status column.
    void AppendRecord(std::string& out, std::string_view line, const ValidatorAddress& address,
                      std::initializer_list<std::string_view> leading = {});

private:
    /// Appends the cooked fields of a raw line; false when it has none.
    bool AppendLineFields(std::string& out, std::string_view line);

    char separator;
    char joint;
    std::vector<std::string_view> cells;
    std::string scratch;
    // Records without results differ only in their status: the appended text of the last
    // such status is kept and reused.
    std::string emptyResultSuffix;
    std::int32_t suffixStatus = 0;
    bool suffixSet = false;
};
