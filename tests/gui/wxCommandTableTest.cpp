/*
 * Tests the command table filled by the program's registration. The first test checks each
 * command's name, menu label, kind and help, that unknown ids are refused, and that adding an id
 * twice keeps the first entry. The second builds real menus and a toolbar from the table on a
 * frame, then checks accelerators, bitmaps at the requested sizes, help texts and radio kinds. It
 * saves a screenshot at the end.
 */
#include "framework/base/FWException.h"
#include "framework/wx/wxCommandTable.h"
#include "framework/wx/wxImageTable.h"
#include "app/gui/ProgramCommands.h"
#include "app/gui/ProgramImages.h"
#include "tests/gui/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

class CommandTableTest : public testing::Test {
protected:
    // Registration runs before every test; the copy test below shows that a repeated add keeps the
    // first entry.
    void SetUp() override {
        RegisterImages(wxImageTable::Instance());
        RegisterCommands(wxCommandTable::Instance());
    }
    // A reference to the process-wide table, so every test reads the same entries.
    const wxCommandTable& table = wxCommandTable::Instance();
};

}  // namespace

TEST_F(CommandTableTest, HoldsTheProgramsCommandsAndMenus) {
    struct Case { std::int32_t id; const char* name; const char* label; wxItemKind kind; };
    // Ids are compared as numbers, so renumbering a command breaks this list; the "&" in a label
    // marks its mnemonic letter.
    for (const Case& c : {Case{wxID_EXIT, "Exit", "E&xit", wxITEM_NORMAL},
                          Case{wxID_ABOUT, "About", "&About...", wxITEM_NORMAL},
                          Case{6000, "CheckForUpdates", "&Check For Updates", wxITEM_NORMAL},
                          Case{6001, "LoadList", "&Check List...", wxITEM_NORMAL},
                          Case{6002, "SaveList", "&Save View As List...", wxITEM_NORMAL},
                          Case{6003, "UploadPage", "Go To List &Upload", wxITEM_NORMAL},
                          Case{6004, "ShowAll", "Show &All", wxITEM_RADIO},
                          Case{6005, "ShowBads", "Show &Bad Addresses", wxITEM_RADIO},
                          Case{6006, "ShowDuplicates", "Show &Duplicates", wxITEM_RADIO},
                          Case{6007, "ShowNeedValidate", "Show Need &Validate", wxITEM_RADIO}}) {
        SCOPED_TRACE(c.name);
        const wxCommandInfo& command = table.GetCommand(c.id);
        EXPECT_EQ(command.name, c.name);
        EXPECT_EQ(command.label, c.label);
        EXPECT_EQ(command.kind, c.kind);
        // Every listed command is expected to have an image.
        EXPECT_FALSE(command.noImage);
    }
    EXPECT_EQ(table.GetCommand(6007).longHelp, "Show only addresses that require online validation");
    // GetMenu looks up menu entries, which share the table with commands.
    EXPECT_EQ(table.GetMenu(6009).label, "&View");
    // An id that was never registered throws FWEInternal.
    EXPECT_THROW(table.GetCommand(4711), FWEInternal);

    // A second registration keeps the first entries.
    wxCommandTable copy = table;
    // The new entry differs in every field, so any overwrite would show in the name.
    copy.AddCommand(wxID_EXIT, {"Other", "Other", "", "", "", false, wxITEM_CHECK});
    EXPECT_EQ(copy.GetCommand(wxID_EXIT).name, "Exit");
}

TEST_F(CommandTableTest, BuildsRealMenusAndToolbars) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "commands");
    auto* file = new wxMenu;
    auto* view = new wxMenu;
    for (const std::int32_t id : {kCommandLoadList, kCommandSaveList, kCommandUploadPage, kCommandExit}) {
        table.AppendMenuItem(file, id, wxSize(16, 16), false);
    }
    for (const std::int32_t id : {kCommandShowAll, kCommandShowBads, kCommandShowDuplicates, kCommandShowNeedValidate}) {
        table.AppendMenuItem(view, id, wxSize(16, 16), false);
    }
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(view, "&View");
    frame->SetMenuBar(bar);

    const wxMenuItem* exit = file->FindItem(wxID_EXIT);
    ASSERT_NE(exit, nullptr);
    // The accelerator follows a tab in the label, and wxWidgets parses it into the Alt flag plus
    // the X key.
    EXPECT_EQ(exit->GetItemLabel(), "E&xit\tAlt-X");
    const wxAcceleratorEntry* accelerator = exit->GetAccel();
    ASSERT_NE(accelerator, nullptr);
    EXPECT_EQ(accelerator->GetFlags(), wxACCEL_ALT);
    EXPECT_EQ(accelerator->GetKeyCode(), 'X');
    // GetAccel hands back a new object that the caller must delete.
    delete accelerator;
    // Exit gets no menu bitmap, while Check List gets one at the 16x16 menu size.
    EXPECT_FALSE(exit->GetBitmap().IsOk());
    EXPECT_EQ(file->FindItem(kCommandLoadList)->GetBitmap().GetSize(), wxSize(16, 16));
    EXPECT_EQ(file->FindItem(kCommandSaveList)->GetHelp(), "Save selection to a new address list");
    EXPECT_TRUE(view->FindItem(kCommandShowBads)->IsRadio());
    // The radio item has no menu bitmap, though the same command gets a 24x24 toolbar bitmap
    // below.
    EXPECT_FALSE(view->FindItem(kCommandShowBads)->GetBitmap().IsOk());

    wxToolBar* tools = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    tools->SetToolBitmapSize(wxSize(24, 24));
    for (const std::int32_t id : {kCommandLoadList, kCommandSaveList, kCommandUploadPage, kCommandShowAll,
                                  kCommandShowBads, kCommandShowDuplicates, kCommandShowNeedValidate, kCommandAbout}) {
        // ASSERT stops the test at the first tool that AddTool fails to add.
        ASSERT_NE(table.AddTool(tools, id, wxSize(24, 24)), nullptr);
    }
    tools->Realize();
    // All eight requested ids become tools.
    EXPECT_EQ(tools->GetToolsCount(), 8u);
    const wxToolBarToolBase* bads = tools->FindById(kCommandShowBads);
    EXPECT_EQ(bads->GetKind(), wxITEM_RADIO);
    EXPECT_EQ(bads->GetShortHelp(), "Show bad addresses");
    EXPECT_EQ(bads->GetNormalBitmap().GetSize(), wxSize(24, 24));
    // A disabled bitmap is also made at the tool size.
    EXPECT_EQ(bads->GetDisabledBitmap().GetSize(), wxSize(24, 24));
    // About has no picture of its own: the missing-image picture at the tool size.
    EXPECT_EQ(tools->FindById(kCommandAbout)->GetNormalBitmap().GetSize(), wxSize(24, 24));

    // Disabling one tool lets the screenshot show the disabled look.
    tools->EnableTool(kCommandShowDuplicates, false);
    frame->SetSize(420, 160);
    frame->Show();
    corvanel::test::SaveScreenshot(frame, "command-toolbar");
    // The frame has no parent, so it is destroyed here after the screenshot.
    frame->Destroy();
}
