#pragma once

#include "app/gui/ListLoadJob.h"

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class wxProgressTextDialog;
class wxWindow;

/// One list load of the main window in progress: the worker, and a progress dialog (phase,
/// percentage, Cancel) that appears only when the load takes longer than `progressDelay`.
/// Polls the worker on the main thread; when the worker is done it hands over to `finished`
/// through the event queue, so the owner may destroy this object there. Destroying it earlier
/// cancels the load and waits for the worker, which stops at its next chunk of work.
class ListLoading final : private wxTimer {
public:
    /// How long a load runs before the progress dialog shows.
    static inline std::chrono::milliseconds progressDelay{300};

    /// Starts loading `path`. `finished` runs on the main thread once the worker has ended.
    ListLoading(wxWindow& owner, const std::string& path, const ListFormat& format, std::function<void()> finished);
    ~ListLoading() override;

    const std::string& GetPath() const { return job.GetPath(); }
    /// The progress dialog while it shows, else null.
    wxProgressTextDialog* GetDialog() const { return dialog; }

    /// The result once `finished` has been called: the loaded list, or null when the user
    /// cancelled. A list that could not be read comes with its reason in GetLoadError.
    std::unique_ptr<ValidatorAddressList> TakeList();

private:
    void Notify() override;
    /// One look at the worker: hands over when it is done, else shows or updates the dialog.
    void Poll();
    void ShowDialog();
    void UpdateDialog();
    void CloseDialog();

    wxWindow& window;
    ListLoadJob job;
    std::function<void()> onFinished;
    std::chrono::steady_clock::time_point started;
    wxProgressTextDialog* dialog = nullptr;
};

/// "Checking addresses: 45%": the phase's name and how much of it is done.
std::string ProgressText(ListLoadJob::Progress progress);
