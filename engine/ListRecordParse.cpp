// Turning the lines of a list text into address records and marking duplicates, on one
// thread or on several. Both ways give the same records, byte for byte.
#include "engine/ListRecordParse.h"

#include "engine/CountryTable.h"
#include "engine/DuplicateFilter.h"
#include "engine/HouseNumberOrder.h"
#include "engine/JobControl.h"
#include "engine/ListLines.h"
#include "engine/LoadProgress.h"
#include "engine/ParallelWork.h"
#include "framework/base/FWFieldScanner.h"

#include <atomic>

namespace {

/// Records between two looks at the caller's progress and cancel flag.
constexpr std::size_t kRecordsPerReport = 4096;
/// The fewest records for which a load that may choose its threads uses more than one.
constexpr std::size_t kParallelMinimum = 32768;

/// The records [first, end) of a list and where the line of `first` starts in the text.
struct RecordRange {
    std::size_t first;
    std::size_t end;
    std::size_t offset;
};

/// Splits the `count` records of `text` (after `skipped` header lines) into `parts` ranges of
/// about the same number of bytes. Line boundaries follow the quote rules, so the text is
/// walked line by line up to the last split.
std::vector<RecordRange> SplitRecords(std::string_view text, std::size_t skipped, std::size_t count, unsigned parts) {
    std::vector<RecordRange> ranges;
    ListLineWalker walker(text);
    std::string_view line;
    walker.Skip(skipped);
    ranges.push_back({0, count, walker.Offset()});
    const std::size_t start = walker.Offset();
    std::size_t record = 0;
    for (unsigned part = 1; part < parts; ++part) {
        const std::size_t target = start + (text.size() - start) * part / parts;
        while (record < count && walker.Offset() < target && walker.Next(line)) ++record;
        if (record >= count) break;
        ranges.back().end = record;
        ranges.push_back({record, count, walker.Offset()});
    }
    return ranges;
}

/// The ranges of SplitRecords where detection already cut the text between records.
std::vector<RecordRange> RangesAtCuts(std::string_view text, std::size_t skipped, std::size_t count,
                                      std::span<const RecordCut> cuts) {
    std::vector<RecordRange> ranges = SplitRecords(text, skipped, count, 1);
    for (const RecordCut& cut : cuts) {
        if (cut.record <= skipped) continue;
        const std::size_t record = cut.record - skipped;
        if (record >= count) break;
        ranges.back().end = record;
        ranges.push_back({record, count, cut.offset});
    }
    return ranges;
}


/// Fills the records [begin, end) from the lines of `text` that start at `offset`. Reports to
/// `reporting` when given, else only looks whether `observed` was cancelled; false when it
/// was. Touches nothing but those records and their entries of `blockStarts`, so ranges may be
/// parsed in parallel.
bool ParseRange(std::string_view text, const RecordLayout& layout, std::vector<ValidatorAddress>& addresses,
                std::vector<std::size_t>& blockStarts, std::size_t begin, std::size_t end, std::size_t offset,
                LoadProgress* reporting, const LoadProgress& observed) {
    using enum JobControl::ColumnRole;
    std::vector<std::string_view> cells;
    std::array<std::string, kAllRoleCount> scratch;
    std::array<std::string_view, kAllRoleCount> values;
    const HouseNumberOrder& numberOrder = HouseNumberOrder::Load();
    std::string street;
    std::string number;
    std::string secondLine;
    ListLineWalker walker(text, offset);
    std::string_view line;
    for (std::size_t index = begin; index < end; ++index) {
        if (index % kRecordBlock == 0) blockStarts[index / kRecordBlock] = walker.Offset();
        if (!walker.Next(line)) break;
        if ((index - begin) % kRecordsPerReport == 0) {
            if (reporting != nullptr ? !reporting->Report(LoadPhase::Checking, index - begin, end - begin)
                                     : observed.Cancelled())
                return false;
        }
        SplitRawFields(line, layout.separator, cells);
        values = {};
        values[CountryCodeColumn] = layout.countryCode;
        values[LocaleColumn] = layout.locale;
        for (std::size_t role = 0; role < kAllRoleCount; ++role) {
            const std::int32_t column = layout.columns[role];
            if (column >= 0 && static_cast<std::size_t>(column) < cells.size())
                values[role] = TrimView(CookField(cells[static_cast<std::size_t>(column)], scratch[role]));
        }
        // Every part of the delivery point goes into the lines, so that the content key and
        // the near-duplicate search tell two flats of a building apart. The joined lines are no
        // part of the text: the record keeps copies of its own.
        const std::string_view suffix = values[HouseNumberSuffixColumn];
        if (!values[HouseNumberColumn].empty()) {
            const HouseNumberPlace place = numberOrder.For(NormalizeCountry(values[CountryCodeColumn]), layout.listLanguage);
            number = JoinNumberSuffix(values[HouseNumberColumn], suffix);
            street = JoinHouseNumber(values[Address1Column], number, place);
            values[Address1Column] = street;
        } else if (!suffix.empty()) {
            street = AddNumberSuffix(values[Address1Column], suffix);
            values[Address1Column] = street;
        }
        if (!values[FloorColumn].empty() || !values[UnitColumn].empty()) {
            secondLine = JoinBuildingParts(values[Address2Column], values[FloorColumn], values[UnitColumn]);
            values[Address2Column] = secondLine;
        }
        addresses[index].Set(layout.mode, values[Address1Column], values[Address2Column], values[PostalCodeColumn],
                             values[CityColumn], values[StateColumn], values[CountryCodeColumn], values[LocaleColumn],
                             text);
    }
    return true;
}


/// Gives every record whose content key an earlier record had the status DUPLICATE. Works on
/// `parts` threads; false when cancelled on the way.
bool MarkDuplicates(std::vector<ValidatorAddress>& addresses, LoadProgress& progress, unsigned parts) {
    // Records with the same key fall into the same part (by the key's last byte), and each part
    // walks the list in order: the first record with a key keeps its status, as on one thread.
    std::atomic<bool> stopped = false;
    RunInParallel(parts, [&](unsigned part) {
        // The keys are all known by now, which lets the table slot of a record a little ahead
        // be fetched early.
        constexpr std::size_t kAhead = 16;
        const auto mine = [&](std::size_t index) { return addresses[index].GetHashKey().back() % parts == part; };
        DuplicateFilter duplicates(addresses.size() / parts + (parts > 1 ? addresses.size() / 64 : 0));
        for (std::size_t index = 0; index < addresses.size(); ++index) {
            if (index % kRecordsPerReport == 0) {
                if (part == 0 ? !progress.Report(LoadPhase::FindingDuplicates, index, addresses.size()) : progress.Cancelled()) {
                    stopped = true;
                    return;
                }
            }
            if (!mine(index)) continue;
            if (index + kAhead < addresses.size()) duplicates.Prefetch(addresses[index + kAhead]);
            if (!duplicates.Insert(addresses, static_cast<std::uint32_t>(index))) addresses[index].SetStatus(kStatusDuplicate);
        }
    });
    return !stopped && progress.Finish(LoadPhase::FindingDuplicates);
}

}  // namespace

