/*
 * Keeps the program's commands and menus in two id-keyed maps inside one process-wide table, and
 * builds menu items and toolbar tools from a command's entry. Lookups throw FWEInternal naming the
 * kind and the id, so a builder never works from an absent entry. Pictures are fetched from
 * wxImageTable by the command's name and the requested size. A tool whose picture is not valid
 * gets a generated missing picture instead.
 */
#include "framework/wx/wxCommandTable.h"

#include "framework/base/FWException.h"
#include "framework/wx/WxText.h"
#include "framework/wx/wxImageTable.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

template <typename Entry>
const Entry& Lookup(const std::map<std::int32_t, Entry>& entries, std::int32_t id, std::string_view what) {
    const auto found = entries.find(id);
    if (found == entries.end()) {
        // The message names the kind and the id, for example "command 42".
        throw FWEInternal(__FILE__, __LINE__, std::string(what) + " " + std::to_string(id));
    }
    return found->second;
}

}  // namespace

wxCommandTable& wxCommandTable::Instance() {
    // A function-local static, built on the first call; the language makes its initialisation
    // happen once.
    static wxCommandTable table;
    return table;
}

void wxCommandTable::AddCommand(std::int32_t id, wxCommandInfo command) {
    commands.try_emplace(id, std::move(command));
}

void wxCommandTable::AddMenu(std::int32_t id, wxCommandMenuInfo menu) {
    menus.try_emplace(id, std::move(menu));
}

const wxCommandInfo& wxCommandTable::GetCommand(std::int32_t id) const {
    return Lookup(commands, id, "command");
}

const wxCommandMenuInfo& wxCommandTable::GetMenu(std::int32_t id) const {
    return Lookup(menus, id, "menu");
}

wxMenuItem* wxCommandTable::AppendMenuItem(wxMenu* menu, std::int32_t id, const wxSize& size, bool) const {
    const wxCommandInfo& command = GetCommand(id);
    std::string text = command.label;
    if (!command.accelerator.empty()) {
        // wxWidgets reads the text after a tab as the item's accelerator.
        text += "\t" + command.accelerator;
    }
    auto* item = new wxMenuItem(menu, id, ToWx(text), ToWx(command.longHelp), command.kind);
    const wxImageTable& images = wxImageTable::Instance();
    const std::string key = wxImageTable::ImageKey(command.name, size);
    // GTK takes a picture only before the item is appended, and none on radio items.
    if (!command.noImage && command.kind != wxITEM_RADIO && images.HasImage(key)) {
        const wxBitmap picture = images.GetBitmap(command.name, size);
        if (picture.IsOk()) {
            item->SetBitmap(picture);
        }
    }
    return menu->Append(item);
}

wxToolBarToolBase* wxCommandTable::AddTool(wxToolBar* toolbar, std::int32_t id, const wxSize& size) const {
    const wxCommandInfo& command = GetCommand(id);
    const wxImageTable& images = wxImageTable::Instance();
    wxBitmap picture = images.GetBitmap(command.name, size);
    wxBitmap disabled = images.GetDisabledBitmap(command.name, size);
    if (!picture.IsOk()) {
        // A tool cannot carry an empty picture; broken data shows like missing data.
        const wxImage missing = wxImageTable::MissingImage(size);
        // The missing picture stands in for both states; the disabled state is a grey copy made
        // with the usual luma weights for red, green and blue.
        picture = wxBitmap(missing);
        disabled = wxBitmap(missing.ConvertToGreyscale(0.299, 0.587, 0.114));
    }
    return toolbar->AddTool(id, ToWx(command.label), picture, disabled, command.kind,
                            ToWx(command.shortHelp), ToWx(command.longHelp));
}
