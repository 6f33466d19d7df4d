#include "engine/OtherCells.h"

#include "engine/AddressSimilarity.h"

#include <algorithm>

namespace {

constexpr std::size_t kAgreeingCells = 2;
constexpr std::size_t kAgreeingBytes = 10;
constexpr std::size_t kDisagreeingCells = 1;
// Confirmation: this many columns agree, this many of them the same text, one of those a
// number of this many bytes or more, and none disagrees.
constexpr std::size_t kConfirmingCells = 3;
constexpr std::size_t kConfirmingSameCells = 2;
constexpr std::size_t kIdentifyingNumberBytes = 6;
// One typing error is taken in a cell of this many bytes or more; shorter ones must be equal.
constexpr std::size_t kTypingErrorLength = 5;

std::string_view Trimmed(std::string_view cell) {
    const auto space = [](char byte) { return byte == ' ' || byte == '\t'; };
    while (!cell.empty() && space(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && space(cell.back())) cell.remove_suffix(1);
    return cell;
}

char LowerAscii(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool HasDigit(std::string_view cell) {
    return std::any_of(cell.begin(), cell.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

/// "34.688534", "-145471.6", "129,99": a decimal number, a measure (a coordinate, a price, an
/// area) that neighbouring or similar places share, not a number that identifies someone.
bool IsDecimalNumber(std::string_view cell) {
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) cell.remove_prefix(1);
    const std::size_t point = cell.find_first_of(".,");
    if (point == std::string_view::npos || point == 0 || point + 1 == cell.size()) return false;
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
    };
    return digits(cell.substr(0, point)) && digits(cell.substr(point + 1));
}

/// Texts with digits (customer numbers, dates, phone numbers) must be the same: numbers that
/// are handed out in order are one typing error apart from their neighbours.
bool CellsAgree(std::string_view a, std::string_view b) {
    if (EqualIgnoringCase(a, b)) return true;
    return std::min(a.size(), b.size()) >= kTypingErrorLength && !HasDigit(a) && !HasDigit(b) &&
           BoundedEditDistance(a, b, 1) <= 1;
}

}  // namespace

namespace {

/// The evidence columns of two lines counted: those filled on both that agree (and how many
/// of them are the same text, and their bytes) and those that disagree.
struct CellCount {
    std::size_t agreeing = 0;
    std::size_t same = 0;
    std::size_t agreeingBytes = 0;
    std::size_t disagreeing = 0;
    bool sameNumber = false;  // a same cell with digits, kIdentifyingNumberBytes or more, no decimal number
};

CellCount CountCells(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    CellCount cells;
    const std::size_t columns = std::min({a.size(), b.size(), kEvidenceCells});
    const auto count = [&](std::string_view cellA, std::string_view cellB) {
        ++cells.agreeing;
        cells.agreeingBytes += std::min(cellA.size(), cellB.size());
        if (!EqualIgnoringCase(cellA, cellB)) return;
        ++cells.same;
        cells.sameNumber =
            cells.sameNumber || (cellA.size() >= kIdentifyingNumberBytes && HasDigit(cellA) && !IsDecimalNumber(cellA));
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
        ++cells.disagreeing;
    }
    return cells;
}

}  // namespace

bool OtherCellsAgree(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    const CellCount cells = CountCells(a, b);
    return cells.same > 0 && cells.agreeing >= kAgreeingCells && cells.agreeingBytes >= kAgreeingBytes &&
           cells.disagreeing <= kDisagreeingCells && cells.disagreeing * 2 < cells.agreeing + cells.disagreeing;
}

bool OtherCellsConfirm(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    const CellCount cells = CountCells(a, b);
    return cells.same >= kConfirmingSameCells && cells.agreeing >= kConfirmingCells && cells.sameNumber &&
           cells.disagreeing == 0;
}

OtherCellTable::OtherCellTable(std::span<const OtherCells> records) {
    recordStarts.reserve(records.size());
    cellEnds.reserve(records.size() * kEvidenceCells);
    for (const OtherCells& cells : records) Add(cells);
}

void OtherCellTable::Reserve(std::size_t records, std::size_t byteCount) {
    recordStarts.reserve(records);
    cellEnds.reserve(records * kEvidenceCells);
    bytes.reserve(byteCount);
}

void OtherCellTable::Add(std::span<const std::string_view> cells) {
    const std::size_t start = bytes.size();
    recordStarts.push_back(start);
    for (std::size_t column = 0; column < kEvidenceCells; ++column) {
        if (column < cells.size()) bytes.append(cells[column]);
        cellEnds.push_back(static_cast<std::uint32_t>(bytes.size() - start));
    }
}

EvidenceCells OtherCellTable::Of(std::size_t record) const {
    EvidenceCells cells;
    const std::string_view recordBytes = std::string_view(bytes).substr(recordStarts[record]);
    std::uint32_t cellStart = 0;
    for (std::size_t column = 0; column < kEvidenceCells; ++column) {
        const std::uint32_t cellEnd = cellEnds[record * kEvidenceCells + column];
        cells[column] = recordBytes.substr(cellStart, cellEnd - cellStart);
        cellStart = cellEnd;
    }
    return cells;
}

OtherCellsSignature SignatureOf(std::span<const std::string_view> cells) {
    OtherCellsSignature signature{};
    for (std::size_t column = 0; column < std::min(cells.size(), kEvidenceCells); ++column) {
        const std::string_view cell = Trimmed(cells[column]);
        if (cell.empty()) continue;
        std::uint32_t hash = 2166136261U;  // FNV-1a
        for (const char byte : cell) hash = (hash ^ static_cast<unsigned char>(LowerAscii(byte))) * 16777619U;
        // The lowest bit tells a text with digits, which agrees only when it is the same.
        const auto folded = static_cast<std::uint16_t>(((hash ^ (hash >> 16)) & ~1U) | (HasDigit(cell) ? 1U : 0U));
        signature[column] = folded == 0 ? 2 : folded;
    }
    return signature;
}

bool MayAgree(const OtherCellsSignature& a, const OtherCellsSignature& b) {
    // The column walk of OtherCellsAgree on hashes, counting every cell that may agree.
    std::size_t same = 0;
    std::size_t mayAgree = 0;
    std::size_t disagreeing = 0;
    for (std::size_t column = 0; column < kEvidenceCells; ++column) {
        if (a[column] == 0 || b[column] == 0) continue;
        if (a[column] == b[column]) {
            ++same;
        } else if (column + 1 < kEvidenceCells && (a[column] == b[column + 1] || a[column + 1] == b[column])) {
            ++same;
            ++mayAgree;
            ++column;
        } else if (((a[column] | b[column]) & 1U) != 0) {
            ++disagreeing;
        } else {
            ++mayAgree;
        }
    }
    const std::size_t agreeing = same + mayAgree;
    return same >= 1 && agreeing >= kAgreeingCells && disagreeing <= kDisagreeingCells && disagreeing * 2 < agreeing + disagreeing;
}
