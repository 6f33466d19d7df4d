#include "engine/ValidatorAddressList.h"

#include "engine/CountryTable.h"
#include "engine/DuplicateGroups.h"
#include "engine/GroupsView.h"
#include "engine/ListFileReading.h"
#include "engine/LoadProgress.h"
#include "engine/ParallelWork.h"
#include "engine/ValidatorAddressSelector.h"
#include "engine/ValidatorInfoReport.h"
#include "framework/os/FWPath.h"

#include <new>
#include <utility>

namespace {

constexpr std::array<std::string_view, ValidatorAddressList::kColumnCount> kColumnTitles = {
    "Result", "Address 1", "Address 2", "Postal Code", "City", "State", "Country"};

/// Accepts no record: the Groups view before the list has its groups.
class NoRecordSelector final : public ValidatorAddressSelector {
public:
    bool operator()(const ValidatorAddress&) const override { return false; }
};

}  // namespace

ValidatorAddressList::ValidatorAddressList() : text(std::make_unique<std::string>()) { CountryTable::Load(); }
ValidatorAddressList::~ValidatorAddressList() = default;

// A moved-from list is empty: no records, no view, no export, no text.
ValidatorAddressList::ValidatorAddressList(ValidatorAddressList&& other) noexcept { Swap(other); }

ValidatorAddressList& ValidatorAddressList::operator=(ValidatorAddressList&& other) noexcept {
    ValidatorAddressList taken(std::move(other));
    Swap(taken);
    return *this;
}

void ValidatorAddressList::Swap(ValidatorAddressList& other) noexcept {
    using std::swap;
    swap(addresses, other.addresses);
    swap(info, other.info);
    swap(visibleRows, other.visibleRows);
    swap(path, other.path);
    swap(text, other.text);
    swap(jobControl, other.jobControl);
    swap(jobControlText, other.jobControlText);
    swap(loadError, other.loadError);
    swap(fingerprint, other.fingerprint);
    swap(threads, other.threads);
    swap(fileChecked, other.fileChecked);
    swap(exportFromText, other.exportFromText);
    swap(hasExportText, other.hasExportText);
    swap(viewTextBuilt, other.viewTextBuilt);
    swap(viewText, other.viewText);
    swap(groups, other.groups);
    swap(nearMarked, other.nearMarked);
}

bool ValidatorAddressList::Load(const std::string& listPath, const ListLoadOptions& options, ValidatorView view) {
    // The list is loaded into a fresh object and swapped in at the end, so a cancelled load
    // leaves this one untouched.
    LoadProgress progress(options);
    ValidatorAddressList fresh;
    try {
        if (!fresh.LoadFile(listPath, options, progress)) return false;
        fresh.Show(view);
    } catch (const std::bad_alloc&) {
        // Loads nothing: the list is left as if the file were empty, with the reason.
        const std::uint64_t size = fresh.jobControl.byteCount;
        fresh = ValidatorAddressList();
        LoadProgress unobserved;
        ListLoadOptions empty;
        empty.threads = 1;
        fresh.LoadFile({}, empty, unobserved);
        fresh.path = listPath;
        fresh.loadError = "There is not enough memory to load the file of " + std::to_string(size) + " bytes";
    }
    *this = std::move(fresh);
    return true;
}

bool ValidatorAddressList::LoadFile(const std::string& listPath, const ListLoadOptions& options, LoadProgress& progress) {
    path = listPath;
    threads = options.threads;
    jobControl.format = options.format;
    if (!path.empty() && ReadListFile(path, *text, loadError, progress, threads) == ListReadResult::Cancelled) return false;
    fingerprint = ListFingerprint::Of(*text, LoadThreads(threads));
    // One read serves detection and parsing: both see exactly the same bytes.
    progress.Report(LoadPhase::Decoding, 0, 1);
    jobControl.DetectBytes(*text, threads);
    // The survey counted the records: a list of many short lines may need more memory for
    // them than its size lets the file reading see. Such a list loads as an empty file.
    const std::string tooLarge = RecordsTooLarge(jobControl.byteCount, jobControl.lineCount, options.memoryBytes);
    if (!tooLarge.empty()) {
        loadError = tooLarge;
        std::string().swap(*text);
        jobControl.DetectBytes(*text, threads);
    }
    if (!progress.Finish(LoadPhase::Decoding) || !progress.Finish(LoadPhase::Detecting)) return false;
    if (!jobControl.ParseText(*text, addresses, &progress, threads, jobControl.recordCuts)) return false;
    if (options.grouping != DuplicateGrouping::None) {
        groups = std::make_shared<const DuplicateGroups>(FindDuplicateGroups(addresses, threads));
        if (options.grouping == DuplicateGrouping::FindAndCount) MarkNearCopies(*groups);
    }
    jobControlText = jobControl.ToText();
    info = BuildInfoReport(jobControlText, addresses);
    // The first view comes from the bytes just read, as a fresh read would give them; a
    // ".job" list exports the lines of its ".txt" data file, which the load never read.
    fileChecked = !IsJobPath();
    return true;
}

