#pragma once

// The lines of a list text, walked by the quote rules of FWRecordScanner (an LF inside an
// open quote stays in its line): the one walker of the loops over a list's lines.

#include "framework/base/FWFieldScanner.h"

#include <cstddef>
#include <string_view>

class ListLineWalker {
public:
    /// Walks `text` from `from`, which must be the start of a line (or the text's size).
    explicit ListLineWalker(std::string_view text, std::size_t from = 0);

    /// The next line, or false after the last one.
    bool Next(std::string_view& line);
    /// Where in the text the next line starts (the text's size after the last).
    std::size_t Offset() const { return start + scanner.Position(); }
    /// Skips up to `lines` lines; returns how many there were.
    std::size_t Skip(std::size_t lines);
    /// Skips the empty lines ahead; returns how many there were.
    std::size_t SkipEmpty();

private:
    std::size_t start;
    FWRecordScanner scanner;
};

/// The line feeds in `text`. memchr from feed to feed is several times faster than a byte
/// loop on a long text, and finds at once that a short one has none.
std::size_t CountLineFeeds(std::string_view text);
/// The first line of `text` (empty for an empty text).
std::string_view FirstLine(std::string_view text);
/// The offset after the first `lines` lines of `text`: its size when it has no more.
std::size_t OffsetAfterLines(std::string_view text, std::size_t lines);
/// Where the last line of `text` starts (0 for a text of one line or none).
std::size_t LastLineStart(std::string_view text);
