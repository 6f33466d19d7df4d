#pragma once

#include <wx/dialog.h>

#include <memory>

class wxBrowserHtmlWindow;
class wxFWNotificationEvent;
class wxFWNotificationForwarder;
class wxUpdateCheckThread;
class wxUpdateChecker;

/// The hidden dialog of one update check, shown only to present a newer version's information.
/// A wxUpdateChecker makes it and knows it as its current check until a later check replaces
/// it. It owns the check's worker (until it detaches it) and, for a check that is not
/// interactive, the forwarder of the worker's notifications.
class wxUpdateCheckDialog : public wxDialog {
public:
    /// A child of `parent`, built hidden, the current check of `checker`.
    wxUpdateCheckDialog(wxWindow* parent, wxUpdateChecker& checker);
    /// Stops listening to the worker and lets it finish on its own.
    ~wxUpdateCheckDialog() override;

    /// Handles the worker's notifications (main thread): a normal end of the check (code 2)
    /// shows its outcome; anything else changes nothing.
    void OnNotification(wxFWNotificationEvent& event);

    wxBrowserHtmlWindow* GetHtmlWindow() const { return html; }
    /// True while this dialog's worker has not finished.
    bool IsChecking() const;

private:
    friend class wxUpdateChecker;

    // Runs the check with a progress dialog; returns when it has been shown or cancelled.
    void RunInteractive();
    // Starts the check; its end arrives as a notification.
    void StartQuietly();
    // Leaves the dialog to deferred deletion; it is no longer the current one.
    void Discard();
    // True while no later check has replaced this one.
    bool IsCurrent() const { return checker != nullptr; }

    std::unique_ptr<wxFWNotificationForwarder> forwarder;
    wxBrowserHtmlWindow* html = nullptr;
    wxUpdateCheckThread* thread = nullptr;
    // The checker while this is its current check; null once replaced or the checker has gone.
    wxUpdateChecker* checker;
    // True while a wait or modal loop of this dialog is running: it must not be deleted then.
    bool busy = false;
};