bool ParseListRecords(std::string_view text, const RecordLayout& layout, std::vector<ValidatorAddress>& addresses,
                      std::vector<std::size_t>& blockStarts, LoadProgress* progress, unsigned threads,
                      std::span<const RecordCut> cuts) {
    LoadProgress unobserved;
    LoadProgress& report = progress != nullptr ? *progress : unobserved;
    blockStarts.clear();
    if (layout.lineCount == 0) {
        addresses.clear();
        return report.Finish(LoadPhase::Checking) && report.Finish(LoadPhase::FindingDuplicates);
    }
    const std::size_t first = layout.header ? 1 : 0;
    const std::size_t count = layout.lineCount - first;
    const unsigned parts = WorkParts(threads, count, kParallelMinimum);
    if (count > addresses.capacity()) {
        std::vector<ValidatorAddress>().swap(addresses);
        addresses.reserve(count);
        PrepareFreshMemory(addresses.data(), addresses.capacity() * sizeof(ValidatorAddress), parts);
    }
    addresses.resize(count);

    const std::vector<RecordRange> ranges = !cuts.empty() && cuts.size() + 1 == parts
                                                ? RangesAtCuts(text, first, count, cuts)
                                                : SplitRecords(text, first, count, parts);
    blockStarts.assign((count + kRecordBlock - 1) / kRecordBlock, 0);
    std::atomic<bool> stopped = false;
    RunInParallel(static_cast<unsigned>(ranges.size()), [&](unsigned part) {
        // The first part runs on the calling thread and reports for all: the parts are about
        // the same size, so its fraction is the whole load's.
        const RecordRange& range = ranges[part];
        if (!ParseRange(text, layout, addresses, blockStarts, range.first, range.end, range.offset, part == 0 ? &report : nullptr, report))
            stopped = true;
    });
    return !stopped && report.Finish(LoadPhase::Checking) && MarkDuplicates(addresses, report, parts);
}

