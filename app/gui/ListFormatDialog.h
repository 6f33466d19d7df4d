#pragma once

#include "engine/ColumnRoles.h"
#include "engine/ListLoadOptions.h"
#include "engine/ListPreview.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxCommandEvent;
class wxGrid;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class wxTimerEvent;
class FormatDetectionJob;

/// The modal "Check List With Format" dialog: shows what detection finds in a list (encoding,
/// separator, header row and the role of each column) for the user to correct, with the
/// first records as the grid will show them. A change of encoding, separator or header row
/// detects the roles again with those parts given; a change of a column's role keeps the rest.
/// Detection reads the whole list, which takes seconds on a large one: after a change it runs
/// on a worker thread while the dialog says so and keeps OK disabled, and only the findings of
/// the newest choices are shown.
/// Each column has one role at most and each role one column: choosing a role for a column
/// takes it from the column that had it.
///
/// Every choice can be made through the small public methods below as well as through the
/// controls, so that tests drive the dialog without showing it.
class ListFormatDialog final : public wxDialog {
public:
    /// The role choice that marks a column without a role; the roles before it are those of
    /// JobControl::ColumnRole.
    static constexpr std::size_t kNotUsed = kAllRoleCount;

    /// Reads the list at `listPath` and detects its format from what `start` gives (extended
    /// detection always on). A file that cannot be read shows as an empty list.
    ListFormatDialog(wxWindow* parent, const std::string& listPath, const ListFormat& start = {});
    /// Lets a detection that still runs finish on its own.
    ~ListFormatDialog() override;

    /// Shows the dialog; the chosen format on OK (every part given), nothing on Cancel.
    std::optional<ListFormat> Choose();

    /// The format as chosen now: every part given, extended detection on (so that title lines
    /// above the list are still skipped).
    const ListFormat& GetFormat() const { return findings.format; }
    /// Why each part of the format was found, from the last detection.
    const ListFormatReport& GetReport() const { return findings.report; }
    /// The names of the list's fields, one per role choice.
    const std::vector<std::string>& GetColumnNames() const { return findings.columnNames; }

    /// True from a change of encoding, separator or header row until its findings show.
    bool IsDetecting() const { return detecting; }

    /// Choices as the user makes them; each updates its control and, once detection is done
    /// for an encoding, separator or header row, the findings and the preview.
    void SetEncoding(const std::string& name);
    /// '\0' for no separator.
    void SetSeparator(char separator);
    void SetHeader(bool header);
    /// The role (a JobControl::ColumnRole, or kNotUsed) of the list's field `field`.
    void SetColumnRole(std::size_t field, std::size_t role);
    /// The role shown for the field `field`; kNotUsed beyond the fields.
    std::size_t GetColumnRole(std::size_t field) const;

    /// What the preview shows: its rows, a row's label (the record number) and a cell's text.
    std::size_t GetPreviewRowCount() const;
    std::string GetPreviewLabel(std::size_t row) const;
    std::string GetPreviewText(std::size_t row, std::size_t column) const;

private:
    void BuildControls();
    /// Asks for a detection of the format with the encoding, separator and header row `given`
    /// holds; its findings show when it is done (the encoding's name too unless the user is
    /// typing one). A request made while an older one runs supersedes it.
    void Detect(const ListFormat& given, bool showEncoding = true);
    /// Starts the worker on the newest request.
    void StartDetection();
    /// One look at the worker: shows the findings of the newest request once they are in, and
    /// starts that request when the worker answered an older one.
    void OnDetectionPoll(wxTimerEvent& event);
    /// Shows whether detection is running: the busy text, OK and the role choices.
    void ShowDetecting();
    /// Selects the separator choice of `chosen` ('\0': none; "Other" for any other character).
    void SelectSeparator(char chosen);
    /// The controls' encoding, separator and header row as a format to detect the rest with.
    ListFormat GivenParts() const;
    /// Puts the findings into the controls (roles rebuilt for the fields found).
    void ShowFindings(bool showEncoding);
    void ShowRoles();
    void UpdatePreview();

    void OnEncodingChosen(wxCommandEvent& event);
    void OnEncodingTyped(wxCommandEvent& event);
    void OnSeparatorChosen(wxCommandEvent& event);
    void OnOtherSeparatorTyped(wxCommandEvent& event);
    void OnHeaderToggled(wxCommandEvent& event);
    void OnRoleChosen(std::size_t field, std::size_t role);

    std::shared_ptr<const std::string> bytes;
    ListFormatFindings findings;
    /// The running or finished detection not yet looked at; null when none.
    std::unique_ptr<FormatDetectionJob> detection;
    wxTimer detectionPoll;
    /// Counts the requests for detection; the findings of an older one are dropped.
    std::uint64_t generation = 0;
    /// The parts of the newest request, and whether its findings show the encoding's name.
    ListFormat requested;
    bool requestShowsEncoding = true;
    bool detecting = false;

    wxComboBox* encoding = nullptr;
    wxChoice* separator = nullptr;
    wxTextCtrl* otherSeparator = nullptr;
    wxCheckBox* header = nullptr;
    wxScrolledWindow* rolesPanel = nullptr;
    std::vector<wxChoice*> roles;
    wxStaticText* summary = nullptr;
    wxStaticText* busy = nullptr;
    wxGrid* preview = nullptr;
};
