/*
 * Exports a text list with each record's ValidatorAddress appended as extra columns, to one string
 * or in pieces to a sink. BuildView reads either a ".job" file (its control file, then its text)
 * or a plain file, and feeds the text to ExportView. Nothing is written unless the list's line
 * count matches the addresses plus an optional header. The header goes first, then the chosen rows
 * in list order. WriteBlocks splits the rows by record block across threads when `blockStarts` has
 * one entry per block.
 */
#include "engine/JobControl.h"

#include "engine/ExportLineWriter.h"
#include "engine/ListLines.h"
#include "engine/ListRecordParse.h"
#include "engine/OrderedPieces.h"
#include "engine/ParallelWork.h"
#include "engine/ValidatorAddressSelector.h"
#include "framework/os/FWMemoryAdvice.h"
#include "framework/os/FWPath.h"

#include <algorithm>

std::string JobControl::BuildView(const std::vector<ValidatorAddress>& addresses, const ValidatorAddressSelector& selector,
                                  const std::string& path) {
    const std::string dir = DirName(path, '/');
    const std::string stem = StemName(path, '/');
    std::string text;
    // True only when `path` ends in ".job" after its directory and stem; any other extension is
    // read as a plain file.
    if (path == dir + stem + ".job") {
        // A control file that cannot be read gives an empty view, without reading the text.
        if (!ReadControlFile(dir + stem + ".jcf")) return {};
        text = ReadFileBytes(dir + stem + ".txt");
        DecodeAsControlled(text);
    } else {
        text = ReadFileBytes(path);
        DetectBytes(text);
    }
    std::string out;
    ExportView(text, addresses, selector, out);
    return out;
}

void JobControl::ExportView(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                            const ValidatorAddressSelector& selector, std::string& out) const {
    ExportRows(text, addresses, Select(addresses, selector), out);
}

void JobControl::ExportRows(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                            const std::vector<std::uint32_t>& rows, std::string& out) const {
    if (!Pairs(addresses)) return;
    // The export is about the size of the file plus the appended columns: one allocation
    // instead of a chain of doublings (each a copy of everything so far).
    const std::size_t capacity = out.capacity();
    // Room for the text, an eighth more, and 32 bytes per address plus one. For example, 800 bytes
    // and 9 addresses reserve 800 + 100 + 320 more.
    out.reserve(out.size() + text.size() + text.size() / 8 + (addresses.size() + 1) * 32);
    // The advice is given only when the reserve really reallocated.
    if (out.capacity() != capacity) AdviseHugePages(out.data(), out.capacity());
    ExportTo(text, addresses, rows, out, nullptr);
}

bool JobControl::WriteRows(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                           const std::vector<std::uint32_t>& rows, const ViewSink& sink, unsigned threads) const {
    // A list that does not pair with the addresses writes nothing and still counts as success.
    if (!Pairs(addresses)) return true;
    const std::size_t blocks = (addresses.size() + kRecordBlock - 1) / kRecordBlock;
    // With `threads` at 0, threads are used only when at least two blocks' worth of rows are
    // chosen.
    const unsigned parts =
        threads != 0 ? threads : (rows.size() >= kRecordBlock * 2 ? LoadThreads(0) : 1U);
    if (parts > 1 && blockStarts.size() == blocks && blocks > 1) return WriteBlocks(text, addresses, rows, sink, parts);
    std::string buffer;
    buffer.reserve(kSinkPiece + kSinkPiece / 4);
    // The final partial buffer is handed to the sink only when it is not empty.
    return ExportTo(text, addresses, rows, buffer, &sink) && (buffer.empty() || sink(buffer));
}

bool JobControl::WriteBlocks(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                             const std::vector<std::uint32_t>& rows, const ViewSink& sink, unsigned parts) const {
    // Each block of records is exported on a thread of its own; the blocks go out in order.
    std::string headerLine;
    AppendHeader(text, headerLine);
    const bool wroteHeader = !headerLine.empty();
    if (wroteHeader && !sink(headerLine)) return false;
    return WritePiecesInOrder(blockStarts.size(), parts, lineBreak, wroteHeader,
                              [&](std::size_t block, unsigned, std::string& buffer) {
        const std::size_t begin = block * kRecordBlock;
        const std::size_t end = std::min(begin + kRecordBlock, addresses.size());
        // `rows` must be sorted ascending, since each block finds its rows by binary search.
        const auto firstRow = std::lower_bound(rows.begin(), rows.end(), begin);
        const auto endRow = std::lower_bound(firstRow, rows.end(), end);
        // With `firstLine` false, every line in a block starts with a line break, including its
        // first.
        bool firstLine = false;
        AppendRecordLines(text.substr(std::min(blockStarts[block], text.size())), addresses, begin, firstRow, endRow,
                          firstLine, buffer, nullptr);
    }, sink);
}

bool JobControl::Pairs(const std::vector<ValidatorAddress>& addresses) const {
    // For example, 10 addresses with a header need 11 lines.
    return lineCount == addresses.size() + (header ? 1 : 0);
}

std::size_t JobControl::AppendHeader(std::string_view text, std::string& out) const {
    ListLineWalker walker(text);
    std::string_view line;
    if (!header || !walker.Next(line)) return 0;
    ExportLineWriter(separator).AppendHeader(out, line);
    // This is the offset just past the header line, or 0 when there is no header.
    return walker.Offset();
}

bool JobControl::ExportTo(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                          const std::vector<std::uint32_t>& rows, std::string& out, const ViewSink* sink) const {
    const std::size_t before = out.size();
    const std::size_t offset = AppendHeader(text, out);
    // The first record gets no leading break only when no header was appended.
    bool firstLine = out.size() == before;
    return AppendRecordLines(text.substr(std::min(offset, text.size())), addresses, 0, rows.begin(), rows.end(),
                             firstLine, out, sink);
}

bool JobControl::AppendRecordLines(std::string_view text, const std::vector<ValidatorAddress>& addresses,
                                   std::size_t first, std::vector<std::uint32_t>::const_iterator nextRow,
                                   std::vector<std::uint32_t>::const_iterator endRow, bool& firstLine,
                                   std::string& out, const ViewSink* sink) const {
    ExportLineWriter writer(separator);
    ListLineWalker walker(text);
    std::string_view line;
    // The walk stops when the rows, the addresses or the text lines run out, whichever comes
    // first.
    for (std::size_t index = first; index < addresses.size() && nextRow != endRow && walker.Next(line); ++index) {
        if (*nextRow != index) continue;
        ++nextRow;
        // The buffer is flushed before appending, so each piece passed to the sink holds at least
        // `kSinkPiece` bytes.
        if (sink != nullptr && out.size() >= kSinkPiece) {
            if (!(*sink)(out)) return false;
            out.clear();
        }
        if (!firstLine) out.append(lineBreak);
        firstLine = false;
        writer.AppendRecord(out, line, addresses[index]);
    }
    return true;
}
