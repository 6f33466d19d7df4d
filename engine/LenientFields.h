#pragma once

// Reading delimited text under the extended quote rule: a double quote opens a quoted field
// only at the start of a field (blanks before it allowed); anywhere else it is an ordinary
// character, so a stray quote (12" pipe, O"Brien) never swallows the lines after it. A quote
// that opens a field but is never closed is an ordinary character as well.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One record (line) of a text: where it starts and ends in the text (without its LF), its
/// number of fields (0 for an empty line), and whether one of its fields holds an odd number of
/// quote characters, which the standard quote rule would misread.
struct LenientRecord {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t fields = 0;
    bool oddQuotes = false;
};

/// The records of `text` split at `separator` under the extended quote rule, up to `limit`
/// records; like the standard line split, a trailing LF gives a trailing empty record.
std::vector<LenientRecord> ScanLenientRecords(std::string_view text, char separator, std::size_t limit);

/// Rewrites every field of `text` that holds an odd number of quote characters as a quoted
/// field whose value is the field as it stands, so that the standard quote rule reads the text
/// as the extended rule does. False (and `text` unchanged) when no field needed it.
bool RepairStrayQuotes(std::string& text, char separator);

/// What the fields of a text say about one separator candidate.
struct SeparatorFit {
    char separator = 0;
    /// The field count of most lines of the table (2 or more), 0 when the candidate does not fit.
    std::size_t fields = 0;
    /// Lines before the table: empty lines and lines with fewer fields (titles, comments).
    std::size_t leadingLines = 0;
    /// Non-empty lines from the table's first line on, and how many of them have `fields` fields.
    std::size_t tableLines = 0;
    std::size_t matchingLines = 0;
};

/// How `separator` fits `records`: the table is the lines from the first one with the most
/// common field count (of 2 or more) to the last one with about that count (tables of 4 fields
/// or more may be ragged by one). It fits when at least 80% of the table's lines have that
/// count; with only two fields, when every line from the table's first one on has two.
SeparatorFit FitSeparator(const std::vector<LenientRecord>& records, char separator);
