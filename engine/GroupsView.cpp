#include "engine/GroupsView.h"

#include "engine/ValidatorAddressList.h"
#include "engine/ValidatorAddressSelector.h"
#include "framework/base/FWFieldScanner.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// The status column and the nine result columns close every exported line.
constexpr std::size_t kAppendedColumnCount = 10;
constexpr std::size_t kExportPiece = std::size_t{1} << 20;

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

/// The lines of an export text, split at `lineBreak` outside quoted fields.
std::vector<std::string_view> ExportLines(std::string_view text, std::string_view lineBreak) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    for (std::size_t begin = 0;;) {
        std::size_t end = FieldEnd(text, begin, lineBreak.front());
        while (end < text.size() && text.substr(end, lineBreak.size()) != lineBreak)
            end = FieldEnd(text, end + 1, lineBreak.front());
        lines.push_back(text.substr(begin, end - begin));
        if (end >= text.size()) return lines;
        begin = end + lineBreak.size();
    }
}

/// Where the status column starts in an exported line: after all but the last ten fields.
std::size_t StatusColumnStart(std::string_view line, char joint) {
    std::vector<std::size_t> starts{0};
    for (std::size_t end = FieldEnd(line, 0, joint); end < line.size(); end = FieldEnd(line, end + 1, joint))
        starts.push_back(end + 1);
    return starts.size() >= kAppendedColumnCount ? starts[starts.size() - kAppendedColumnCount] : 0;
}

/// Appends `line` with `values` put in front of its status column.
void AppendWithColumns(std::string& out, std::string_view line, char joint, std::initializer_list<std::string_view> values) {
    const std::size_t status = StatusColumnStart(line, joint);
    out.append(line.substr(0, status));
    for (const std::string_view value : values) {
        AppendQuotedField(out, value, joint);
        out.push_back(joint);
    }
    out.append(line.substr(status));
}

}  // namespace

OtherCellTable OtherCellsOfRecords(const ValidatorAddressList& list) {
    const JobControl& job = list.GetJobControl();
    const std::size_t records = list.GetAddresses().size();
    if (job.separator == 0 || job.lineCount != records + (job.header ? 1 : 0)) return {};
    const auto isAddressColumn = [&job](std::size_t column) {
        return std::find(job.columns.begin(), job.columns.end(), static_cast<std::int32_t>(column)) != job.columns.end();
    };
    // The first line tells the columns; one other column never makes two agreeing cells.
    FWRecordScanner scanner(list.GetText());
    std::string_view line;
    std::vector<std::string_view> fields;
    if (!scanner.Next(line)) return {};
    SplitRawFields(line, job.separator, fields);
    std::size_t otherColumns = 0;
    for (std::size_t column = 0; column < fields.size(); ++column) otherColumns += isAddressColumn(column) ? 0U : 1U;
    if (otherColumns < 2) return {};

    OtherCellTable cells;
    std::vector<std::string_view> recordCells;
    scanner = FWRecordScanner(list.GetText());
    if (job.header) scanner.Next(line);
    for (std::size_t record = 0; record < records && scanner.Next(line); ++record) {
        // Room for cells as long as the first line on every line: reserved, not touched.
        if (record == 0) cells.Reserve(records, records * line.size());
        SplitRawFields(line, job.separator, fields);
        recordCells.clear();
        for (std::size_t column = 0; column < fields.size() && recordCells.size() < kEvidenceCells; ++column)
            if (!isAddressColumn(column)) recordCells.push_back(fields[column]);
        cells.Add(recordCells);
    }
    while (cells.Records() < records) cells.Add({});
    return cells;
}

void ShowGroupMembers(ValidatorAddressList& list, const DuplicateGroups& groups) {
    list.ApplyFilter(GroupMemberSelector(list.GetAddresses(), groups));
}

std::vector<std::uint32_t> GroupOrder(const std::vector<std::uint32_t>& rows, const DuplicateGroups& groups) {
    // Rows are ascending, so sorting their places by group keeps the list order inside a group.
    std::vector<std::uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return groups.group[rows[a]] < groups.group[rows[b]]; });
    return order;
}

std::uint64_t ExportLineOf(const ValidatorAddressList& list, std::size_t record) {
    return record + 1 + (list.GetJobControl().header ? 1 : 0);
}

std::string_view MatchName(DuplicateMatch match) { return kMatchNames[static_cast<std::size_t>(match)]; }

std::size_t CountNearCopies(const DuplicateGroups& groups) {
    return static_cast<std::size_t>(std::count(groups.match.begin(), groups.match.end(), DuplicateMatch::Near));
}

bool WriteGroupsExport(const ValidatorAddressList& list, const DuplicateGroups& groups, const JobControl::ViewSink& sink) {
    const JobControl& job = list.GetJobControl();
    const char joint = job.separator == 0 ? ',' : job.separator;
    const std::vector<std::string_view> lines = ExportLines(list.GetViewText(), job.lineBreak);
    const std::vector<std::uint32_t>& rows = list.GetVisibleRows();
    const std::size_t headerLines = job.header ? 1 : 0;
    if (lines.size() != rows.size() + headerLines) return true;

    const std::vector<std::uint32_t> order = GroupOrder(rows, groups);

    std::string out;
    bool firstLine = !job.header;
    if (job.header) AppendWithColumns(out, lines.front(), joint, {"Line", "Group", "Match"});
    for (const std::uint32_t place : order) {
        if (out.size() >= kExportPiece) {
            if (!sink(out)) return false;
            out.clear();
        }
        if (!std::exchange(firstLine, false)) out.append(job.lineBreak);
        const std::uint32_t record = rows[place];
        const std::string line = std::to_string(ExportLineOf(list, record));
        const std::string group = std::to_string(ExportLineOf(list, groups.group[record]));
        AppendWithColumns(out, lines[place + headerLines], joint,
                          {line, group, MatchName(groups.match[record])});
    }
    return out.empty() || sink(out);
}
