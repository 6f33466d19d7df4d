#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The cells of a record's line that are no address part (names, dates, customer numbers),
/// in the order of the file's columns; an empty cell is a cell the line leaves empty.
using OtherCells = std::vector<std::string_view>;

/// The other cells that count as evidence: the first ones of a line.
inline constexpr std::size_t kEvidenceCells = 4;

/// A record's evidence cells; an empty one for a column its line lacks.
using EvidenceCells = std::array<std::string_view, kEvidenceCells>;

/// The evidence cells of every record of a list in one flat table: their bytes one after
/// another and where each record's cells start and end, so that a million records hold no
/// strings or vectors of their own.
class OtherCellTable {
public:
    OtherCellTable() = default;
    /// The table of the given records' cells, one entry a record.
    explicit OtherCellTable(std::span<const OtherCells> records);

    void Reserve(std::size_t records, std::size_t bytes);
    /// Adds the next record, with the first kEvidenceCells of `cells`.
    void Add(std::span<const std::string_view> cells);

    std::size_t Records() const { return recordStarts.size(); }
    EvidenceCells Of(std::size_t record) const;

private:
    std::string bytes;
    std::vector<std::uint64_t> recordStarts;  // where each record's cells start in `bytes`
    /// kEvidenceCells a record: where each cell ends, counted from its record's start.
    std::vector<std::uint32_t> cellEnds;
};

/// Whether the other cells of two lines of one list say that they describe the same customer.
/// Of the first kEvidenceCells columns, at least two filled on both lines agree (the same text
/// up to case, or one typing error in a text of five bytes or more without digits, as
/// customer numbers handed out in order are one typing error apart; two neighbouring cells
/// swapped, as a given name and a surname often are, agree as both), one of them is the same
/// text, they hold ten bytes or more together (so that a gender or a country code alone is no
/// evidence), and at most one column filled on both lines disagrees, fewer than half of them.
bool OtherCellsAgree(std::span<const std::string_view> a, std::span<const std::string_view> b);

/// Whether the other cells say so beyond reasonable doubt, enough to outweigh a house number
/// that differs: at least three of the first kEvidenceCells columns filled on both lines
/// agree (as in OtherCellsAgree), two of them the same text, one of those a number of six
/// bytes or more (a date of birth, a customer or phone number: names alone are shared by
/// relatives and namesakes; a decimal number such as a coordinate or a price is shared by
/// neighbouring places), and none disagrees.
bool OtherCellsConfirm(std::span<const std::string_view> a, std::span<const std::string_view> b);

/// Hashes of a record's evidence cells (trimmed, ASCII letters in lower case; 0 for an empty
/// cell), so that most pairs whose cells cannot agree are told without their texts.
using OtherCellsSignature = std::array<std::uint16_t, kEvidenceCells>;
OtherCellsSignature SignatureOf(std::span<const std::string_view> cells);

/// False when OtherCellsAgree is false for certain: no evidence cell is the same text in the
/// same column or in its neighbour's.
bool MayAgree(const OtherCellsSignature& a, const OtherCellsSignature& b);
