/*
 * Tests the HTML view helpers. They cover rewriting a page's body tag with link, text and
 * background colours, shortening a path to a pixel width, and sizing a view to its content. They
 * also check which link targets are handed to the outside opener, both directly and through a
 * click in the view. Widths are measured with the frame's font, so the shortening cases follow
 * whatever fonts the test machine has.
 */
#include "framework/wx/wxBrowserHtmlWindow.h"
#include "framework/wx/wxShortenPath.h"
#include "tests/gui/support/FakeOpener.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

const wxColour kAccent(141, 195, 33);

// A memory DC with the window's font gives the text width, so each case's width is exactly that of
// its expected text.
int TextWidth(wxWindow* window, const std::string& text) {
    wxMemoryDC dc;
    dc.SetFont(window->GetFont());
    return dc.GetTextExtent(wxString::FromUTF8(text)).GetWidth();
}

class HtmlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "html");
        TestApp().CreateFonts(frame);
    }
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST(PageWithColours, ReplacesTheBodyTag) {
    // wxNullColour leaves that attribute out, so each case sets only the attributes it checks.
    struct Case { const char* name; const char* page; wxColour link, text, background; const char* expected; };
    // Traces: in "own attributes dropped", the body's LINK and bgcolor go and only TEXT from
    // wxColour(1, 2, 171) remains as #0102AB; "bare text" gains a body around it; "unclosed body
    // tag" becomes an empty body; "end before content" stays unchanged despite the link colour.
    const Case cases[] = {
        {"accent link", "<html><body>x</body></html>", kAccent, wxNullColour, wxNullColour,
         "<html><body LINK=\"#8Dc321\">x</body></html>"},
        {"own attributes dropped", "<html><BODY LINK=\"#FF0000\" bgcolor=\"red\">x</BODY></html>", wxNullColour,
         wxColour(1, 2, 171), wxNullColour, "<html><body TEXT=\"#0102AB\">x</body></html>"},
        {"all three", "<body>x</body>", wxColour(0xAB, 0xCD, 0xEF), *wxBLACK, *wxWHITE,
         "<body LINK=\"#ABcdEF\" TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\">x</body>"},
        {"bare text", "text", wxNullColour, wxNullColour, wxNullColour, "<body>text</body>"},
        {"no closing tag", "<p>a<body>b", wxNullColour, *wxRED, wxNullColour, "<p>a<body TEXT=\"#FF0000\">b</body>"},
        {"unclosed body tag", "<body", wxNullColour, wxNullColour, wxNullColour, "<body></body>"},
        {"end before content", "</body><body>x", kAccent, wxNullColour, wxNullColour, "</body><body>x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE names the failing case in each failure message.
        EXPECT_EQ(PageWithColours(c.page, c.link, c.text, c.background), c.expected);
    }
}

TEST_F(HtmlWindowTest, ShortenPathDropsWholeFoldersFirst) {
    const std::string path = "/home/folder/sub/file.txt";
    struct Case { const char* name; int width; const char* expected; };
    // Each width equals the expected text's width, so a longer result would not fit. Whole middle
    // folders become "..." first, from the one nearest the start ("folder", then also "sub"); only
    // then is the start itself cut.
    const Case cases[] = {
        {"fits", TextWidth(frame, path), "/home/folder/sub/file.txt"},
        {"one folder", TextWidth(frame, "/home/.../sub/file.txt"), "/home/.../sub/file.txt"},
        {"all folders", TextWidth(frame, "/home/.../file.txt"), "/home/.../file.txt"},
        {"start shortened", TextWidth(frame, "/ho.../file.txt"), "/ho.../file.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortenPath(path, frame, c.width), c.expected);
    }
    // An empty path, and a null window with wide room, come back unchanged, non-ASCII letters
    // included.
    EXPECT_EQ(ShortenPath("", frame, 0), "");
    EXPECT_EQ(ShortenPath("Straße", nullptr, 1000), "Straße");

    // Whatever the width, the result fits when anything can fit.
    for (int width = TextWidth(frame, "...e.txt"); width < TextWidth(frame, path); width += 3) {
        SCOPED_TRACE(width);
        EXPECT_LE(TextWidth(frame, ShortenPath(path, frame, width)), width);
    }
}

TEST_F(HtmlWindowTest, FitToContentKeepsTheLineCountAtTheNarrowestWidth) {
    // With scrollbars never shown, the view's size alone decides what is visible.
    auto* html = new wxBrowserHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_NEVER);
    html->SetPage("<html><body>Copyright &copy; Example Company Ltd.<br>1 Example Street<br>"
                  "00000 Example Town<br>Internet: www.example.com</body></html>");
    html->FitToContent();
    const wxSize fitted = html->GetSize();
    const int height = html->GetInternalRepresentation()->GetHeight();
    // Fitting makes the height equal the content's height and sets the minimum size to the fitted
    // size.
    EXPECT_EQ(fitted.GetHeight(), height);
    EXPECT_EQ(html->GetMinSize(), fitted);

    html->SetSize(5000, 5000);
    // Even at a 5000-pixel width the content keeps the fitted height, so the fitted width already
    // gave the fewest lines.
    html->FitToContent(5000);
    EXPECT_EQ(html->GetSize().GetHeight(), height) << "the same lines as on a very wide window";
    // One pixel narrower than the fitted width adds a line, so the fitted width is the narrowest
    // that keeps the line count.
    html->FitToContent(fitted.GetWidth() - 1);
    EXPECT_GT(html->GetSize().GetHeight(), height) << "one pixel narrower wraps a line";
}

TEST_F(HtmlWindowTest, OpensOnlyWebAndMailLinksOutside) {
    FakeOpener opener;
    struct Case { const char* target; bool opened; };
    // Only http or https, in any letter case, and mailto are opened; file URLs, plain paths,
    // javascript, ftp, smb and an empty target are refused.
    const Case cases[] = {
        {"https://www.corvanel.example/", true},
        {"HTTP://www.corvanel.example/a?b=c", true},
        {"mailto:support@corvanel.example", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"smb://server/share", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(OpenLinkOutside(c.target), c.opened);
        if (c.opened) {
            // Only targets that were opened are expected back from the opener.
            expected.push_back(c.target);
        }
    }
    // The opener runs asynchronously, so its record may come in any order.
    EXPECT_THAT(opener.Opened(expected.size(), 10s), testing::UnorderedElementsAreArray(expected));

    // A click on a link in the view goes the same way and leaves the page where it is.
    auto* html = new wxBrowserHtmlWindow(frame);
    html->SetPage("<a href=\"file:///etc/passwd\">local</a> <a href=\"https://x.example/\">web</a>");
    // The local link is refused here as well, so only the web link is added to the expectation.
    html->OnLinkClicked(wxHtmlLinkInfo("file:///etc/passwd"));
    html->OnLinkClicked(wxHtmlLinkInfo("https://x.example/"));
    expected.push_back("https://x.example/");
    EXPECT_THAT(opener.Opened(expected.size(), 10s), testing::UnorderedElementsAreArray(expected));
    // An empty opened page means the view did not navigate; the page text still holds "local".
    EXPECT_TRUE(html->GetOpenedPage().empty());
    EXPECT_TRUE(html->ToText().Contains("local"));
}
