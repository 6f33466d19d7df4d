#pragma once

// The steps of extended detection (and the words of the findings that detection with a given
// format reports): what it adds to the standard rules where they find nothing.

#include "engine/ColumnGuess.h"
#include "engine/ListFormatDetection.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The separator as the format report names it ("none", "tab" or the character).
std::string SeparatorName(char separator);
/// A column as the format report names it ("none" or "column N", 1-based).
std::string ColumnText(std::int32_t column);

/// The separator an Excel "sep=X" first line names, or 0.
char ExcelSeparator(std::string_view text);
/// The empty lines that follow the first `lines` lines of `text`.
std::size_t EmptyLinesAfter(std::string_view text, std::size_t lines);
/// True when the text holds quotes and fewer records than lines: a quoted field spans lines,
/// or a stray quote joined them.
bool QuotesJoinLines(std::string_view text, std::uint64_t records);
/// Reads the stray quotes of `text` as characters (see RepairStrayQuotes) and notes it in
/// `found`; false when there were none.
bool ReadStrayQuotesAsCharacters(std::string& text, DetectedFormat& found);

/// Extended detection of the table in `text` below its first `skipped` lines: chooses the
/// separator when `chooseSeparator`, reads stray quotes as characters, and returns the number
/// of title lines above the table.
std::size_t GuessTableShape(std::string& text, std::size_t skipped, bool chooseSeparator, DetectedFormat& found);
/// Header names beyond the standard keywords and the header row by content, in the sample
/// `rows` of the list; true when a name gave an address part's column.
bool GuessHeader(const SampleRows& rows, const ListFormat& format, DetectedFormat& found);
