#include "app/gui/ListFormatDialog.h"
#include "app/gui/MainWindow.h"

#include "engine/JobControl.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/FormatDialogs.h"
#include "tests/gui/support/ProgramFixture.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <chrono>

using namespace corvanel::test;

namespace {

using Columns = std::array<std::optional<int>, kAllRoleCount>;

std::string Fixture(const std::string& name) { return (TestDataDir() / "formats" / name).string(); }

class ListFormatDialogTest : public ProgramTest {
protected:
    template <typename Control>
    static Control& ControlOf(const ListFormatDialog& dialog, const std::string& name) {
        auto* control = dynamic_cast<Control*>(dialog.FindWindow(name));
        EXPECT_NE(control, nullptr) << name;
        if (control == nullptr) throw std::runtime_error("no control " + name);
        return *control;
    }
    /// Chooses `item` in a choice control as the user does: selection, then its event.
    static void Choose(wxChoice& choice, int item) {
        choice.SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
        event.SetEventObject(&choice);
        event.SetInt(item);
        event.SetString(choice.GetString(static_cast<unsigned>(item)));
        choice.ProcessWindowEvent(event);
    }
    /// Processes events until the findings of the dialog's newest choices show.
    static void WaitForFindings(const ListFormatDialog& dialog) {
        EXPECT_TRUE(PumpEvents([&dialog] { return !dialog.IsDetecting(); }, std::chrono::seconds(120)));
    }
    static std::vector<std::string> PreviewRow(const ListFormatDialog& dialog, std::size_t row) {
        std::vector<std::string> cells;
        for (std::size_t column = 0; column < 7; ++column) cells.push_back(dialog.GetPreviewText(row, column));
        return cells;
    }
};

}  // namespace

