#pragma once

#include "engine/JobControl.h"
#include "engine/ListFingerprint.h"
#include "engine/ListLoadOptions.h"
#include "engine/ValidatorAddress.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DuplicateGroups;
class LoadProgress;
class ValidatorAddressSelector;

/// The views of a loaded list. Groups shows the records in duplicate groups of two or more
/// once the list has its groups (SetDuplicateGroups), and no record before.
enum class ValidatorView { All, Bads, Duplicates, NeedValidate, Groups };

/// The loaded address list as the grid shows it, without any toolkit: the records, the
/// file's path, the information report, the rows of the current view, the view's export
/// text, and the texts of cells and row labels. The grid's table adapts this object; the
/// command-line checker and the tests use it directly.
///
/// One thread at a time; a list may be loaded on one thread and then moved to another (the
/// records refer into a text that moves with the list, never into the list object itself).
class ValidatorAddressList {
public:
    static constexpr std::size_t kColumnCount = 7;

    ValidatorAddressList();
    /// The list moves with its records and text; `other` is left empty, as before a load.
    ValidatorAddressList(ValidatorAddressList&& other) noexcept;
    ValidatorAddressList& operator=(ValidatorAddressList&& other) noexcept;
    ValidatorAddressList(const ValidatorAddressList&) = delete;
    ValidatorAddressList& operator=(const ValidatorAddressList&) = delete;
    ~ValidatorAddressList();

    /// Loads the list file at `path`, replacing the current list, builds the information
    /// report and resets the view to `view`. A file that cannot be read loads as an empty
    /// file, with the reason in `GetLoadError`; so does a file too large for this machine
    /// (see ReadListFile), a list whose records would not fit its memory (see
    /// RecordsTooLarge) and a load that runs out of memory: no std::bad_alloc leaves here.
    ///
    /// Reports its phases through `options.progress` (on the calling thread, a few hundred
    /// calls at most; each phase's fractions rise and end at 1) and looks at
    /// `options.cancel` between chunks of work. Returns true when the load ran to its end;
    /// false when it was cancelled, and then this object is exactly as before the call.
    bool Load(const std::string& listPath, const ListLoadOptions& options = {}, ValidatorView view = ValidatorView::All);
    bool Load(const std::string& listPath, ValidatorView view) { return Load(listPath, ListLoadOptions(), view); }

    /// Makes the records that `selector` accepts the visible rows and checks whether the
    /// file on disk still holds the loaded bytes. Cheap for a list that did not change: the
    /// export text of the view is then built only when it is asked for.
    void ApplyFilter(const ValidatorAddressSelector& selector);
    void Show(ValidatorView view);
    /// Counts the near copies of `groups` (found in these records) that would go to
    /// validation as duplicates (status 316), and builds the information report again. The
    /// rows of the current view stay as they were until the next Show or ApplyFilter.
    void MarkNearDuplicates(const DuplicateGroups& groups);
    /// Gives the records that MarkNearDuplicates made duplicates their status before it back,
    /// and builds the information report again; does nothing when none was marked.
    void UnmarkNearDuplicates();
    /// True while MarkNearDuplicates has changed statuses that UnmarkNearDuplicates has not
    /// given back.
    bool HasNearDuplicatesMarked() const { return !nearMarked.empty(); }
    /// Keeps `found` (the duplicate groups of these records) for the Groups view and for
    /// whoever asks; they go with the list.
    void SetDuplicateGroups(std::shared_ptr<const DuplicateGroups> found) { groups = std::move(found); }
    /// The groups given by SetDuplicateGroups; null before.
    const DuplicateGroups* GetDuplicateGroups() const { return groups.get(); }
    void ShowAll() { Show(ValidatorView::All); }
    void ShowBads() { Show(ValidatorView::Bads); }
    void ShowDuplicates() { Show(ValidatorView::Duplicates); }
    void ShowNeedValidate() { Show(ValidatorView::NeedValidate); }

    /// True when the current view has an export text: a list is loaded and the file's lines
    /// still pair with its records. Without one every cell and row label is empty and there
    /// is nothing to save (the list file changed since it was loaded). Cheap.
    bool HasExportText() const { return hasExportText; }
    /// The export text of the current view: the file's lines of the visible rows, each with
    /// the status and result columns (empty when HasExportText is false). Built on the first
    /// call after a view change and kept until the next one.
    const std::string& GetViewText() const;
    /// Writes the export text of the current view to `sink` in pieces, without holding it in
    /// memory whole. False when the sink stopped it.
    bool WriteViewText(const JobControl::ViewSink& sink) const;

