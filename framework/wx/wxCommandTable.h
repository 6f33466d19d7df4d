#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <map>
#include <string>

class wxMenu;
class wxMenuItem;
class wxToolBar;
class wxToolBarToolBase;

/// One command as menus and toolbars show it. Texts are UTF-8.
struct wxCommandInfo {
    /// Also the stem of the command's image names.
    std::string name;
    /// Menu and tool label, "&" before the mnemonic letter.
    std::string label;
    /// The tool's tooltip.
    std::string shortHelp;
    /// The menu item's help string and the tool's long help.
    std::string longHelp;
    /// Keyboard shortcut such as "Alt-X"; empty when there is none.
    std::string accelerator;
    /// True: the menu item gets no picture even when one exists.
    bool noImage = false;
    wxItemKind kind = wxITEM_NORMAL;
};

struct wxCommandMenuInfo {
    std::string name;
    std::string label;
    bool flag = false;
};

/// Every command and menu of the program, declared once and read by the menu and toolbar
/// builders by id. Filled before any window exists; main thread only.
class wxCommandTable {
public:
    /// The process-wide table.
    static wxCommandTable& Instance();

    /// Adds an entry; an id that is already present keeps its first entry.
    void AddCommand(std::int32_t id, wxCommandInfo command);
    void AddMenu(std::int32_t id, wxCommandMenuInfo menu);

    /// Throws FWEInternal for an id that is not in the table (a programming error).
    const wxCommandInfo& GetCommand(std::int32_t id) const;
    const wxCommandMenuInfo& GetMenu(std::int32_t id) const;

    /// Appends the command's item: label (and a tab and the accelerator), long help, kind and,
    /// when the image table has one at `size`, its picture. Radio items get no picture: GTK
    /// cannot show one on them. `isDefault` has no effect with GTK menus.
    wxMenuItem* AppendMenuItem(wxMenu* menu, std::int32_t id, const wxSize& size, bool isDefault) const;
    /// Adds the command's tool with its picture at `size` (the missing-image picture when there
    /// is none), a grey picture for the disabled state, its kind and help texts.
    wxToolBarToolBase* AddTool(wxToolBar* toolbar, std::int32_t id, const wxSize& size) const;

private:
    std::map<std::int32_t, wxCommandInfo> commands;
    std::map<std::int32_t, wxCommandMenuInfo> menus;
};