TEST_F(ListFormatDialogTest, OpensWithWhatDetectionFindsAndPreviewsTheGridsRows) {
    const ListFormatDialog dialog(nullptr, Fixture("windows-1252.csv"));
    EXPECT_EQ(FromWx(dialog.GetTitle()), "Check List With Format - windows-1252.csv");
    EXPECT_EQ(FromWx(dialog.GetName()), "Check List With Format");

    const ListFormat& format = dialog.GetFormat();
    EXPECT_EQ(format.encoding, "windows-1252");
    EXPECT_EQ(format.separator, ',');
    EXPECT_EQ(format.header, true);
    EXPECT_EQ(format.columns, (Columns{1, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(format.extendedDetection);

    EXPECT_EQ(FromWx(ControlOf<wxComboBox>(dialog, "encoding").GetValue()), "windows-1252");
    EXPECT_EQ(FromWx(ControlOf<wxChoice>(dialog, "separator").GetStringSelection()), "Comma");
    EXPECT_TRUE(ControlOf<wxCheckBox>(dialog, "header").GetValue());
    const std::vector<std::string> roles = {"Not used", "Address 1", "City", "Postal Code"};
    EXPECT_EQ(dialog.GetColumnNames(), (std::vector<std::string>{"Name", "Street", "City", "Zip"}));
    for (std::size_t field = 0; field < roles.size(); ++field)
        EXPECT_EQ(FromWx(ControlOf<wxChoice>(dialog, "role" + std::to_string(field + 1)).GetStringSelection()),
                  roles[field]);

    ASSERT_EQ(dialog.GetPreviewRowCount(), 2U);
    EXPECT_EQ(dialog.GetPreviewLabel(0), "1");
    EXPECT_EQ(dialog.GetPreviewLabel(1), "2");
    const std::vector<std::string> first = {"Need Validate", "Hauptstraße 5", "", "80331", "München", "", ""};
    const std::vector<std::string> second = {"Need Validate", "Marktplatz 1", "", "50667", "Köln", "", ""};
    EXPECT_EQ(PreviewRow(dialog, 0)[1], first[1]);
    EXPECT_EQ(PreviewRow(dialog, 0)[3], first[3]);
    EXPECT_EQ(PreviewRow(dialog, 0)[4], first[4]);
    EXPECT_EQ(PreviewRow(dialog, 1)[1], second[1]);
    EXPECT_EQ(PreviewRow(dialog, 1)[4], second[4]);
}

TEST_F(ListFormatDialogTest, ASeparatorOrHeaderChoiceDetectsTheRolesAgain) {
    ListFormatDialog dialog(nullptr, Fixture("windows-1252.csv"));
    const std::vector<std::string> before = PreviewRow(dialog, 0);

    Choose(ControlOf<wxChoice>(dialog, "separator"), 1);
    WaitForFindings(dialog);
    EXPECT_EQ(dialog.GetFormat().separator, ';');
    EXPECT_EQ(dialog.GetFormat().encoding, "windows-1252");
    EXPECT_EQ(dialog.GetColumnNames(), (std::vector<std::string>{"Name,Street,City,Zip"}));
    EXPECT_EQ(dialog.GetFormat().columns[JobControl::CityColumn], -1);
    ASSERT_EQ(dialog.GetPreviewRowCount(), 2U);
    EXPECT_NE(PreviewRow(dialog, 0), before);
    EXPECT_EQ(PreviewRow(dialog, 0)[4], "");

    // Back to commas, then without a header row: the names line becomes the first record.
    dialog.SetSeparator(',');
    WaitForFindings(dialog);
    EXPECT_EQ(PreviewRow(dialog, 0), before);
    // A quote typed as another separator is not taken: it opens quoted fields.
    Choose(ControlOf<wxChoice>(dialog, "separator"), 4);
    ControlOf<wxTextCtrl>(dialog, "otherSeparator").SetValue("\"");
    EXPECT_FALSE(dialog.IsDetecting());
    EXPECT_EQ(dialog.GetFormat().separator, ',');
    EXPECT_EQ(PreviewRow(dialog, 0), before);
    dialog.SetSeparator(',');
    auto& header = ControlOf<wxCheckBox>(dialog, "header");
    header.SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, header.GetId());
    toggled.SetEventObject(&header);
    toggled.SetInt(0);
    header.ProcessWindowEvent(toggled);
    WaitForFindings(dialog);
    EXPECT_EQ(dialog.GetFormat().header, false);
    EXPECT_EQ(dialog.GetColumnNames(), (std::vector<std::string>{"Column 1", "Column 2", "Column 3", "Column 4"}));
    ASSERT_EQ(dialog.GetPreviewRowCount(), 3U);
    EXPECT_EQ(dialog.GetPreviewLabel(2), "3");

    // A typed encoding name detects once it is whole.
    auto& encoding = ControlOf<wxComboBox>(dialog, "encoding");
    encoding.SetValue("iso-8859");
    EXPECT_FALSE(dialog.IsDetecting());
    EXPECT_EQ(dialog.GetFormat().encoding, "windows-1252");
    encoding.SetValue("iso-8859-1");
    WaitForFindings(dialog);
    EXPECT_EQ(dialog.GetFormat().encoding, "iso-8859-1");
    EXPECT_EQ(FromWx(encoding.GetValue()), "iso-8859-1");
}

TEST_F(ListFormatDialogTest, ARoleChoiceMovesThePreviewColumnAndTakesTheRoleFromItsColumn) {
    ListFormatDialog dialog(nullptr, Fixture("windows-1252.csv"));
    auto& name = ControlOf<wxChoice>(dialog, "role1");
    auto& city = ControlOf<wxChoice>(dialog, "role3");

    Choose(name, JobControl::Address2Column);
    EXPECT_EQ(dialog.GetFormat().columns, (Columns{1, 0, 3, 2, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(dialog.GetPreviewText(0, 2), "Jürgen Müller");
    EXPECT_EQ(dialog.GetPreviewText(1, 2), "Café Zum €");
    EXPECT_EQ(dialog.GetPreviewText(0, 4), "München");

    // City goes to the name column: the city column loses it, the name column its old role.
    Choose(name, JobControl::CityColumn);
    EXPECT_EQ(dialog.GetFormat().columns, (Columns{1, -1, 3, 0, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(FromWx(city.GetStringSelection()), "Not used");
    EXPECT_EQ(dialog.GetPreviewText(0, 2), "");
    EXPECT_EQ(dialog.GetPreviewText(0, 4), "Jürgen Müller");
    // The rest stays as it was.
    EXPECT_EQ(dialog.GetFormat().encoding, "windows-1252");
    EXPECT_EQ(dialog.GetFormat().separator, ',');
    EXPECT_EQ(dialog.GetFormat().header, true);

    dialog.SetColumnRole(0, ListFormatDialog::kNotUsed);
    EXPECT_EQ(dialog.GetFormat().columns, (Columns{1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(dialog.GetPreviewText(0, 4), "");
}

TEST_F(ListFormatDialogTest, OkGivesTheChosenFormatAndCancelNothing) {
    for (const int answer : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        ListFormatDialog dialog(nullptr, Fixture("windows-1252.csv"));
        ShownFormatDialog shown;
        std::optional<ListFormat> chosen;
        wxTEST_DIALOG(chosen = dialog.Choose(),
                      ExpectFormat(shown, [](ListFormatDialog& d) { d.SetColumnRole(0, JobControl::StateColumn); },
                                   answer));
        EXPECT_EQ(shown.count, 1);
        if (answer == wxID_CANCEL) {
            EXPECT_FALSE(chosen);
            continue;
        }
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->encoding, "windows-1252");
        EXPECT_EQ(chosen->separator, ',');
        EXPECT_EQ(chosen->header, true);
        EXPECT_EQ(chosen->columns, (Columns{1, -1, 3, 2, 0, -1, -1, -1, -1, -1, -1}));
        EXPECT_TRUE(chosen->extendedDetection);
    }
}

TEST_F(ListFormatDialogTest, FitsA1024By768ScreenWithAReadablePreview) {
    OpenWindow();
    ListFormatDialog dialog(window, Fixture("windows-1252.csv"));
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(&dialog)).GetClientArea();
    dialog.Show();
    const wxRect shown = dialog.GetScreenRect();
    EXPECT_TRUE(screen.Contains(shown)) << "dialog " << shown.width << "x" << shown.height;
    // The preview's columns each show at least a short text.
    const wxGrid* preview = dynamic_cast<wxGrid*>(dialog.FindWindow("preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_GT(preview->GetClientSize().GetHeight(), 8 * preview->GetDefaultRowSize());
    SaveScreenshot(&dialog, "format-dialog-windows-1252");

    // A longer list fills the preview with its first 20 records.
    ListFormatDialog longer(window, SampleList("customers-utf16.csv"));
    EXPECT_EQ(longer.GetFormat().encoding, "utf-16le");
    EXPECT_EQ(longer.GetPreviewRowCount(), 20U);
    EXPECT_EQ(longer.GetPreviewLabel(19), "20");
    longer.Show();
    SaveScreenshot(&longer, "format-dialog-customers-utf16");
}

namespace {

/// A list of `rows` addresses with a header row, separated by commas: large enough that
/// detecting its format takes a noticeable time.
std::string LargeList(std::size_t rows) {
    std::string list = "Name,Street,City,Zip\n";
    list.reserve(rows * 48);
    for (std::size_t row = 0; row < rows; ++row)
        list += "Customer " + std::to_string(row) + "," + std::to_string(row % 900 + 1) + " Market Street,Springfield," +
                std::to_string(10000 + row % 89999) + "\n";
    return list;
}

constexpr std::size_t kLargeListRows = 300000;

long long Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

TEST_F(ListFormatDialogTest, AChangeOnALargeListReturnsAtOnceAndItsFindingsArrive) {
    const TempDir folder;
    const std::string path = folder.File("large.csv");
    WriteBytes(path, LargeList(kLargeListRows));
    auto started = std::chrono::steady_clock::now();
    ListFormatDialog dialog(nullptr, path);
    // The dialog detects once before it opens: the time one detection of this list takes.
    const auto detection = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(dialog.GetFormat().separator, ',');
    const auto& busy = ControlOf<wxStaticText>(dialog, "busy");
    const wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(busy.IsShown());
    EXPECT_TRUE(ok->IsEnabled());

    started = std::chrono::steady_clock::now();
    Choose(ControlOf<wxChoice>(dialog, "separator"), 1);
    const auto change = std::chrono::steady_clock::now() - started;
    EXPECT_LT(change * 4, detection) << Milliseconds(change) << " ms to change, " << Milliseconds(detection)
                                     << " ms to detect";
    EXPECT_TRUE(dialog.IsDetecting());
    EXPECT_TRUE(busy.IsShown());
    EXPECT_FALSE(ok->IsEnabled());
    // Until the findings arrive the dialog shows those of the choices before.
    EXPECT_EQ(dialog.GetFormat().separator, ',');

    WaitForFindings(dialog);
    EXPECT_EQ(dialog.GetFormat().separator, ';');
    EXPECT_EQ(dialog.GetColumnNames(), (std::vector<std::string>{"Name,Street,City,Zip"}));
    EXPECT_FALSE(busy.IsShown());
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_EQ(dialog.GetPreviewLabel(0), "1");
    EXPECT_EQ(dialog.GetPreviewText(0, 1), "");
}

TEST_F(ListFormatDialogTest, AFastSeriesOfChangesEndsWithTheFindingsOfTheLast) {
    const TempDir folder;
    const std::string path = folder.File("large.csv");
    WriteBytes(path, LargeList(kLargeListRows));
    ListFormatDialog dialog(nullptr, path);
    const std::vector<std::string> named = dialog.GetColumnNames();
    ASSERT_EQ(named, (std::vector<std::string>{"Name", "Street", "City", "Zip"}));

    // Each change supersedes the one before, most of them while a detection still runs.
    dialog.SetSeparator(';');
    dialog.SetHeader(false);
    PumpEvents(std::chrono::milliseconds(30));
    dialog.SetSeparator('\t');
    dialog.SetSeparator(',');
    dialog.SetHeader(true);
    PumpEvents(std::chrono::milliseconds(30));
    dialog.SetHeader(false);
    WaitForFindings(dialog);

    EXPECT_EQ(dialog.GetFormat().separator, ',');
    EXPECT_EQ(dialog.GetFormat().header, false);
    EXPECT_EQ(dialog.GetColumnNames(), (std::vector<std::string>{"Column 1", "Column 2", "Column 3", "Column 4"}));
    EXPECT_EQ(dialog.GetPreviewText(0, 1), "Street");
    // No older detection's findings come in after them.
    PumpEvents(std::chrono::milliseconds(300));
    EXPECT_FALSE(dialog.IsDetecting());
    EXPECT_EQ(dialog.GetFormat().header, false);
    EXPECT_EQ(dialog.GetFormat().separator, ',');

    // Back to the encoding shown while another one is detected: that is a change too.
    const std::optional<std::string> shown = dialog.GetFormat().encoding;
    ASSERT_TRUE(shown);
    dialog.SetEncoding("iso-8859-5");
    ControlOf<wxComboBox>(dialog, "encoding").SetValue(ToWx(*shown));
    WaitForFindings(dialog);
    EXPECT_EQ(dialog.GetFormat().encoding, shown);
}

TEST_F(ListFormatDialogTest, ClosingWhileADetectionRunsWaitsForNothing) {
    const TempDir folder;
    const std::string path = folder.File("large.csv");
    WriteBytes(path, LargeList(kLargeListRows));
    auto started = std::chrono::steady_clock::now();
    auto dialog = std::make_unique<ListFormatDialog>(nullptr, path);
    const auto detection = std::chrono::steady_clock::now() - started;
    dialog->SetSeparator(';');
    ASSERT_TRUE(dialog->IsDetecting());
    started = std::chrono::steady_clock::now();
    dialog.reset();
    // Waiting for the detection would take about as long as the first one did.
    const auto closing = std::chrono::steady_clock::now() - started;
    EXPECT_LT(closing * 2, detection) << Milliseconds(closing) << " ms to close, " << Milliseconds(detection)
                                      << " ms to detect";
    // The detection left behind ends on its own with the bytes it holds.
    PumpEvents(std::chrono::milliseconds(Milliseconds(detection) * 2));
}