    /// True when the current view's export comes from the loaded text (the file still held the
    /// loaded bytes at the view change); false when it was read from the changed file then.
    bool ExportsFromLoadedText() const { return exportFromText; }
    /// True when the file at the list's path still holds the bytes it was loaded from (reads
    /// the file); always false for a ".job" list, whose export is read from its data file.
    bool FileStillMatches() const;

    /// True when the loaded file decodes to no text at all: it is empty, or holds nothing
    /// but a byte-order mark. Such a list has no addresses, yet it is not badly encoded.
    bool HasNoText() const { return !text || text->empty(); }

    const std::string& GetPath() const { return path; }
    /// The threads for work on this list, as the load was given them (ListLoadOptions::threads).
    unsigned GetThreads() const { return threads; }
    const std::string& GetInfo() const { return info; }
    /// The job control text of the last load ("no file loaded" before the first).
    const std::string& GetJobControlText() const { return jobControlText; }
    /// What detection found out about the last loaded file.
    const JobControl& GetJobControl() const { return jobControl; }
    /// Why the last loaded file could not be read; empty when it could.
    const std::string& GetLoadError() const { return loadError; }
    const std::vector<ValidatorAddress>& GetAddresses() const { return addresses; }
    /// The decoded text of the list that the records refer into, its lines as the views read
    /// them (the header row first when there is one; the lines above the list removed).
    std::string_view GetText() const { return *text; }
    /// Indices into the records of the rows of the current view, ascending.
    const std::vector<std::uint32_t>& GetVisibleRows() const { return visibleRows; }

    /// The number of rows of the current view.
    std::size_t GetRowCount() const { return visibleRows.size(); }
    /// The text of a cell of the current view: the status's grid text in column 0, then the
    /// address parts; empty without an export text, and for rows or columns out of range.
    std::string GetCellText(std::size_t row, std::size_t column) const;
    /// The row's record number in the whole list (1-based); empty without an export text.
    std::string GetRowLabel(std::size_t row) const;
    /// The index into the records of the record shown in `row`; none without an export text
    /// and for rows out of range.
    std::optional<std::size_t> GetRecordIndex(std::size_t row) const;
    /// What column `column` shows of `address`, as GetCellText gives it, without a copy; empty
    /// for columns out of range.
    static std::string_view CellView(const ValidatorAddress& address, std::size_t column);
    /// The title of a column; "<unknown>" outside 0-6.
    static std::string_view GetColumnTitle(std::int64_t column);

private:
    void Swap(ValidatorAddressList& other) noexcept;
    /// Reads, detects (what `format` does not give) and parses the file at `listPath` into
    /// this (fresh) object on `threadCount` threads (0: chosen by the list's length); an empty
    /// path loads nothing. False when cancelled.
    bool LoadFile(const std::string& listPath, const ListLoadOptions& options, LoadProgress& progress);
    /// MarkNearDuplicates without building the information report again.
    void MarkNearCopies(const DuplicateGroups& found);
    /// The record shown in `row`, or null.
    const ValidatorAddress* RecordAt(std::size_t row) const;
    /// True for a ".job" path, whose views come from the ".jcf" and ".txt" files beside it.
    bool IsJobPath() const;

    std::vector<ValidatorAddress> addresses;
    std::string info;
    std::vector<std::uint32_t> visibleRows;
    std::string path;
    // The decoded text the records refer into; held by pointer so that it never moves.
    std::unique_ptr<std::string> text;
    JobControl jobControl;
    std::string jobControlText = "no file loaded";
    std::string loadError;
    ListFingerprint fingerprint;
    // Threads for the work on this list (ListLoadOptions::threads).
    unsigned threads = 0;
    // Set by Load for its own first view: the text was read a moment ago.
    bool fileChecked = false;
    // The view's export comes from the loaded text (built on demand into viewText); when the
    // file changed since loading, it was built from the file at the view change.
    bool exportFromText = false;
    bool hasExportText = false;
    mutable bool viewTextBuilt = false;
    mutable std::string viewText;
    std::shared_ptr<const DuplicateGroups> groups;
    /// The records MarkNearDuplicates made duplicates, each with its status before.
    std::vector<std::pair<std::uint32_t, std::int32_t>> nearMarked;
};