void ValidatorAddressList::Show(ValidatorView view) {
    switch (view) {
        case ValidatorView::All: ApplyFilter(ValidatorAddressStatusSelector()); break;
        case ValidatorView::Bads: ApplyFilter(ValidatorAddressBadAddressSelector()); break;
        case ValidatorView::Duplicates: ApplyFilter(ValidatorAddressDuplicateSelector()); break;
        case ValidatorView::NeedValidate: ApplyFilter(ValidatorAddressStatusSelector({StatusCategory::NeedValidate})); break;
        case ValidatorView::Groups:
            if (groups) {
                ShowGroupMembers(*this, *groups);
            } else {
                ApplyFilter(NoRecordSelector());
            }
            break;
    }
}

void ValidatorAddressList::MarkNearDuplicates(const DuplicateGroups& found) {
    MarkNearCopies(found);
    info = BuildInfoReport(jobControlText, addresses);
}

void ValidatorAddressList::MarkNearCopies(const DuplicateGroups& found) {
    for (std::size_t record = 0; record < addresses.size(); ++record) {
        ValidatorAddress& address = addresses[record];
        if (found.match[record] == DuplicateMatch::Near &&
            ValidatorAddress::CategoryOf(address.GetStatus()) == StatusCategory::NeedValidate) {
            nearMarked.emplace_back(static_cast<std::uint32_t>(record), address.GetStatus());
            address.SetStatus(kStatusDuplicate);
        }
    }
}

void ValidatorAddressList::UnmarkNearDuplicates() {
    if (nearMarked.empty()) return;
    for (const auto& [record, status] : nearMarked) addresses[record].SetStatus(status);
    nearMarked.clear();
    info = BuildInfoReport(jobControlText, addresses);
}

void ValidatorAddressList::ApplyFilter(const ValidatorAddressSelector& selector) {
    visibleRows = Select(addresses, selector);
    // The previous view's export goes; the next one is built when it is asked for.
    std::string().swap(viewText);
    viewTextBuilt = false;
    exportFromText = false;
    hasExportText = false;
    if (path.empty()) return;
    const bool current = fileChecked || FileStillMatches();
    fileChecked = false;
    if (current) {
        // Same bytes as at load time, so a fresh detection would find the same format. The
        // export is empty exactly when the lines do not pair with the records, or when there
        // is neither a header row nor a visible row to write.
        exportFromText = true;
        hasExportText = jobControl.lineCount == addresses.size() + (jobControl.header ? 1 : 0) &&
                        (jobControl.header || !visibleRows.empty());
    } else {
        JobControl fresh;
        fresh.format = jobControl.format;
        viewText = fresh.BuildView(addresses, selector, path);
        viewTextBuilt = true;
        hasExportText = !viewText.empty();
    }
}

const std::string& ValidatorAddressList::GetViewText() const {
    if (!viewTextBuilt) {
        if (exportFromText) jobControl.ExportRows(*text, addresses, visibleRows, viewText);
        viewTextBuilt = true;
    }
    return viewText;
}

bool ValidatorAddressList::WriteViewText(const JobControl::ViewSink& sink) const {
    if (viewTextBuilt || !exportFromText) return GetViewText().empty() || sink(GetViewText());
    return jobControl.WriteRows(*text, addresses, visibleRows, sink, threads);
}

bool ValidatorAddressList::FileStillMatches() const {
    if (IsJobPath()) return false;
    ListFingerprint current;
    return ListFingerprint::OfFile(path, current) && current == fingerprint;
}

bool ValidatorAddressList::IsJobPath() const { return path == DirName(path, '/') + StemName(path, '/') + ".job"; }

const ValidatorAddress* ValidatorAddressList::RecordAt(std::size_t row) const {
    if (!hasExportText) return nullptr;
    const std::size_t index = visibleRows.empty() ? row : (row < visibleRows.size() ? visibleRows[row] : addresses.size());
    return index < addresses.size() ? &addresses[index] : nullptr;
}

std::string_view ValidatorAddressList::CellView(const ValidatorAddress& address, std::size_t column) {
    switch (column) {
        case 0: return ValidatorAddress::GridText(address.GetStatus());
        case 1: return address.GetAddress1();
        case 2: return address.GetAddress2();
        case 3: return address.GetPostalCode();
        case 4: return address.GetCity();
        case 5: return address.GetState();
        case 6: {
            // A recognised country is stored as its two-letter code; any other text stays as the
            // list gave it and normalises to nothing, so the column shows it empty.
            const std::string_view country = address.GetCountry();
            return country.size() == 2 ? country : std::string_view();
        }
        default: return {};
    }
}

std::string ValidatorAddressList::GetCellText(std::size_t row, std::size_t column) const {
    const ValidatorAddress* address = RecordAt(row);
    if (address == nullptr) return {};
    return std::string(CellView(*address, column));
}

std::optional<std::size_t> ValidatorAddressList::GetRecordIndex(std::size_t row) const {
    const ValidatorAddress* address = RecordAt(row);
    if (address == nullptr) return std::nullopt;
    return static_cast<std::size_t>(address - addresses.data());
}

std::string ValidatorAddressList::GetRowLabel(std::size_t row) const {
    const ValidatorAddress* address = RecordAt(row);
    if (address == nullptr) return {};
    return std::to_string(static_cast<std::size_t>(address - addresses.data()) + 1);
}

std::string_view ValidatorAddressList::GetColumnTitle(std::int64_t column) {
    if (column < 0 || column >= static_cast<std::int64_t>(kColumnTitles.size())) return "<unknown>";
    return kColumnTitles[static_cast<std::size_t>(column)];
}
