/*
 * Exercises the GUI application's font set-up and its error reporting. CreateFonts fills the
 * application's font members and gives the frame fontNormal; the tests check each font's size,
 * weight and face, and measure text widths to confirm the fixed font is monospaced. The other
 * tests feed OnExceptionInMainLoop, RunGuarded, Guarded and OnInit failures of several kinds.
 * wxTEST_DIALOG with ExpectMessage answers each message box and captures its text, caption and
 * style. A framework failure asks whether to continue, other exceptions are shown or left to the
 * loop, and a failed start-up shows one error box and returns false.
 */
#include "framework/base/FWException.h"
#include "framework/wx/wxGUIApplication.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/frame.h>

#include <stdexcept>

using namespace corvanel::test;

namespace {

// The complete text expected when FWEOperationFailed is raised for "Save" with reason "disk full":
// the operation and reason sit inside a fixed prompt.
constexpr const char* kUnexpectedErrorText =
    "An unexpected error has occured, and it may be unsafe to continue:\n"
    "Save operation failed (disk full)"
    "\n\nPress 'OK' to ignore the error and continue, 'Cancel' to exit.";

// Measures the pixel width of text by drawing into a memory DC on a small bitmap; the bitmap's
// size does not limit the extent returned.
int TextWidth(const wxFont& font, const wxString& text) {
    wxBitmap canvas(10, 10);
    wxMemoryDC dc(canvas);
    dc.SetFont(font);
    return dc.GetTextExtent(text).GetWidth();
}

}  // namespace

TEST(wxGUIApplication, FontsAreRealFacesAtTheirSizes) {
    wxGUIApplication& app = TestApp();
    wxFrame frame(nullptr, wxID_ANY, "fonts");
    app.CreateFonts(&frame);

    EXPECT_EQ(frame.GetFont(), app.fontNormal);
    struct Case { const char* name; const wxFont& font; int points; wxFontWeight weight; };
    for (const Case& c : {Case{"bold", app.fontBold, 8, wxFONTWEIGHT_BOLD},
                          Case{"fixed", app.fontFixed, 8, wxFONTWEIGHT_NORMAL},
                          Case{"normal", app.fontNormal, 8, wxFONTWEIGHT_NORMAL},
                          Case{"title", app.fontTitle, 12, wxFONTWEIGHT_BOLD},
                          Case{"small", app.fontSmall, 7, wxFONTWEIGHT_NORMAL}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.font.IsOk());
        EXPECT_EQ(c.font.GetPointSize(), c.points);
        EXPECT_EQ(c.font.GetWeight(), c.weight);
        // A face the system lacks must not be named: fontconfig would draw something else.
        if (!wxFontEnumerator::IsValidFacename("Tahoma") && &c.font != &app.fontFixed) {
            EXPECT_NE(c.font.GetFaceName(), "Tahoma");
        }
    }
    // The fixed font really is monospaced, the normal one proportional.
    EXPECT_EQ(TextWidth(app.fontFixed, "iiiiiiii"), TextWidth(app.fontFixed, "MMMMMMMM"));
    EXPECT_LT(TextWidth(app.fontNormal, "iiiiiiii"), TextWidth(app.fontNormal, "MMMMMMMM"));
}

TEST(wxGUIApplication, FrameworkFailureInTheEventLoopAsksWhetherToContinue) {
    for (const int answer : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(answer);
        ShownMessage shown;
        // Starts as the opposite of the expected result, so the check fails if
        // OnExceptionInMainLoop's result is never assigned.
        bool continues = answer != wxID_OK;
        try {
            // OnExceptionInMainLoop acts on the exception currently being handled, so it is called
            // from inside the catch block.
            throw FWEOperationFailed(__FILE__, __LINE__, "Save", "disk full");
        } catch (...) {
            // The call runs under wxTEST_DIALOG, which answers the message box it opens with
            // `answer` and fills `shown` with what was displayed.
            wxTEST_DIALOG(continues = TestApp().OnExceptionInMainLoop(), ExpectMessage(shown, answer));
        }
        EXPECT_EQ(continues, answer == wxID_OK);
        EXPECT_EQ(shown.text, kUnexpectedErrorText);
        EXPECT_EQ(shown.caption, "Corvanel");
        EXPECT_TRUE(shown.style & wxICON_ERROR);
        EXPECT_TRUE(shown.style & wxCANCEL);
    }
}

TEST(wxGUIApplication, ForeignFailureInTheEventLoopIsLeftToTheLoop) {
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        // A non-framework exception is expected to propagate out of OnExceptionInMainLoop, leaving
        // it to the event loop's own handling.
        EXPECT_THROW(TestApp().OnExceptionInMainLoop(), std::runtime_error);
    }
}

TEST(wxGUIApplication, FailuresOutsideEventHandlersMeetTheEventLoopsHandling) {
    // A framework failure asks whether to continue, as in a menu command.
    ShownMessage shown;
    wxTEST_DIALOG(RunGuarded([] { throw FWEOperationFailed(__FILE__, __LINE__, "Save", "disk full"); }),
                  ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, kUnexpectedErrorText);

    // Any other failure is shown, never thrown on into the toolkit.
    wxTEST_DIALOG(Guarded([] { throw std::runtime_error("boom"); })(), ExpectMessage(shown, wxID_OK));
    EXPECT_EQ(shown.text, "Unhandled exception (std::runtime_error boom)");
    EXPECT_TRUE(shown.style & wxICON_ERROR);

    // A callable that does not throw runs once and opens no dialog.
    int runs = 0;
    RunGuarded([&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(wxGUIApplication, FailedStartUpShowsOneErrorBoxAndStops) {
    GuiTestApplication& app = TestApp();
    // Each case swaps in a main window builder that throws and gives the exact text the single
    // error box must show.
    struct Case { const char* name; std::function<wxFrame*()> builder; const char* text; };
    const Case cases[] = {
        {"framework", [] () -> wxFrame* { throw FWEOperationFailed(__FILE__, __LINE__, "mkdir", "no space"); },
         "mkdir operation failed (no space)"},
        {"standard", [] () -> wxFrame* { throw std::runtime_error("boom"); },
         "Unhandled exception (std::runtime_error boom)"},
        {"unknown", [] () -> wxFrame* { throw 42; },
         "Unhandled exception (no information available)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // OnInit builds the main window through mainWindowBuilder, so a throwing builder makes
        // start-up fail.
        app.mainWindowBuilder = c.builder;
        ShownMessage shown;
        // Starts true, so the check fails if OnInit's result is never assigned.
        bool started = true;
        wxTEST_DIALOG(started = app.OnInit(), ExpectMessage(shown, wxID_OK));
        EXPECT_FALSE(started);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.caption, "Corvanel");
        EXPECT_TRUE(shown.style & wxICON_ERROR);
    }
    // With the builder cleared, OnInit is expected to succeed again on the same application
    // object.
    app.mainWindowBuilder = nullptr;
    EXPECT_TRUE(app.OnInit());
}
