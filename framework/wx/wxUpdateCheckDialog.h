#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string_view>

class wxBrowserHtmlWindow;
class wxFWNotificationEvent;
class wxFWNotificationForwarder;
class wxUpdateCheckThread;

/// Asks the maker's server whether a newer version exists, on a worker thread.
/// Interactive: a progress dialog with Cancel while the check runs, then the newer version's
/// information, "Your <product> version is up-to-date." or the failure. Not interactive: nothing
/// is shown unless a newer version exists; the result arrives later through the event queue.
/// A check started while another runs replaces it: the older result is never shown.
/// Throws FWEOperationFailed when no thread can be started.
void StartUpdateCheck(std::string_view suffix, std::string_view proxy, bool interactive);

/// The hidden dialog of one update check, shown only to present a newer version's information.
/// There is at most one; it owns the check's worker (until it detaches it) and, for a check
/// that is not interactive, the forwarder of the worker's notifications.
class wxUpdateCheckDialog : public wxDialog {
public:
    /// A child of `parent`, built hidden.
    explicit wxUpdateCheckDialog(wxWindow* parent);
    /// Stops listening to the worker and lets it finish on its own.
    ~wxUpdateCheckDialog() override;

    /// The current dialog, or null.
    static wxUpdateCheckDialog* Current();

    /// Handles the worker's notifications (main thread): a normal end of the check (code 2)
    /// shows its outcome; anything else changes nothing.
    void OnNotification(wxFWNotificationEvent& event);

    wxBrowserHtmlWindow* GetHtmlWindow() const { return html; }
    /// True while this dialog's worker has not finished.
    bool IsChecking() const;

private:
    friend void StartUpdateCheck(std::string_view suffix, std::string_view proxy, bool interactive);
    friend wxUpdateCheckDialog* GetUpdateCheckDialog();

    // Runs the check with a progress dialog; returns when it has been shown or cancelled.
    void RunInteractive();
    // Starts the check; its end arrives as a notification.
    void StartQuietly();
    // Leaves the dialog to deferred deletion; it is no longer the current one.
    void Discard();

    std::unique_ptr<wxFWNotificationForwarder> forwarder;
    wxBrowserHtmlWindow* html = nullptr;
    wxUpdateCheckThread* thread = nullptr;
    // True while a wait or modal loop of this dialog is running: it must not be deleted then.
    bool busy = false;
};

/// Deletes the current update check dialog, if any, and makes a new hidden one, a child of
/// the application's top window.
wxUpdateCheckDialog* GetUpdateCheckDialog();
