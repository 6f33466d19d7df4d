#include "engine/OtherCells.h"

#include "engine/AddressSimilarity.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kAgreeingCells = 2;
constexpr std::size_t kAgreeingBytes = 10;
constexpr std::size_t kDisagreeingCells = 1;
// One typing error is taken in a cell of this many bytes or more; shorter ones must be equal.
constexpr std::size_t kTypingErrorLength = 5;

std::string_view Trimmed(std::string_view cell) {
    const auto space = [](char byte) { return byte == ' ' || byte == '\t'; };
    while (!cell.empty() && space(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && space(cell.back())) cell.remove_suffix(1);
    return cell;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool CellsAgree(std::string_view a, std::string_view b) {
    if (EqualIgnoringCase(a, b)) return true;
    return std::min(a.size(), b.size()) >= kTypingErrorLength && BoundedEditDistance(a, b, 1) <= 1;
}

}  // namespace

bool OtherCellsAgree(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    std::size_t agreeing = 0;
    std::size_t agreeingBytes = 0;
    std::size_t disagreeing = 0;
    const std::size_t columns = std::min(a.size(), b.size());
    const auto count = [&](std::string_view cellA, std::string_view cellB) {
        ++agreeing;
        agreeingBytes += std::min(cellA.size(), cellB.size());
    };
    for (std::size_t column = 0; column < columns; ++column) {
        const std::string_view cellA = Trimmed(a[column]);
        const std::string_view cellB = Trimmed(b[column]);
        if (cellA.empty() || cellB.empty()) continue;
        if (CellsAgree(cellA, cellB)) {
            count(cellA, cellB);
            continue;
        }
        // Two neighbouring cells swapped (a given name and a surname) agree as both.
        if (column + 1 < columns) {
            const std::string_view nextA = Trimmed(a[column + 1]);
            const std::string_view nextB = Trimmed(b[column + 1]);
            if (CellsAgree(cellA, nextB) && CellsAgree(nextA, cellB)) {
                count(cellA, nextB);
                count(nextA, cellB);
                ++column;
                continue;
            }
        }
        ++disagreeing;
    }
    return agreeing >= kAgreeingCells && agreeingBytes >= kAgreeingBytes && disagreeing <= kDisagreeingCells &&
           disagreeing * 2 < agreeing + disagreeing;
}
