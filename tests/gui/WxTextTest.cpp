#include "framework/wx/WxText.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include <string>

using namespace std::string_literals;

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

/// A file name as wxGTK hands it over from the file dialog or a drop: the file system's bytes
/// decoded through wxConvFileName, then held in a wxFileName.
wxString AsToolkitGivesIt(const std::string& bytes) {
    return wxFileName(wxString(bytes.c_str(), *wxConvFileName)).GetFullPath();
}

}  // namespace

TEST(WxText, TextThatIsNotUtf8ShowsReplacementCharactersInsteadOfNothing) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const std::string r = kReplacement;
    for (const Case& c : {
             Case{"", ""},
             Case{"Hauptstra\xC3\x9F" "e 12", "Hauptstra\xC3\x9F" "e 12"},
             Case{"a\0b"s, "a\0b"s},
             Case{"mail \xF0\x9F\x93\xAE ok", "mail \xF0\x9F\x93\xAE ok"},
             Case{"/lists/M\xFCller.csv", "/lists/M" + r + "ller.csv"},
             Case{"\xE4\xF6\xFC", r + r + r},
             // A sequence cut short counts once, whether the text ends or another byte follows.
             Case{"ab\xC3", "ab" + r},
             Case{"\xE2\x82x\xF0\x9F\x93", r + "x" + r},
             // Overlong forms, an encoded surrogate and a value above U+10FFFF: every byte.
             Case{"\xC0\xAF", r + r},
             Case{"\xE0\x80\xAF", r + r + r},
             Case{"\xED\xA0\x80", r + r + r},
             Case{"\xF4\x90\x80\x80", r + r + r + r},
             Case{"\xBF\xF8.", r + r + "."},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(FromWx(ToWx(c.bytes)), c.shown);
    }
}

TEST(WxText, PathTheToolkitDecodedComesBackAsTheFileSystemsBytes) {
    for (const std::string& bytes : {"/home/anna/lists/customers.csv"s, "/home/anna/M\xC3\xBCller.csv"s,
                                     "/home/anna/M\xFCller.csv"s, "/home/\xE4\xF6\xFC/Stra\xDF" "e list.txt"s,
                                     "/tmp/cut\xC3"s}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const wxString given = AsToolkitGivesIt(bytes);
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(PathFromWx(given), bytes);
        // A folder handed to a file dialog reaches it as the toolkit's own name of it.
        EXPECT_EQ(PathToWx(bytes), given);
        EXPECT_EQ(PathFromWx(PathToWx(bytes)), bytes);
    }
    // A path typed as text, not decoded from a file name, is its UTF-8.
    EXPECT_EQ(PathFromWx(ToWx("/home/anna/M\xC3\xBCller.csv")), "/home/anna/M\xC3\xBCller.csv");
    EXPECT_EQ(PathFromWx(wxString()), "");
}
