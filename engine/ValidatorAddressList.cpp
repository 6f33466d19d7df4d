#include "engine/ValidatorAddressList.h"

#include "engine/CountryTable.h"
#include "engine/ValidatorAddressSelector.h"
#include "engine/ValidatorInfoReport.h"
#include "framework/os/FWPath.h"

#include <new>

namespace {

constexpr std::array<std::string_view, ValidatorAddressList::kColumnCount> kColumnTitles = {
    "Result", "Address 1", "Address 2", "Postal Code", "City", "State", "Country"};

}  // namespace

ValidatorAddressList::ValidatorAddressList() : text(std::make_unique<std::string>()) { CountryTable::Load(); }

void ValidatorAddressList::Load(const std::string& listPath, ValidatorView view) { Load(listPath, ListLoadOptions(), view); }

void ValidatorAddressList::Load(const std::string& listPath, const ListLoadOptions& options, ValidatorView view) {
    try {
        LoadFile(listPath, options.format, view);
    } catch (const std::bad_alloc&) {
        // Loads nothing: the list is left as if the file were empty, with the reason.
        const std::uint64_t size = jobControl.byteCount;
        LoadFile({}, {}, view);
        path = listPath;
        loadError = "There is not enough memory to load the file of " + std::to_string(size) + " bytes";
    }
}

void ValidatorAddressList::LoadFile(const std::string& listPath, const ListFormat& format, ValidatorView view) {
    path = listPath;
    info.clear();
    // A new list starts with fresh export storage; view switches within one list reuse it.
    std::string().swap(viewText);
    visibleRows.clear();
    // The records refer into the old text: drop them before the text goes.
    std::vector<ValidatorAddress>().swap(addresses);
    jobControl = JobControl();
    jobControl.format = format;
    std::string().swap(*text);
    *text = path.empty() ? std::string() : JobControl::ReadFileBytes(path, &loadError);
    fingerprint = ListFingerprint::Of(*text);
    // One read serves detection and parsing: both see exactly the same bytes.
    jobControl.DetectBytes(*text);
    jobControl.ParseText(*text, addresses);
    jobControlText = jobControl.ToText();
    info = BuildInfoReport(jobControlText, addresses);
    // The first view comes from the bytes just read, as a fresh read would give them; a
    // ".job" list exports the lines of its ".txt" data file, which the load never read.
    fileChecked = !IsJobPath();
    Show(view);
}

void ValidatorAddressList::Show(ValidatorView view) {
    switch (view) {
        case ValidatorView::All: ApplyFilter(ValidatorAddressStatusSelector()); break;
        case ValidatorView::Bads: ApplyFilter(ValidatorAddressBadAddressSelector()); break;
        case ValidatorView::Duplicates: ApplyFilter(ValidatorAddressDuplicateSelector()); break;
        case ValidatorView::NeedValidate: ApplyFilter(ValidatorAddressStatusSelector({StatusCategory::NeedValidate})); break;
    }
}

void ValidatorAddressList::ApplyFilter(const ValidatorAddressSelector& selector) {
    visibleRows = Select(addresses, selector);
    // The old export's storage is reused: after the first view no new memory is touched.
    viewText.clear();
    if (path.empty()) return;
    const bool current = fileChecked || FileStillMatches();
    fileChecked = false;
    if (current) {
        // Same bytes as at load time, so a fresh detection would find the same format.
        jobControl.ExportView(*text, addresses, selector, viewText);
    } else {
        JobControl fresh;
        fresh.format = jobControl.format;
        viewText = fresh.BuildView(addresses, selector, path);
    }
}

bool ValidatorAddressList::FileStillMatches() const {
    if (IsJobPath()) return false;
    ListFingerprint current;
    return ListFingerprint::OfFile(path, current) && current == fingerprint;
}

bool ValidatorAddressList::IsJobPath() const { return path == DirName(path, '/') + StemName(path, '/') + ".job"; }

const ValidatorAddress* ValidatorAddressList::RecordAt(std::size_t row) const {
    if (viewText.empty()) return nullptr;
    const std::size_t index = visibleRows.empty() ? row : (row < visibleRows.size() ? visibleRows[row] : addresses.size());
    return index < addresses.size() ? &addresses[index] : nullptr;
}

std::string ValidatorAddressList::GetCellText(std::size_t row, std::size_t column) const {
    const ValidatorAddress* address = RecordAt(row);
    if (address == nullptr) return {};
    switch (column) {
        case 0: return std::string(ValidatorAddress::GridText(address->GetStatus()));
        case 1: return std::string(address->GetAddress1());
        case 2: return std::string(address->GetAddress2());
        case 3: return std::string(address->GetPostalCode());
        case 4: return std::string(address->GetCity());
        case 5: return std::string(address->GetState());
        case 6: return NormalizeCountry(address->GetCountry());
        default: return {};
    }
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
