#pragma once

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>

class ValidatorAddressList;
class wxProgressTextDialog;
class wxWindow;
struct DuplicateGroups;

/// The duplicate groups of one loaded list, found on a worker thread so that the window keeps
/// painting while a long list is grouped. A progress dialog with Cancel appears when the work
/// takes longer than `progressDelay`. Polls the worker on the main thread and hands over
/// through the event queue, so the owner may destroy this object in its callbacks.
///
/// Cancel closes the dialog, asks the worker to stop (it does within a fraction of a second,
/// with no groups) and calls `cancelled`; the owner then drops this object. Destroying it stops
/// the worker the same way and waits for it.
class GroupFinding final : private wxTimer {
public:
    static inline std::chrono::milliseconds progressDelay{300};

    GroupFinding(wxWindow& owner, std::shared_ptr<const ValidatorAddressList> list, std::function<void()> finished,
                 std::function<void()> cancelled);
    ~GroupFinding() override;

    /// The list being grouped.
    const ValidatorAddressList* GetList() const { return list.get(); }
    /// When the grouping started.
    std::chrono::steady_clock::time_point GetStart() const { return begun; }
    /// The progress dialog while it shows, else null.
    wxProgressTextDialog* GetDialog() const { return dialog; }
    /// Shows the progress dialog again, for another wait on the same grouping.
    void Resume();
    /// The groups once `finished` has been called; null after a Cancel.
    std::shared_ptr<const DuplicateGroups> TakeGroups();

private:
    class Worker;

    void Notify() override;
    void Poll();
    void CloseDialog();

    wxWindow& window;
    std::shared_ptr<const ValidatorAddressList> list;
    std::unique_ptr<Worker> worker;
    std::function<void()> onFinished;
    std::function<void()> onCancelled;
    const std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    // Since when the dialog is due: the start, or the last Resume.
    std::chrono::steady_clock::time_point started = begun;
    wxProgressTextDialog* dialog = nullptr;
    bool waitedFor = true;
};
