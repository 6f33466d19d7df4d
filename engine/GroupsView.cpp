#include "engine/GroupsView.h"

#include "engine/ExportLineWriter.h"
#include "engine/ListLines.h"
#include "engine/OrderedPieces.h"
#include "engine/ParallelWork.h"
#include "engine/RecordLines.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "framework/base/FWFieldScanner.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The lines of the groups export that a thread writes at a time.
constexpr std::size_t kRowsPerPiece = 8192;
// Lines of the groups export ahead of the one being written whose records are fetched early.
constexpr std::size_t kPrefetchAhead = 8;

constexpr std::array<std::string_view, 4> kMatchNames = {"", "first", "exact", "near"};

/// Accepts the records in a group of two or more; the records are known by their place in
/// the list's vector.
class GroupMemberSelector final : public ValidatorAddressSelector {
public:
    GroupMemberSelector(const std::vector<ValidatorAddress>& addresses, const DuplicateGroups& found)
        : first(addresses.data()), groups(found) {}
    bool operator()(const ValidatorAddress& address) const override {
        return groups.match[static_cast<std::size_t>(&address - first)] != DuplicateMatch::None;
    }

private:
    const ValidatorAddress* first;
    const DuplicateGroups& groups;
};

}  // namespace

void ShowGroupMembers(ValidatorAddressList& list, const DuplicateGroups& groups) {
    list.ApplyFilter(GroupMemberSelector(list.GetAddresses(), groups));
}

std::vector<std::uint32_t> GroupOrder(const std::vector<std::uint32_t>& rows, const DuplicateGroups& groups,
                                      bool descending) {
    // Rows are ascending, so sorting their places by group keeps the list order inside a group.
    std::vector<std::uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t groupA = groups.group[rows[a]];
        const std::uint32_t groupB = groups.group[rows[b]];
        return descending ? groupA > groupB : groupA < groupB;
    });
    return order;
}

std::string_view MatchName(DuplicateMatch match) { return kMatchNames[static_cast<std::size_t>(match)]; }

std::size_t CountNearCopies(const DuplicateGroups& groups) {
    return static_cast<std::size_t>(std::count(groups.match.begin(), groups.match.end(), DuplicateMatch::Near));
}

bool WriteGroupsExport(const ValidatorAddressList& list, const DuplicateGroups& groups, const JobControl::ViewSink& sink) {
    const JobControl& job = list.GetJobControl();
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    const std::vector<std::uint32_t>& rows = list.GetVisibleRows();
    // Lines that do not pair with the records cannot be exported, and without a header row
    // an empty view has no line to write.
    if (job.lineCount != addresses.size() + (job.header ? 1 : 0) || (!job.header && rows.empty())) return true;

    // One walk of the text finds the visible records' lines and every record's line number.
    std::vector<std::string_view> rowTexts;
    const RecordLines fileLines(list.GetText(), job.formatReport.skippedLines, job.header, rows, rowTexts);
    if (rowTexts.size() != rows.size()) return true;

    std::string headerLine;
    if (job.header) ExportLineWriter(job.separator).AppendHeader(headerLine, FirstLine(list.GetText()), {"Line", "Group", "Match"});
    const bool wroteHeader = !headerLine.empty();
    if (wroteHeader && !sink(headerLine)) return false;

    // Pieces of the group order, each written on a thread of its own.
    const std::vector<std::uint32_t> order = GroupOrder(rows, groups);
    const unsigned parts = std::max(1U, WorkParts(list.GetThreads(), order.size(), kRowsPerPiece * 2));
    std::vector<ExportLineWriter> writers(parts, ExportLineWriter(job.separator));
    const std::size_t pieces = (order.size() + kRowsPerPiece - 1) / kRowsPerPiece;
    return WritePiecesInOrder(pieces, parts, job.lineBreak, wroteHeader, [&](std::size_t piece, unsigned part, std::string& out) {
        const std::size_t begin = piece * kRowsPerPiece;
        const std::size_t end = std::min(order.size(), begin + kRowsPerPiece);
        for (std::size_t position = begin; position < end; ++position) {
            // Groups gather records from all over the list: what a later line reads is
            // fetched from memory while this one is written.
            if (position + kPrefetchAhead < end) {
                const std::uint32_t ahead = order[position + kPrefetchAhead];
                __builtin_prefetch(&addresses[rows[ahead]]);
                __builtin_prefetch(rowTexts[ahead].data());
            }
            const std::uint32_t place = order[position];
            const std::uint32_t record = rows[place];
            out.append(job.lineBreak);
            writers[part].AppendRecord(out, rowTexts[place], addresses[record],
                                       {std::to_string(fileLines.LineOf(record)),
                                        std::to_string(fileLines.LineOf(groups.group[record])),
                                        MatchName(groups.match[record])});
        }
    }, sink);
}
