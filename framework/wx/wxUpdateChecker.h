#pragma once

#include <string_view>

class wxUpdateCheckDialog;
class wxWindow;

/// The update checks of one window: asks the maker's server whether a newer version exists,
/// on a worker thread, through a hidden wxUpdateCheckDialog (a child of the window) that shows
/// only when it has something to say. There is at most one check at a time: a check started
/// while another runs replaces it, and the older result is never shown.
///
/// The owner (the main window) keeps this object for as long as the window lives. Main
/// thread only.
class wxUpdateChecker {
public:
    /// Checks for `parent`, whose children the check dialogs become.
    explicit wxUpdateChecker(wxWindow* parent);
    /// Lets a running check's worker finish on its own; its result is dropped.
    ~wxUpdateChecker();
    wxUpdateChecker(const wxUpdateChecker&) = delete;
    wxUpdateChecker& operator=(const wxUpdateChecker&) = delete;

    /// Starts a check that shows nothing unless a newer version exists; the result arrives
    /// later through the event queue. Throws FWEOperationFailed when no thread can be started.
    void CheckQuietly(std::string_view suffix, std::string_view proxy);
    /// Runs a check with a progress dialog and Cancel, then shows the newer version's
    /// information, "Your <product> version is up-to-date." or the failure. Returns when that
    /// has been answered, or at once when Cancel is pressed. Throws as CheckQuietly.
    void CheckInteractively(std::string_view suffix, std::string_view proxy);

    /// The dialog of the current check, or null.
    wxUpdateCheckDialog* Current() const { return current; }

private:
    friend class wxUpdateCheckDialog;

    void Start(std::string_view suffix, std::string_view proxy, bool interactive);
    /// The current dialog stops being the current one; it is deleted unless it is busy.
    void Release();
    /// Called by a dialog that goes: it is no longer the current one.
    void Forget(const wxUpdateCheckDialog* dialog);

    wxWindow* parent;
    wxUpdateCheckDialog* current = nullptr;
};
