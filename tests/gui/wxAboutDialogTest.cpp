/*
 * Tests the about dialog on a shown frame, with the program's images, the application fonts and an
 * accent colour set on the test application. They check its texts, logos, HTML company block and
 * Close button against the version variables. They also check that clicked web links go to the
 * opener while the modal dialog stays up, and that closing it ends the modal loop. TearDown resets
 * the accent colour and destroys the frame, so later tests start plain.
 */
#include "framework/core/FWVersion.h"
#include "framework/wx/wxAboutDialog.h"
#include "framework/wx/wxBrowserHtmlWindow.h"
#include "framework/wx/wxImageTable.h"
#include "app/gui/ProgramImages.h"
#include "tests/gui/support/FakeOpener.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/Screenshot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <vector>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

// The accent colour the fixture sets, so the title's colour can be traced back to it.
const wxColour kAccent(141, 195, 33);

std::string Variable(const char* name) {
    return FWVersion::Instance().Get(name).second;
}

// Collects only direct children of the given type, in child-list order, so index 0 is the first
// such child.
template <typename Window>
std::vector<Window*> ChildrenOf(wxWindow* parent) {
    std::vector<Window*> found;
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* typed = dynamic_cast<Window*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterImages(wxImageTable::Instance());
        frame = new wxFrame(nullptr, wxID_ANY, "main");
        // Fonts are created from the frame, and the title and version texts are compared with
        // exactly these font objects.
        TestApp().CreateFonts(frame);
        TestApp().accentColour = kAccent;
        frame->Show();
    }
    void TearDown() override {
        // A default wxColour clears the accent so other tests don't inherit it.
        TestApp().accentColour = wxColour();
        frame->Destroy();
    }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(AboutDialogTest, ShowsTheProductAndCompanyAsLaidOut) {
    wxAboutDialog dialog(frame, wxID_ANY);
    EXPECT_EQ(dialog.GetTitle(), "About Corvanel");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetBackgroundColour(), *wxWHITE);

    const auto texts = ChildrenOf<wxStaticText>(&dialog);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetLabel(), wxString::FromUTF8(Variable("FileName")));
    EXPECT_EQ(texts[0]->GetForegroundColour(), kAccent);
    EXPECT_EQ(texts[0]->GetFont(), TestApp().fontTitle);
    // The version text is the name, a space, "V", the version and the status joined directly, with
    // nothing between the version and the status.
    const std::string version = Variable("FileName") + " V" + Variable("FileVersion") + Variable("Status");
    EXPECT_EQ(texts[1]->GetLabel(), wxString::FromUTF8(version));
    EXPECT_EQ(texts[1]->GetFont(), TestApp().fontBold);

    const auto logos = ChildrenOf<wxStaticBitmap>(&dialog);
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_EQ(logos[0]->GetBitmap().GetSize(), wxSize(96, 96));
    EXPECT_EQ(logos[1]->GetBitmap().GetSize(), wxSize(121, 32));

    auto* company = dynamic_cast<wxBrowserHtmlWindow*>(dialog.FindWindow("htmlWindow"));
    ASSERT_NE(company, nullptr);
    // No scrollbar in either direction means the block was sized to its content, not clipped by a
    // scroll area.
    EXPECT_FALSE(company->HasScrollbar(wxVERTICAL));
    EXPECT_FALSE(company->HasScrollbar(wxHORIZONTAL));
    // Nothing cut off: the block is as tall as its content.
    EXPECT_GE(company->GetClientSize().GetHeight(), company->GetInternalRepresentation()->GetHeight());
    const wxString text = company->ToText();
    EXPECT_TRUE(text.Contains("Internet:")) << text;
    EXPECT_TRUE(text.Contains("E-Mail:")) << text;

    auto* close = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel(), "Close");

    dialog.Show();
    // The dialog is shown modelessly only so that the screenshot captures it painted.
    SaveScreenshot(&dialog, "about-box");
}

TEST_F(AboutDialogTest, LinksOpenOutsideAndTheBoxStaysOpen) {
    FakeOpener opener;
    wxAboutDialog dialog(frame, wxID_ANY);
    auto* company = dynamic_cast<wxBrowserHtmlWindow*>(dialog.FindWindow("htmlWindow"));
    ASSERT_NE(company, nullptr);
    bool stayedOpen = false;
    // CallAfter runs the clicks inside ShowModal's loop, where IsModal can be true.
    dialog.CallAfter([&] {
        company->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(Variable("HomePageURL"))));
        company->OnLinkClicked(wxHtmlLinkInfo(wxString::FromUTF8(Variable("SupportURL"))));
        // A local file link is clicked too; only two openings are awaited, so opening it would
        // show up as an extra entry.
        company->OnLinkClicked(wxHtmlLinkInfo("file:///etc/passwd"));
        PumpEvents(100ms);
        // Read before the close click, so it shows that the link clicks left the dialog modal and
        // visible.
        stayedOpen = dialog.IsModal() && dialog.IsShown();
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        // Pressing the OK button ends ShowModal with wxID_OK, checked below.
        dialog.FindWindow(wxID_OK)->ProcessWindowEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(stayedOpen);
    const std::vector<std::string> expected = {Variable("HomePageURL"), Variable("SupportURL")};
    // Waits up to 10 s for two openings, compared without regard to order.
    EXPECT_THAT(opener.Opened(2, 10s), testing::UnorderedElementsAreArray(expected));
}

TEST_F(AboutDialogTest, TheCloseBoxClosesIt) {
    wxAboutDialog dialog(frame, wxID_ANY);
    // Close runs inside the modal loop; if it did not end the loop, ShowModal would never return
    // and the test would hang.
    dialog.CallAfter([&] { dialog.Close(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.IsShown());
}
