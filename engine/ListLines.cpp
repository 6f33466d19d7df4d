#include "engine/ListLines.h"

#include <algorithm>
#include <cstring>

ListLineWalker::ListLineWalker(std::string_view listText, std::size_t from)
    : start(std::min(from, listText.size())), scanner(listText.substr(start)) {}

bool ListLineWalker::Next(std::string_view& line) { return scanner.Next(line); }

std::size_t ListLineWalker::Skip(std::size_t lines) {
    std::string_view line;
    std::size_t skipped = 0;
    while (skipped < lines && scanner.Next(line)) ++skipped;
    return skipped;
}

std::size_t ListLineWalker::SkipEmpty() {
    // The scanner cannot step back: look ahead on a copy and take its place after each empty line.
    std::size_t skipped = 0;
    for (FWRecordScanner ahead = scanner;; ++skipped) {
        std::string_view line;
        if (!ahead.Next(line) || !line.empty()) return skipped;
        scanner = ahead;
    }
}

std::string_view FirstLine(std::string_view text) {
    std::string_view line;
    ListLineWalker(text).Next(line);
    return line;
}

std::size_t OffsetAfterLines(std::string_view text, std::size_t lines) {
    ListLineWalker walker(text);
    walker.Skip(lines);
    return walker.Offset();
}

std::size_t LastLineStart(std::string_view text) {
    ListLineWalker walker(text);
    std::string_view line;
    std::size_t lastStart = 0;
    for (std::size_t lineStart = walker.Offset(); walker.Next(line); lineStart = walker.Offset()) lastStart = lineStart;
    return lastStart;
}

std::size_t CountLineFeeds(std::string_view text) {
    std::size_t feeds = 0;
    if (text.empty()) return feeds;  // an empty view may have no storage, which memchr must not get
    const char* const end = text.data() + text.size();
    for (const char* at = text.data();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
        ++feeds;
    return feeds;
}
