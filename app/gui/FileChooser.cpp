#include "app/gui/FileChooser.h"

#include "framework/wx/WxText.h"

#include <wx/filedlg.h>

namespace {

/// The toolkit's modal file dialog, without a parent, named "filedlg".
class DialogFileChooser final : public FileChooser {
public:
    std::optional<std::string> Choose(const FileRequest& request) override {
        wxFileDialog dialog(nullptr, ToWx(request.message), ToWx(request.defaultDirectory), wxEmptyString,
                            ToWx(request.wildcard), request.style, wxDefaultPosition, wxDefaultSize, "filedlg");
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
