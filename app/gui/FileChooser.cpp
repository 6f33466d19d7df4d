#include "app/gui/FileChooser.h"

#include "framework/wx/WxText.h"

#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>

#include <optional>

namespace {

/// The request's check box, added to the toolkit's dialog; reads its state back on confirmation.
class CheckBoxHook final : public wxFileDialogCustomizeHook {
public:
    CheckBoxHook(std::string label, bool& value) : text(std::move(label)), state(value) {}

    void AddCustomControls(wxFileDialogCustomize& customizer) override {
        checkBox = customizer.AddCheckBox(ToWx(text));
        checkBox->SetValue(state);
    }
    void TransferDataFromCustomControls() override { state = checkBox->GetValue(); }

private:
    std::string text;
    bool& state;
    wxFileDialogCheckBox* checkBox = nullptr;
};

/// The toolkit's modal file dialog, without a parent, named "filedlg".
class DialogFileChooser final : public FileChooser {
public:
    std::optional<std::string> Choose(const FileRequest& request) override {
        // The hook outlives the dialog that refers to it.
        std::optional<CheckBoxHook> hook;
        wxFileDialog dialog(nullptr, ToWx(request.message), PathToWx(request.defaultDirectory),
                            PathToWx(request.defaultFileName), ToWx(request.wildcard), request.style, wxDefaultPosition,
                            wxDefaultSize, "filedlg");
        if (request.checkBoxValue != nullptr) {
            hook.emplace(request.checkBoxLabel, *request.checkBoxValue);
            dialog.SetCustomizeHook(*hook);
        }
        if (dialog.ShowModal() != wxID_OK) return std::nullopt;
        return PathFromWx(dialog.GetPath());
    }
};

std::unique_ptr<FileChooser>& InstalledChooser() {
    static std::unique_ptr<FileChooser> chooser = std::make_unique<DialogFileChooser>();
    return chooser;
}

}  // namespace

FileChooser& FileChooser::Installed() { return *InstalledChooser(); }

void FileChooser::Install(std::unique_ptr<FileChooser> chooser) {
    InstalledChooser() = chooser ? std::move(chooser) : std::make_unique<DialogFileChooser>();
}
