#include "engine/RecordLines.h"

#include "engine/ListLines.h"

#include <algorithm>

RecordLines::RecordLines(std::string_view text, std::uint64_t linesAbove, bool header) {
    Walk(text, linesAbove, header, {}, nullptr);
}

RecordLines::RecordLines(std::string_view text, std::uint64_t linesAbove, bool header, std::span<const std::uint32_t> rows,
                         std::vector<std::string_view>& rowTexts) {
    rowTexts.clear();
    rowTexts.reserve(rows.size());
    Walk(text, linesAbove, header, rows, &rowTexts);
}

void RecordLines::Walk(std::string_view text, std::uint64_t linesAbove, bool header, std::span<const std::uint32_t> rows,
                       std::vector<std::string_view>* rowTexts) {
    auto nextRow = rows.begin();
    firstLine = linesAbove + 1;
    ListLineWalker walker(text);
    std::string_view record;
    std::uint64_t extra = 0;
    if (header && walker.Next(record))
        firstLine += 1 + CountLineFeeds(record);
    for (std::size_t index = 0; walker.Next(record); ++index) {
        if (nextRow != rows.end() && *nextRow == index) {
            rowTexts->push_back(record);
            ++nextRow;
        }
        const auto breaks = CountLineFeeds(record);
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
