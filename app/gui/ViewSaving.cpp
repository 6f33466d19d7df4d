/*
 * Saves the shown view of an address list to a file the user picks. Helpers build the dialog
 * title, the file-type filter and the suggested name, and two refusal checks say why a save cannot
 * go ahead. SaveView ties them together: it checks the list, asks the installed FileChooser for a
 * target, checks again, then streams the export through WriteFileAtomically. The list stays held
 * by shared_ptr until the export is written, and the byte-order mark choice reaches the caller
 * only once a file is chosen.
 */
#include "app/gui/ViewSaving.h"

#include "app/gui/FileChooser.h"
#include "app/gui/ProgramViews.h"
#include "engine/GroupsView.h"
#include "engine/ViewExportCheck.h"
#include "framework/core/FWLogStream.h"
#include "framework/os/FWFileSystem.h"
#include "framework/os/FWPath.h"
#include "framework/wx/wxGUIApplication.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

std::string SaveDialogTitle(std::optional<ValidatorView> markedView) {
    std::string title = "Save Address List - ";
    if (markedView) title += FindView(*markedView).saveName;
    return title;
}

std::string SaveWildcard(const std::string& lastListPath) {
    // The comparison is exact, so a path ending in ".CSV" gets the text filter.
    return Extension(lastListPath, '/') == ".csv" ? "CSV file|*.csv" : "Text file|*.txt";
}

std::string SuggestedFileName(const std::string& listPath, std::optional<ValidatorView> markedView) {
    const std::string view = markedView ? std::string(FindView(*markedView).fileNamePart) : std::string("view");
    const std::string extension = Extension(listPath, '/');
    // Example: list path "/data/customers.txt" with no marked view gives "customers-view.txt"; a
    // list name without an extension gets ".csv".
    return StemName(listPath, '/') + "-" + view + (extension.empty() ? std::string(".csv") : extension);
}

std::string SaveRefusal(const ValidatorAddressList& list) {
    // The block kind picks the message, and the description built from the list and its base name
    // fills in the cases that quote it.
    const ViewExportBlock block = FindViewExportBlock(list, true);
    const std::string reason = DescribeViewExportBlock(block, list, BaseName(list.GetPath(), '/'));
    switch (block) {
        case ViewExportBlock::None: return {};
        case ViewExportBlock::NoList: return "No address list is loaded. Check a list first, then save one of its views.";
        case ViewExportBlock::FileChanged:
            return "The list file has changed since it was loaded. Check it again before saving.";
        case ViewExportBlock::NotText: return "Nothing can be saved: " + reason + ".";
        case ViewExportBlock::NotInEncoding:
            return "Nothing can be saved: " + reason +
                   ", so no addresses were read. Its encoding can be chosen with \"File > Check List With Format...\".";
        case ViewExportBlock::LinesDoNotPair: return "Nothing can be saved: " + reason + ". Check it again before saving.";
    }
    // Reached only for a block value outside the cases listed above.
    return {};
}

std::string TargetRefusal(const ValidatorAddressList& list, const std::string& target) {
    // IsSameFile decides whether the two are the same file, so a different path to the list file
    // is refused as well.
    if (!IsSameFile(target, list.GetPath())) return {};
    return "The view cannot be saved over the list it comes from (" + target + "). Choose another file.";
}

void SaveView(std::shared_ptr<const ValidatorAddressList> list, std::optional<ValidatorView> markedView,
              const std::string& lastListPath, bool& addByteOrderMark) {
    // Checked before the dialog, so a list that cannot be saved never opens it.
    if (const std::string refusal = SaveRefusal(*list); !refusal.empty()) {
        ShowMessage(refusal, wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    FileRequest request;
    request.message = SaveDialogTitle(markedView);
    // GTK's dialog starts only in a folder; the preference holds the last list's file path.
    request.defaultDirectory = DirName(lastListPath, '/');
    request.wildcard = SaveWildcard(lastListPath);
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    request.defaultFileName = SuggestedFileName(list->GetPath(), markedView);
    // The check box writes into this local copy, and addByteOrderMark changes only after a file is
    // chosen, so cancelling keeps the caller's setting.
    bool withMark = addByteOrderMark;
    request.checkBoxLabel = kByteOrderMarkLabel;
    request.checkBoxValue = &withMark;
    const std::optional<std::string> target = FileChooser::Installed().Choose(request);
    if (!target) return;
    addByteOrderMark = withMark;
    // The dialog may have been open for a while: the list file may have changed meanwhile.
    for (const std::string& refusal : {TargetRefusal(*list, *target), SaveRefusal(*list)}) {
        if (refusal.empty()) continue;
        ShowMessage(refusal, wxOK | wxICON_INFORMATION, nullptr);
        return;
    }

    // Streamed, so that saving a large view never holds a second copy of it in memory.
    FWNotification error;
    // Groups are used only when the marked view is the Groups view and the list has them;
    // otherwise the list's own view text is written.
    const DuplicateGroups* groups = markedView == ValidatorView::Groups ? list->GetDuplicateGroups() : nullptr;
    // list is captured by reference; the lambda runs only inside WriteFileAtomically below, while
    // list is still held.
    const auto produce = [&list, groups, withMark](const JobControl::ViewSink& write) {
        // The UTF-8 byte-order mark goes first, and a failed write ends production at once.
        if (withMark && !write("\xEF\xBB\xBF")) return false;
        // The groups view saves as the checker exports it: group by group, with its columns.
        return groups != nullptr ? WriteGroupsExport(*list, *groups, write) : list->WriteViewText(write);
    };
    // On failure, error carries the text shown to the user; on success, a warning level still
    // leaves something worth logging.
    if (!WriteFileAtomically(*target, produce, error)) {
        ShowMessage("The list could not be saved to " + *target + ":\n" + error.GetText(), wxOK | wxICON_ERROR, nullptr);
    } else if (error.GetLevel() == kLevelWarning) {
        // Written, but the folder could not be synced: worth a line in the log, not a failure.
        FWLogStream::Instance().Log(error);
    }
}
