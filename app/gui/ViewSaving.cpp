#include "app/gui/ViewSaving.h"

#include "app/gui/FileChooser.h"
#include "framework/core/FWLogStream.h"
#include "framework/os/FWFileSystem.h"
#include "framework/os/FWPath.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

std::string SaveDialogTitle(std::optional<ValidatorView> markedView) {
    std::string title = "Save Address List - ";
    if (!markedView) return title;
    switch (*markedView) {
        case ValidatorView::All: return title + "Complete";
        case ValidatorView::Bads: return title + "Bad Addresses";
        case ValidatorView::Duplicates: return title + "Duplicates";
        case ValidatorView::NeedValidate: return title + "Validate Addresses";
    }
    return title;
}

std::string SaveWildcard(const std::string& lastListPath) {
    return Extension(lastListPath, '/') == ".csv" ? "CSV file|*.csv" : "Text file|*.txt";
}

std::string SaveRefusal(const ValidatorAddressList& list) {
    if (list.GetPath().empty()) return "No address list is loaded. Check a list first, then save one of its views.";
    if (!list.HasExportText())
        return "The list file has changed since it was loaded. Check it again before saving.";
    return {};
}

void SaveView(const ValidatorAddressList& list, std::optional<ValidatorView> markedView,
              const std::string& lastListPath) {
    if (const std::string refusal = SaveRefusal(list); !refusal.empty()) {
        ShowMessage(refusal, wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    FileRequest request;
    request.message = SaveDialogTitle(markedView);
    // GTK's dialog starts only in a folder; the preference holds the last list's file path.
    request.defaultDirectory = DirName(lastListPath, '/');
    request.wildcard = SaveWildcard(lastListPath);
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const std::optional<std::string> target = FileChooser::Installed().Choose(request);
    if (!target) return;

    // Streamed, so that saving a large view never holds a second copy of it in memory.
    FWNotification error;
    const auto produce = [&list](const JobControl::ViewSink& write) { return list.WriteViewText(write); };
    if (!WriteFileAtomically(*target, produce, error)) {
        ShowMessage("The list could not be saved to " + *target + ":\n" + error.GetText(), wxOK | wxICON_ERROR, nullptr);
    } else if (error.GetLevel() == kLevelWarning) {
        // Written, but the folder could not be synced: worth a line in the log, not a failure.
        FWLogStream::Instance().Log(error);
    }
}
