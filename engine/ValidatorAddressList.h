#pragma once

#include "engine/JobControl.h"
#include "engine/ListFingerprint.h"
#include "engine/ListLoadOptions.h"
#include "engine/ValidatorAddress.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ValidatorAddressSelector;

/// The four views of a loaded list.
enum class ValidatorView { All, Bads, Duplicates, NeedValidate };

/// The loaded address list as the grid shows it, without any toolkit: the records, the
/// file's path, the information report, the rows of the current view, the view's export
/// text, and the texts of cells and row labels. The grid's table adapts this object; the
/// command-line checker and the tests use it directly. One thread at a time.
class ValidatorAddressList {
public:
    static constexpr std::size_t kColumnCount = 7;

    ValidatorAddressList();

    /// Loads the list file at `path`, replacing the current list, builds the information
    /// report and resets the view to `view` (all addresses unless said otherwise). A file
    /// that cannot be read loads as an empty file; `GetLoadError` then holds the reason. So
    /// does a file too large for this machine (see ReadListFile) and a load that runs out of
    /// memory: no std::bad_alloc leaves here.
    void Load(const std::string& path, ValidatorView view = ValidatorView::All);
    /// Load with the format that `options` gives.
    void Load(const std::string& path, const ListLoadOptions& options, ValidatorView view = ValidatorView::All);

    /// Makes the records that `selector` accepts the visible rows and rebuilds the export
    /// text of the view from the file on disk.
    void ApplyFilter(const ValidatorAddressSelector& selector);
    void Show(ValidatorView view);
    void ShowAll() { Show(ValidatorView::All); }
    void ShowBads() { Show(ValidatorView::Bads); }
    void ShowDuplicates() { Show(ValidatorView::Duplicates); }
    void ShowNeedValidate() { Show(ValidatorView::NeedValidate); }

    const std::string& GetPath() const { return path; }
    const std::string& GetInfo() const { return info; }
    const std::string& GetViewText() const { return viewText; }
    /// The job control text of the last load ("no file loaded" before the first).
    const std::string& GetJobControlText() const { return jobControlText; }
    /// What detection found out about the last loaded file.
    const JobControl& GetJobControl() const { return jobControl; }
    /// Why the last loaded file could not be read; empty when it could.
    const std::string& GetLoadError() const { return loadError; }
    const std::vector<ValidatorAddress>& GetAddresses() const { return addresses; }
    /// Indices into the records of the rows of the current view, ascending.
    const std::vector<std::uint32_t>& GetVisibleRows() const { return visibleRows; }

    /// The number of rows of the current view.
    std::size_t GetRowCount() const { return visibleRows.size(); }
    /// The text of a cell of the current view: the status's grid text in column 0, then the
    /// address parts; empty without an export text, and for rows or columns out of range.
    std::string GetCellText(std::size_t row, std::size_t column) const;
    /// The row's record number in the whole list (1-based); empty without an export text.
    std::string GetRowLabel(std::size_t row) const;
    /// The title of a column; "<unknown>" outside 0-6.
    static std::string_view GetColumnTitle(std::int64_t column);

private:
    /// Load without the guard against running out of memory; an empty path loads nothing.
    void LoadFile(const std::string& path, const ListFormat& format, ValidatorView view);
    /// The record shown in `row`, or null.
    const ValidatorAddress* RecordAt(std::size_t row) const;
    /// True when the file at `path` still holds the bytes it was loaded from, so the view
    /// can be exported from the loaded text instead of a fresh read.
    bool FileStillMatches() const;
    /// True for a ".job" path, whose views come from the ".jcf" and ".txt" files beside it.
    bool IsJobPath() const;

    std::vector<ValidatorAddress> addresses;
    std::string info;
    std::vector<std::uint32_t> visibleRows;
    std::string path;
    std::string viewText;
    // The decoded text the records refer into; held by pointer so that it never moves.
    std::unique_ptr<std::string> text;
    JobControl jobControl;
    std::string jobControlText = "no file loaded";
    std::string loadError;
    ListFingerprint fingerprint;
    // Set by Load for its own first view: the text was read a moment ago.
    bool fileChecked = false;
};
