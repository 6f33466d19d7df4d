#include "engine/RecordLines.h"

#include "framework/base/FWFieldScanner.h"

#include <algorithm>

RecordLines::RecordLines(std::string_view text, std::uint64_t linesAbove, bool header) {
    firstLine = linesAbove + 1;
    FWRecordScanner scanner(text);
    std::string_view record;
    std::uint64_t extra = 0;
    if (header && scanner.Next(record))
        firstLine += 1 + static_cast<std::uint64_t>(std::count(record.begin(), record.end(), '\n'));
    for (std::size_t index = 0; scanner.Next(record); ++index) {
        const auto breaks = static_cast<std::uint64_t>(std::count(record.begin(), record.end(), '\n'));
        if (breaks == 0) continue;
        extra += breaks;
        shifts.emplace_back(index + 1, extra);
    }
}

std::uint64_t RecordLines::LineOf(std::size_t record) const {
    const auto after = std::upper_bound(shifts.begin(), shifts.end(), record,
                                        [](std::size_t wanted, const auto& shift) { return wanted < shift.first; });
    const std::uint64_t extra = after == shifts.begin() ? 0 : std::prev(after)->second;
    return firstLine + record + extra;
}
