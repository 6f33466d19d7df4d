/*
 * Lets the user choose how a list file is read (encoding, separator, header row and the role of
 * each field) and shows the first records as they would load. The file's bytes are read once into
 * a shared string, and the first detection runs in the constructor. Each later change of encoding,
 * separator or header asks for a new detection on a FormatDetectionJob worker that a timer polls.
 * Requests carry a rising generation, so only findings for the latest choices reach the controls;
 * older ones are dropped and the newest request starts in their place. Role changes edit the
 * findings' format directly and only refresh the preview.
 */
#include "app/gui/ListFormatDialog.h"

#include "app/gui/EncodingChoices.h"
#include "app/gui/FormatDetectionJob.h"
#include "engine/JobControl.h"
#include "engine/ListEncoding.h"
#include "engine/ValidatorAddressList.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

namespace {

/// False for the characters that cannot separate fields, as corvanel-check refuses them too: a
/// quote opens a quoted field, and line breaks end records.
bool CanSeparateFields(char candidate) { return candidate != '"' && candidate != '\n' && candidate != '\r'; }

// Outer margin and the space between neighbouring controls, given to the sizers as they stand.
constexpr int kBorder = 12;
constexpr int kGap = 8;
/// The dialog's size where the display has room for it; a smaller display gets most of itself.
const wxSize kDialogSize(960, 680);
constexpr double kMostOfDisplay = 0.92;
/// The widest a preview column grows to fit its texts.
constexpr int kWidestPreviewColumn = 220;
constexpr int kRoleChoiceWidth = 128;

/// The separator choices in the order of the list; "Other" takes the character typed beside it.
struct SeparatorChoice {
    const char* label;
    // The character the choice stands for; '\0' both for Other, which reads the text box instead,
    // and for None.
    char separator;
};
// Indices into this array are the wxChoice selections, so its order must agree with
// kOtherSeparator and kNoSeparator below.
constexpr std::array<SeparatorChoice, 6> kSeparators = {{
    {"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}, {"Vertical bar |", '|'}, {"Other:", '\0'}, {"None", '\0'}}};
constexpr int kOtherSeparator = 4;
constexpr int kNoSeparator = 5;

/// The separator choice of `separator` among the named ones; kOtherSeparator for any other
/// character, kNoSeparator for none.
int SeparatorChoiceOf(char separator) {
    // Checked first: '\0' matches none of the four named entries and would otherwise land on
    // Other.
    if (separator == '\0') return kNoSeparator;
    // The search covers only the four named entries, ending where Other begins.
    const auto* const named = kSeparators.begin() + kOtherSeparator;
    const auto* const known = std::find_if(kSeparators.begin(), named,
                                           [separator](const SeparatorChoice& choice) { return choice.separator == separator; });
    // A miss returns the end of that range, which is Other's index: ';' gives 1, '#' gives 4.
    return static_cast<int>(known - kSeparators.begin());
}

/// How often the dialog looks whether a detection on the worker has finished.
constexpr int kDetectionPollMilliseconds = 20;

/// The role names of the column choices, in the order of JobControl::ColumnRole, then "Not used".
constexpr std::array<const char*, kAllRoleCount + 1> kRoleLabels = {
    "Address 1", "Address 2",    "Postal Code",         "City",  "State", "Country",
    "Locale",    "House Number", "House Number Suffix", "Floor", "Unit",  "Not used"};

// The part after the last slash, or the whole path when it has none: "/data/list.csv" gives
// "list.csv".
wxString BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return ToWx(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

ListFormatDialog::ListFormatDialog(wxWindow* parent, const std::string& listPath, const ListFormat& start)
    : wxDialog(parent, wxID_ANY, "Check List With Format - " + BaseName(listPath), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "Check List With Format"),
      bytes(std::make_shared<const std::string>(JobControl::ReadFileBytes(listPath))) {
    // The controls must exist before the first findings are written into them.
    BuildControls();
    // The first findings are there when the dialog opens, as the list's bytes are.
    ListFormat given = start;
    // Extended detection is forced on for every request, the first included.
    given.extendedDetection = true;
    findings = DetectListFormat(*bytes, given);
    // Set again on the findings, so the format previewed and returned keeps it whatever the
    // detector puts there.
    findings.format.extendedDetection = true;
    // True: the detected encoding is written into the combo box.
    ShowFindings(true);
    // The timer runs only between StartDetection and the poll that takes current findings.
    detectionPoll.Bind(wxEVT_TIMER, &ListFormatDialog::OnDetectionPoll, this);

    Layout();
    wxSize size = FromDIP(kDialogSize);
    // Measured on the parent's display, or on the dialog's own when it has no parent.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(parent != nullptr ? parent : this)).GetClientArea();
    // Capped at 92% of the usable area: a client area 728 pixels high caps the height at 669,
    // below the 680 asked for.
    size.SetWidth(std::min(size.GetWidth(), static_cast<int>(area.GetWidth() * kMostOfDisplay)));
    size.SetHeight(std::min(size.GetHeight(), static_cast<int>(area.GetHeight() * kMostOfDisplay)));
    SetSize(size);
    CentreOnParent(wxBOTH);
}

void ListFormatDialog::BuildControls() {
    auto* layout = new wxBoxSizer(wxVERTICAL);
    SetSizer(layout);

    // Encoding, separator and header row on one line.
    auto* parts = new wxBoxSizer(wxHORIZONTAL);
    layout->Add(parts, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kBorder);
    parts->Add(new wxStaticText(this, wxID_ANY, "Encoding:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGap);
    wxArrayString encodings;
    for (const std::string& name : EncodingChoices()) encodings.Add(ToWx(name));
    // A combo box, so names outside the list can be typed; OnEncodingTyped detects once the text
    // names an encoding.
    encoding = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(220, -1)), encodings,
                              wxCB_DROPDOWN, wxDefaultValidator, "encoding");
    encoding->AutoComplete(encodings);
    encoding->SetToolTip("Type to find an encoding; the list offers the common ones first.");
    parts->Add(encoding, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 2 * kBorder);

    parts->Add(new wxStaticText(this, wxID_ANY, "Separator:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGap);
    wxArrayString separators;
    for (const SeparatorChoice& choice : kSeparators) separators.Add(choice.label);
    separator = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, separators, 0, wxDefaultValidator,
                             "separator");
    parts->Add(separator, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGap);
    otherSeparator = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(36, -1)), 0,
                                    wxDefaultValidator, "otherSeparator");
    // Limits typing to one character; the one-byte checks in GivenParts and OnOtherSeparatorTyped
    // still apply to what the box holds.
    otherSeparator->SetMaxLength(1);
    parts->Add(otherSeparator, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 2 * kBorder);

    header = new wxCheckBox(this, wxID_ANY, "First line is a header row", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "header");
    parts->Add(header, 0, wxALIGN_CENTRE_VERTICAL);

    // The role of each field, side by side, scrolled sideways when the list has many.
    layout->Add(new wxStaticText(this, wxID_ANY, "Role of each column:"), 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    // Scrolls sideways only: the vertical rate of 0 keeps the names and choices in place.
    rolesPanel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL, "roles");
    rolesPanel->SetScrollRate(FromDIP(10), 0);
    layout->AddSpacer(kBorder / 2);
    layout->Add(rolesPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    layout->Add(new wxStaticText(this, wxID_ANY,
                                 "Preview: the first " + std::to_string(kPreviewRowCount) +
                                     " records as the list will show them"),
                0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    preview = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN, "preview");
    // One column per list column, not per field of the file, since the preview shows records as
    // the list will hold them.
    preview->CreateGrid(0, static_cast<int>(ValidatorAddressList::kColumnCount));
    preview->EnableEditing(false);
    preview->DisableDragRowSize();
    preview->SetRowLabelSize(FromDIP(56));
    for (std::size_t column = 0; column < ValidatorAddressList::kColumnCount; ++column)
        preview->SetColLabelValue(static_cast<int>(column),
                                  ToWx(ValidatorAddressList::GetColumnTitle(static_cast<std::int64_t>(column))));
    layout->AddSpacer(kBorder / 2);
    layout->Add(preview, 1, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    auto* state = new wxBoxSizer(wxHORIZONTAL);
    layout->Add(state, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kBorder);
    // Ellipsized so a long summary is cut at the end rather than widening the row; the full
    // findings go in its tooltip.
    summary = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END,
                               "summary");
    state->Add(summary, 1, wxALIGN_CENTRE_VERTICAL);
    busy = new wxStaticText(this, wxID_ANY, "Detecting the format...", wxDefaultPosition, wxDefaultSize, 0, "busy");
    // Hidden until a detection runs; ShowDetecting shows and hides it.
    busy->Hide();
    state->Add(busy, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGap);

    // ShowDetecting finds the OK button by wxID_OK to turn it off while detecting.
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);

    // The setters below call Detect themselves, since their updates of these controls raise none
    // of these events.
    encoding->Bind(wxEVT_COMBOBOX, &ListFormatDialog::OnEncodingChosen, this);
    encoding->Bind(wxEVT_TEXT, &ListFormatDialog::OnEncodingTyped, this);
    separator->Bind(wxEVT_CHOICE, &ListFormatDialog::OnSeparatorChosen, this);
    otherSeparator->Bind(wxEVT_TEXT, &ListFormatDialog::OnOtherSeparatorTyped, this);
    header->Bind(wxEVT_CHECKBOX, &ListFormatDialog::OnHeaderToggled, this);
}

std::optional<ListFormat> ListFormatDialog::Choose() {
    // Cancel or closing gives nullopt; OK is turned off while a detection runs, so it only closes
    // the dialog on findings for the shown choices.
    if (ShowModal() != wxID_OK) return std::nullopt;
    return GetFormat();
}

ListFormatDialog::~ListFormatDialog() {
    // Stopped first so no poll reaches a dialog being destroyed.
    detectionPoll.Stop();
    // The job holds the bytes itself: a detection that still runs ends on its own and goes.
    if (detection && !detection->IsFinished()) detection.release()->Detach();
}

void ListFormatDialog::Detect(const ListFormat& given, bool showEncoding) {
    // Each request gets a new generation; only findings from a job of the current one are shown.
    ++generation;
    requested = given;
    requestShowsEncoding = showEncoding;
    // The busy state is switched on once for a run of requests, not once per request.
    if (!detecting) {
        detecting = true;
        ShowDetecting();
    }
    // A running detection is let finish; its findings are dropped and this request follows.
    if (!detection) StartDetection();
}

void ListFormatDialog::StartDetection() {
    // Always runs the latest requested parts with the current generation, for a fresh request and
    // for a follow-up after stale findings alike.
    detection = std::make_unique<FormatDetectionJob>(bytes, requested, generation);
    detection->Start();
    // The timer keeps running when a stale job is replaced.
    if (!detectionPoll.IsRunning()) detectionPoll.Start(kDetectionPollMilliseconds);
}

void ListFormatDialog::OnDetectionPoll(wxTimerEvent&) {
    // The toolkit calls timers outside event handling: failures meet the event loop's handling.
    RunGuarded([this] {
        if (!detection || !detection->IsFinished()) return;
        // Wait joins the finished thread before its findings are read, as TakeFindings requires.
        detection->Wait();
        // Moved out so detection is empty and StartDetection may make the next job; the old one is
        // deleted when this scope ends.
        const std::unique_ptr<FormatDetectionJob> done = std::move(detection);
        // Stale: a request came while it ran. Example: the job of generation 3 finishes after two
        // more changes raised the count to 5; its findings are dropped and one job for generation
        // 5 starts with the last requested parts.
        if (done->GetGeneration() != generation) {
            StartDetection();
            return;
        }
        // Current findings end polling until the next request.
        detectionPoll.Stop();
        findings = done->TakeFindings();
        findings.format.extendedDetection = true;
        detecting = false;
        ShowDetecting();
        // The encoding is written back unless the request came from typing.
        ShowFindings(requestShowsEncoding);
    });
}

void ListFormatDialog::ShowDetecting() {
    busy->Show(detecting);
    // OK is off while detecting so it cannot close the dialog on findings that lag behind the
    // choices.
    if (wxWindow* ok = FindWindow(wxID_OK)) ok->Enable(!detecting);
    // The roles shown are those of the choices before: they change with the findings.
    rolesPanel->Enable(!detecting);
    Layout();
}

void ListFormatDialog::SelectSeparator(char chosen) {
    const int choice = SeparatorChoiceOf(chosen);
    separator->SetSelection(choice);
    // ChangeValue fills the box without an OnOtherSeparatorTyped detection; the box is editable
    // only while Other is selected.
    if (choice == kOtherSeparator) otherSeparator->ChangeValue(wxString(1, chosen));
    otherSeparator->Enable(choice == kOtherSeparator);
}

ListFormat ListFormatDialog::GivenParts() const {
    // Built from the controls alone; the role columns are left at their default, so each detection
    // finds them afresh.
    ListFormat given;
    given.extendedDetection = true;
    const std::string name = FromWx(encoding->GetValue());
    // An empty box leaves the encoding unset rather than naming an empty one.
    if (!name.empty()) given.encoding = name;
    const int chosen = separator->GetSelection();
    // Other with no usable character leaves the separator unset.
    if (chosen == kOtherSeparator) {
        const std::string other = FromWx(otherSeparator->GetValue());
        // One byte only: a separator is a single character of the decoded text's ASCII range.
        if (other.size() == 1 && CanSeparateFields(other[0])) given.separator = other[0];
    } else if (chosen != wxNOT_FOUND) {
        // None gives '\0' here, an explicit absence of separator, unlike the unset Other case.
        given.separator = kSeparators[static_cast<std::size_t>(chosen)].separator;
    }
    given.header = header->GetValue();
    return given;
}

void ListFormatDialog::ShowFindings(bool showEncoding) {
    const ListFormat& format = findings.format;
    // ChangeValue and SetValue send no events: showing findings is no choice of the user's.
    if (showEncoding && format.encoding && FromWx(encoding->GetValue()) != *format.encoding) encoding->ChangeValue(ToWx(*format.encoding));
    SelectSeparator(format.separator.value_or('\0'));
    header->SetValue(format.header.value_or(false));
    ShowRoles();

    // Example: 3 fields and 2 skipped lines give "3 columns; the first 2 lines are above the list
    // and skipped."
    std::string text = std::to_string(findings.columnNames.size()) +
                       (findings.columnNames.size() == 1 ? " column" : " columns");
    if (findings.report.skippedLines > 0)
        text += "; the first " + std::to_string(findings.report.skippedLines) + " lines are above the list and skipped";
    summary->SetLabel(ToWx(text + "."));
    std::string why;
    // The tooltip lists each finding as "item: value (why)", one per line.
    for (const FormatFinding& finding : findings.report.findings)
        why += finding.item + ": " + finding.value + " (" + finding.why + ")\n";
    summary->SetToolTip(ToWx(why));
    UpdatePreview();
}

void ListFormatDialog::ShowRoles() {
    // Rebuilt from scratch, since the number of fields changes with the findings.
    rolesPanel->DestroyChildren();
    roles.clear();
    const std::size_t count = findings.columnNames.size();
    // Two rows with one column per field (at least one); the sizer fills row by row, so all names
    // go in before all choices.
    auto* grid = new wxFlexGridSizer(2, static_cast<int>(std::max<std::size_t>(count, 1)), kGap / 2, kGap);
    wxArrayString labels;
    for (const char* label : kRoleLabels) labels.Add(label);
    const int width = FromDIP(kRoleChoiceWidth);
    for (std::size_t field = 0; field < count; ++field) {
        // Names share the choices' width and are cut at the end; the tooltip keeps the whole name.
        auto* name = new wxStaticText(rolesPanel, wxID_ANY, ToWx(findings.columnNames[field]), wxDefaultPosition,
                                      wxSize(width, -1), wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
        name->SetToolTip(ToWx(findings.columnNames[field]));
        grid->Add(name, 0, wxALIGN_BOTTOM);
    }
    for (std::size_t field = 0; field < count; ++field) {
        auto* choice = new wxChoice(rolesPanel, wxID_ANY, wxDefaultPosition, wxSize(width, -1), labels, 0,
                                    wxDefaultValidator, "role" + std::to_string(field + 1));
        choice->Bind(wxEVT_CHOICE, [this, field](wxCommandEvent& event) {
            // No selection, which is negative, is read as role 0.
            OnRoleChosen(field, static_cast<std::size_t>(std::max(event.GetSelection(), 0)));
        });
        roles.push_back(choice);
        grid->Add(choice);
    }
    // Selections are set once all choices exist, from the findings' columns.
    for (std::size_t field = 0; field < count; ++field) roles[field]->SetSelection(static_cast<int>(GetColumnRole(field)));
    rolesPanel->SetSizer(grid);
    rolesPanel->FitInside();
    // Room for the names, the choices and the scroll bar below them.
    const int height = grid->GetMinSize().GetHeight() + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, rolesPanel) + kGap;
    // The panel is added with proportion 0, so this minimum is the height it gets.
    rolesPanel->SetMinSize(wxSize(-1, height));
    Layout();
}

void ListFormatDialog::UpdatePreview() {
    // Read from the bytes with the current format, so role changes show without a new detection.
    const std::vector<ListPreviewRow> rows = PreviewListRows(*bytes, findings.format);
    const int shown = preview->GetNumberRows();
    const int wanted = static_cast<int>(rows.size());
    // Rows are trimmed or added to match the number of records returned.
    if (shown > wanted) preview->DeleteRows(wanted, shown - wanted);
    if (shown < wanted) preview->AppendRows(wanted - shown);
    for (int row = 0; row < wanted; ++row) {
        const ListPreviewRow& record = rows[static_cast<std::size_t>(row)];
        preview->SetRowLabelValue(row, ToWx(record.label));
        for (std::size_t column = 0; column < record.cells.size(); ++column)
            preview->SetCellValue(row, static_cast<int>(column), ToWx(record.cells[column]));
    }
    // Columns fit their texts but stop at 220 pixels scaled for the display.
    const int widest = FromDIP(kWidestPreviewColumn);
    for (int column = 0; column < preview->GetNumberCols(); ++column) {
        preview->AutoSizeColumn(column, false);
        if (preview->GetColSize(column) > widest) preview->SetColSize(column, widest);
    }
    preview->ForceRefresh();
}

void ListFormatDialog::SetEncoding(const std::string& name) {
    // ChangeValue raises no event, so the detection is asked for here, as choosing from the list
    // would.
    encoding->ChangeValue(ToWx(name));
    Detect(GivenParts());
}

void ListFormatDialog::SetSeparator(char chosen) {
    // Same path as a user's separator choice, without the wait for an empty Other box.
    SelectSeparator(chosen);
    Detect(GivenParts());
}

void ListFormatDialog::SetHeader(bool isHeader) {
    // SetValue raises no event, so the detection is asked for here.
    header->SetValue(isHeader);
    Detect(GivenParts());
}

void ListFormatDialog::SetColumnRole(std::size_t field, std::size_t role) {
    // Out-of-range fields or roles are ignored.
    if (field >= roles.size() || role > kNotUsed) return;
    roles[field]->SetSelection(static_cast<int>(role));
    // Goes through the same path as a user's choice.
    OnRoleChosen(field, role);
}

std::size_t ListFormatDialog::GetColumnRole(std::size_t field) const {
    // columns is indexed by role and holds a field index; unset or negative entries point at no
    // field.
    const auto& columns = findings.format.columns;
    for (std::size_t role = 0; role < columns.size(); ++role)
        if (columns[role] && *columns[role] >= 0 && static_cast<std::size_t>(*columns[role]) == field) return role;
    // A field no role points to shows Not used.
    return kNotUsed;
}

std::size_t ListFormatDialog::GetPreviewRowCount() const { return static_cast<std::size_t>(preview->GetNumberRows()); }

std::string ListFormatDialog::GetPreviewLabel(std::size_t row) const {
    return FromWx(preview->GetRowLabelValue(static_cast<int>(row)));
}

std::string ListFormatDialog::GetPreviewText(std::size_t row, std::size_t column) const {
    return FromWx(preview->GetCellValue(static_cast<int>(row), static_cast<int>(column)));
}

void ListFormatDialog::OnEncodingChosen(wxCommandEvent& event) {
    // While a detection runs, the findings shown are not those of the choices: always ask.
    const std::string name = FromWx(event.GetString());
    // Skips a detection only when idle and the chosen name equals the one found.
    if (detecting || !findings.format.encoding || name != *findings.format.encoding) Detect(GivenParts());
}

void ListFormatDialog::OnEncodingTyped(wxCommandEvent& event) {
    // Half a name detects nothing; a whole one detects at once, without replacing what is typed.
    const std::string name = FromWx(event.GetString());
    // Skips the name already found, unless a detection runs whose findings may still change it.
    if (!detecting && findings.format.encoding && name == *findings.format.encoding) return;
    if (!ListEncodingNamed(name, {})) return;
    // False keeps the typed text in the box when the findings arrive.
    Detect(GivenParts(), false);
}

void ListFormatDialog::OnSeparatorChosen(wxCommandEvent&) {
    otherSeparator->Enable(separator->GetSelection() == kOtherSeparator);
    // Other with an empty box waits for a character instead of detecting.
    if (separator->GetSelection() == kOtherSeparator && otherSeparator->GetValue().empty()) {
        otherSeparator->SetFocus();
        return;
    }
    Detect(GivenParts());
}

void ListFormatDialog::OnOtherSeparatorTyped(wxCommandEvent&) {
    const std::string other = FromWx(otherSeparator->GetValue());
    // Only a single allowed byte asks; clearing the box or typing a quote or line break detects
    // nothing.
    if (other.size() == 1 && CanSeparateFields(other[0])) Detect(GivenParts());
}

void ListFormatDialog::OnHeaderToggled(wxCommandEvent&) { Detect(GivenParts()); }

void ListFormatDialog::OnRoleChosen(std::size_t field, std::size_t role) {
    // A column has one role and a role one column: the field's old role goes, and the new
    // one leaves the field that had it.
    auto& columns = findings.format.columns;
    // Every role pointing at the field is cleared to -1.
    for (std::optional<int>& column : columns)
        if (column && *column >= 0 && static_cast<std::size_t>(*column) == field) column = -1;
    // A role at or past columns.size() only clears the field. Example: choosing City (3) for field
    // 2 while field 5 has it sets columns[3] to 2, and field 5 then shows Not used.
    if (role < columns.size()) columns[role] = static_cast<int>(field);
    // Every choice is re-read, since two fields may have changed.
    for (std::size_t other = 0; other < roles.size(); ++other)
        roles[other]->SetSelection(static_cast<int>(GetColumnRole(other)));
    // Only the preview is refreshed; no new detection runs.
    UpdatePreview();
}
