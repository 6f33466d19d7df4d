#include "app/gui/ListDropTarget.h"
#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/ValidatorGrid.h"
#include "framework/wx/WxText.h"
#include "app/gui/ProgramCommands.h"
#include "tests/gui/support/GuiTestApplication.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/gui/support/ProgramFixture.h"

#include <gtest/gtest.h>
#include <wx/dataobj.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

using namespace corvanel::test;

namespace {

/// A list name and the title it gives the window: the same name in UTF-8 and in Latin-1, as an
/// older system or an unpacked archive leaves it; the Latin-1 byte shows as U+FFFD.
struct NamedList {
    std::string name;
    std::string title;
};
const NamedList kNamedLists[] = {
    {"M\xC3\xBCller.csv", "Corvanel - M\xC3\xBCller.csv"},
    {"M\xFCller.csv", "Corvanel - M\xEF\xBF\xBDller.csv"},
};

/// Files dropped on the window as wxGTK hands them over: decoded from the text/uri-list a file
/// manager sends, in which every byte of a path but the unreserved ones is percent-escaped.
wxArrayString DroppedFiles(const std::string& path) {
    std::string uris = "file://";
    for (const char byte : path) {
        const auto value = static_cast<unsigned char>(byte);
        if (std::isalnum(value) || std::string_view("/-._~").find(byte) != std::string_view::npos) {
            uris += byte;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", value);
            uris += escaped;
        }
    }
    uris += "\r\n";
    wxFileDataObject data;
    data.SetData(uris.size() + 1, uris.c_str());
    return data.GetFilenames();
}

class ListFileNameTest : public ProgramTest {
protected:
    /// The sample list copied to `name` in the test's folder; the name's bytes are used as
    /// they are.
    std::string CopyOfSample(const std::string& name) {
        const std::string path = home.File(name);
        std::ofstream(path, std::ios::binary) << ReadBytes(SampleList());
        return path;
    }

    /// Checks that the list at `path` is the one shown and remembered.
    void ExpectShown(const std::string& path, const std::string& title) {
        EXPECT_EQ(FromWx(window->GetTitle()), title);
        EXPECT_EQ(window->GetGrid().GetNumberRows(), 44);
        EXPECT_EQ(PreferencesStore::Instance().Current().filePath, path);
    }
};

}  // namespace

TEST_F(ListFileNameTest, ListChosenInTheFileDialogOpensUnderItsOwnBytes) {
    OpenWindow();
    for (const NamedList& list : kNamedLists) {
        SCOPED_TRACE(testing::PrintToString(list.name));
        const std::string path = CopyOfSample(list.name);
        EXPECT_EQ(CheckList(path).count, 1);
        ExpectShown(path, list.title);
    }
}

TEST_F(ListFileNameTest, DroppedListOpensUnderItsOwnBytes) {
    OpenWindow();
    ListDropTarget target(*window);
    ShownInfo info;
    for (const NamedList& list : kNamedLists) {
        SCOPED_TRACE(testing::PrintToString(list.name));
        const std::string path = CopyOfSample(list.name);
        const int before = info.count;
        EXPECT_TRUE(target.OnDropFiles(0, 0, DroppedFiles(path)));
        wxTEST_DIALOG(PumpEvents([&] { return info.count > before; }, std::chrono::seconds(30)), ExpectInfo(info));
        ExpectShown(path, list.title);
    }
}

TEST_F(ListFileNameTest, ListThatCannotBeReadIsNamedInTheMessage) {
    OpenWindow();
    const std::string path = home.File("M\xFCller-missing.csv");
    const auto expectNamed = [&](const ShownMessage& shown) {
        EXPECT_NE(shown.text.find("could not be read"), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(home.File("M")), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find("ller-missing.csv"), std::string::npos) << shown.text;
        EXPECT_EQ(FromWx(window->GetTitle()), "Corvanel");
    };
    {
        SCOPED_TRACE("file dialog");
        ShownMessage shown;
        AnswerFileDialog(path);
        wxTEST_DIALOG({
            Command(kCommandLoadList);
            EXPECT_TRUE(WaitForLoad());
        }, ExpectMessage(shown, wxID_OK));
        expectNamed(shown);
    }
    {
        // As the start-up opens a list named on the command line.
        SCOPED_TRACE("command line");
        ShownMessage shown;
        window->OpenListSoon(path);
        wxTEST_DIALOG(PumpEvents([&] { return shown.style != 0; }, std::chrono::seconds(30)),
                      ExpectMessage(shown, wxID_OK));
        expectNamed(shown);
    }
}
