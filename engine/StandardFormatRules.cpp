#include "engine/StandardFormatRules.h"

#include "engine/ListLines.h"
#include "engine/ParallelWork.h"
#include "framework/base/FWFieldScanner.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>

namespace {

std::string HeaderKey(std::string_view cell) {
    std::string key;
    for (const char byte : ToLower(cell))
        if (byte != ' ' && byte != '_') key.push_back(byte);
    if (key.starts_with("ship")) key.erase(0, 4);
    return key;
}

/// The field count that the non-empty records of `text` share with `separator`: 0 when there
/// are none. Sets `mixed` when two counts differ, and gives up when another part did.
std::size_t SharedFieldCount(std::string_view text, char separator, std::atomic<bool>& mixed) {
    // Empty lines take no part: one blank line must not hide the separator of a list.
    std::size_t fields = 0;
    ListLineWalker walker(text);
    std::string_view line;
    while (walker.Next(line) && !mixed.load(std::memory_order_relaxed)) {
        if (line.empty()) continue;
        const std::size_t count = CountFields(line, separator);
        if (fields == 0) {
            fields = count;
        } else if (count != fields) {
            mixed = true;
        }
    }
    return fields;
}

/// `text` cut at `cuts` (ascending offsets between records).
std::vector<std::string_view> CutAt(std::string_view text, std::span<const RecordCut> cuts) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (const RecordCut& cut : cuts) {
        parts.push_back(text.substr(begin, cut.offset - begin));
        begin = cut.offset;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

}  // namespace

char StandardSeparator(std::string_view text, std::span<const RecordCut> cuts) {
    // Parts of the text start and end between records, so each splits its lines as the whole
    // text does.
    const std::vector<std::string_view> parts = CutAt(text, cuts);
    std::vector<std::size_t> partFields(parts.size());
    for (const char candidate : {',', ';', '\t'}) {
        std::atomic<bool> mixed = false;
        RunInParallel(static_cast<unsigned>(parts.size()), [&](unsigned part) {
            partFields[part] = SharedFieldCount(parts[part], candidate, mixed);
        });
        std::size_t fields = 0;
        bool same = !mixed;
        for (const std::size_t count : partFields) {
            if (count == 0) continue;
            if (fields == 0) fields = count;
            same = same && count == fields;
        }
        if (same && fields >= 3) return candidate;
    }
    return 0;
}

void FindStandardHeader(std::string_view text, DetectedFormat& found) {
    if (found.lineCount == 0 || found.separator == 0) return;
    const std::vector<std::string> cells = SplitFields(FirstLine(text), found.separator);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::string key = HeaderKey(cells[cell]);
        for (std::size_t role = 0; role < kAllRoleCount; ++role) {
            const auto& keywords = kColumnRoles[role].headerKeywords;
            if (std::find(keywords.begin(), keywords.end(), key) != keywords.end()) {
                found.columns[role] = static_cast<std::int32_t>(std::min<std::size_t>(cell, INT32_MAX));
                found.header = true;
            }
        }
    }
}
