/*
 * Tests the progress dialog's layout, its Cancel handling and how it disables and re-enables other
 * windows. DisableOthers(false) makes the dialog disable other windows: every other window when it
 * has no parent, only the parent otherwise. Hiding or destroying the dialog enables them again.
 * The dialog only re-enables a window that it disabled itself. A window already disabled by
 * another dialog or by code stays disabled until that party lets go, and repeated DisableOthers
 * calls do not stack. Update sets the text and gauge and can shorten a long message with an
 * ellipsis, moving the full text into a tooltip.
 */
#include "framework/wx/wxProgressTextDialog.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <memory>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

// Sends the event a real click would, with the Cancel button as its source, so the dialog's own
// handler runs.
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
    // Expected pixel height of the panel holding the Cancel button.
    EXPECT_EQ(dialog->FindWindow("panel")->GetSize().GetHeight(), 24);

    // With no parent, the frame is disabled as soon as DisableOthers is called, even before Show.
    dialog->DisableOthers(false);
    EXPECT_FALSE(frame->IsEnabled());
    dialog->Show();
    // The third argument turns shortening on; a short label is kept unchanged.
    dialog->Update("Connecting...", 0, true);
    EXPECT_EQ(dialog->GetText()->GetLabel(), "Connecting...");
    SaveScreenshot(dialog, "progress-dialog");

    const std::string longPath = "/home/user/a/very/long/folder/name/that/cannot/fit/list.csv";
    // With shortening on, part of the path is replaced by an ellipsis, the file name is kept at
    // the end, and the tooltip holds the full text.
    dialog->Update(longPath, 50, true);
    EXPECT_TRUE(dialog->GetText()->GetLabel().Contains("..."));
    EXPECT_TRUE(dialog->GetText()->GetLabel().EndsWith("/list.csv"));
    EXPECT_EQ(dialog->GetText()->GetToolTipText(), wxString(longPath));
    // With shortening off, the full path is shown as given.
    dialog->Update(longPath, 50, false);
    EXPECT_EQ(dialog->GetText()->GetLabel(), wxString(longPath));

    EXPECT_FALSE(dialog->WasCancelled());
    // Cancel on a modeless dialog hides it, and hiding undoes the disabling from DisableOthers.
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
    // The requested width acts as a minimum; -1 leaves the height to the layout.
    EXPECT_GE(dialog->GetSize().GetWidth(), 300);
    dialog->DisableOthers(false);
    dialog->Show();
    EXPECT_FALSE(frame->IsEnabled());
    // Plain delete rather than Destroy: the destructor itself must re-enable the parent, and this
    // is checked immediately.
    delete dialog;
    EXPECT_TRUE(frame->IsEnabled());
    frame->Destroy();
}

TEST(wxProgressTextDialog, LeavesAParentThatSomethingElseDisabledDisabled) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    // The other party is the update check's waiting dialog (no parent: it disables every
    // other window) or plain code that disabled the window.
    struct Case {
        const char* name;
        // True when another parentless progress dialog disables the frame; false when code
        // disables the frame directly.
        bool otherIsWaitingDialog;
        bool asksToDisable;  // else shown modeless, as a list load's progress is
        // Hides the progress dialog before deleting it, so the hide path and the destroy path are
        // both checked.
        bool hiddenFirst;
    };
    for (const Case& c : {Case{"modeless, hidden, then destroyed", true, false, true},
                          Case{"modeless, destroyed while shown", true, false, false},
                          Case{"asked to disable an already disabled parent", true, true, true},
                          Case{"modeless over a window disabled by code", false, false, true},
                          Case{"asked to disable a window disabled by code", false, true, false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxProgressTextDialog> waiting;
        if (c.otherIsWaitingDialog) {
            waiting = std::make_unique<wxProgressTextDialog>(nullptr, wxID_ANY, "Check for Updates");
            waiting->DisableOthers(false);
            waiting->Show();
        } else {
            frame->Disable();
        }
        // The other party has disabled the frame before the progress dialog exists.
        ASSERT_FALSE(frame->IsEnabled());

        auto* progress = new wxProgressTextDialog(frame, wxID_ANY, "Check List", wxDefaultPosition, wxSize(360, -1));
        if (c.asksToDisable) progress->DisableOthers(false);
        progress->Show();
        if (c.hiddenFirst) {
            progress->Show(false);
            EXPECT_FALSE(frame->IsEnabled()) << "after hiding";
        }
        delete progress;
        EXPECT_FALSE(frame->IsEnabled()) << "after destroying";

        // Only the other party releasing its disable may enable the frame.
        if (c.otherIsWaitingDialog)
            waiting.reset();
        else
            frame->Enable();
        EXPECT_TRUE(frame->IsEnabled()) << "once the other party is done";
    }
    frame->Destroy();
}

TEST(wxProgressTextDialog, EnablesTheParentItDisabledOnlyOnce) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    frame->Show();
    auto* dialog = new wxProgressTextDialog(frame, wxID_ANY, "Working", wxDefaultPosition, wxSize(300, -1));
    // The second call must not add a second disable that would need a second enable.
    dialog->DisableOthers(false);
    dialog->DisableOthers(false);
    dialog->Show();
    EXPECT_FALSE(frame->IsEnabled());
    dialog->Show(false);
    EXPECT_TRUE(frame->IsEnabled());

    // Something else disables the window now: the dialog has nothing left to enable.
    frame->Disable();
    // The frame was disabled by code after the dialog let it go; showing, hiding,
    // DisableOthers(true) and deletion are all expected to leave it disabled.
    dialog->Show();
    dialog->Show(false);
    dialog->DisableOthers(true);
    EXPECT_FALSE(frame->IsEnabled());
    delete dialog;
    EXPECT_FALSE(frame->IsEnabled());
    frame->Enable();
    frame->Destroy();
}
