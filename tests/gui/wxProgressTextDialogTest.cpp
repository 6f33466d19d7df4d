#include "framework/wx/wxProgressTextDialog.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

void PressCancel(wxProgressTextDialog* dialog) {
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dialog->GetCancelButton());
    dialog->GetCancelButton()->ProcessWindowEvent(click);
}

}  // namespace

TEST(wxProgressTextDialog, LaysOutTextAndCancelAndShortensLongMessages) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    TestApp().CreateFonts(frame);
    frame->Show();
    auto* dialog = new wxProgressTextDialog(nullptr, wxID_ANY, "Check for Updates");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* gauge = wxDynamicCast(dialog->FindWindow("gauge"), wxGauge);
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(gauge->GetValue(), 33);
    EXPECT_EQ(dialog->GetCancelButton()->GetLabel(), "Cancel");
    EXPECT_EQ(dialog->GetCancelButton()->GetName(), "button");
    EXPECT_EQ(dialog->FindWindow("panel")->GetSize().GetHeight(), 24);

    dialog->DisableOthers(false);
    EXPECT_FALSE(frame->IsEnabled());
    dialog->Show();
    dialog->Update("Connecting...", 0, true);
    EXPECT_EQ(dialog->GetText()->GetLabel(), "Connecting...");
    SaveScreenshot(dialog, "progress-dialog");

    const std::string longPath = "/home/user/a/very/long/folder/name/that/cannot/fit/list.csv";
    dialog->Update(longPath, 50, true);
    EXPECT_TRUE(dialog->GetText()->GetLabel().Contains("..."));
    EXPECT_TRUE(dialog->GetText()->GetLabel().EndsWith("/list.csv"));
    EXPECT_EQ(dialog->GetText()->GetToolTipText(), wxString(longPath));
    dialog->Update(longPath, 50, false);
    EXPECT_EQ(dialog->GetText()->GetLabel(), wxString(longPath));

    EXPECT_FALSE(dialog->WasCancelled());
    PressCancel(dialog);
    EXPECT_TRUE(dialog->WasCancelled());
    EXPECT_FALSE(dialog->IsShown()) << "a modeless dialog hides on Cancel";
    EXPECT_TRUE(frame->IsEnabled()) << "hiding enables the other windows again";

    dialog->Destroy();
    frame->Destroy();
}

TEST(wxProgressTextDialog, WithAParentDisablesOnlyTheParentUntilDestroyed) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    auto* dialog = new wxProgressTextDialog(frame, wxID_ANY, "Working", wxDefaultPosition, wxSize(300, -1));
    EXPECT_GE(dialog->GetSize().GetWidth(), 300);
    dialog->DisableOthers(false);
    dialog->Show();
    EXPECT_FALSE(frame->IsEnabled());
    delete dialog;
    EXPECT_TRUE(frame->IsEnabled());
    frame->Destroy();
}
