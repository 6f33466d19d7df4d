#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

/// Where each record of a list text starts in the list file: its line, 1-based, the lines
/// above the list and the header row counted. A quoted value may hold line breaks, so a record
/// can take several lines; only the records after such a one are kept (with how many lines the
/// earlier records took beyond one each), so a list without them costs nothing but one walk.
class RecordLines {
public:
    /// Walks `text` (a list text as the load leaves it: its line breaks are line feeds, the
    /// lines above the list removed); `linesAbove` lines were removed above it, and its first
    /// record is the header row when `header`.
    RecordLines(std::string_view text, std::uint64_t linesAbove, bool header);
    /// The same walk, which also gives the texts of the records at `rows` (ascending 0-based
    /// indices, the header row not counted) in `rowTexts`, in that order, so that an export of
    /// a few records in another order reads the text only once.
    RecordLines(std::string_view text, std::uint64_t linesAbove, bool header, std::span<const std::uint32_t> rows,
                std::vector<std::string_view>& rowTexts);

    /// The line of the file where record `record` (0-based, the header row not counted) starts.
    std::uint64_t LineOf(std::size_t record) const;

private:
    void Walk(std::string_view text, std::uint64_t linesAbove, bool header, std::span<const std::uint32_t> rows,
              std::vector<std::string_view>* rowTexts);

    // The line of record 0.
    std::uint64_t firstLine = 1;
    // (first record after a record of several lines, the extra lines of all records before it),
    // ascending.
    std::vector<std::pair<std::size_t, std::uint64_t>> shifts;
};
