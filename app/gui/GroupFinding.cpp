#include "app/gui/GroupFinding.h"

#include "engine/DuplicateGroups.h"
#include "engine/GroupsView.h"
#include "engine/ValidatorAddressList.h"
#include "framework/os/FWThread.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxProgressTextDialog.h"

#include <wx/stattext.h>

#include <atomic>
#include <optional>

namespace {

constexpr int kPollMilliseconds = 30;

}  // namespace

/// Groups the list on its own thread; the result is read after Wait.
class GroupFinding::Worker final : public FWThread {
public:
    explicit Worker(const ValidatorAddressList& grouped) : list(grouped) {}
    ~Worker() override {
        AskToStop();
        if (GetState() == kStateRunning) Wait();
    }
    /// The grouping stops within a fraction of a second and finds no groups.
    void AskToStop() { stop = true; }
    std::shared_ptr<const DuplicateGroups> TakeGroups() { return std::move(groups); }

protected:
    int Run() override {
        if (std::optional<DuplicateGroups> found = FindDuplicateGroups(list.GetAddresses(), 0, &stop))
            groups = std::make_shared<const DuplicateGroups>(std::move(*found));
        return 0;
    }

private:
    const ValidatorAddressList& list;
    std::atomic<bool> stop = false;
    // Written by the thread, read by the owner after Wait; null when it stopped.
    std::shared_ptr<const DuplicateGroups> groups;
};

GroupFinding::GroupFinding(wxWindow& owner, std::shared_ptr<const ValidatorAddressList> grouped,
                           std::function<void()> finished, std::function<void()> cancelled)
    : window(owner), list(std::move(grouped)), worker(std::make_unique<Worker>(*list)),
      onFinished(std::move(finished)), onCancelled(std::move(cancelled)) {
    worker->Start();
    Start(kPollMilliseconds);
}

GroupFinding::~GroupFinding() {
    Stop();
    CloseDialog();
    // The worker's destructor stops the grouping and waits for it.
}

void GroupFinding::Resume() {
    waitedFor = true;
    started = std::chrono::steady_clock::now();
}

std::shared_ptr<const DuplicateGroups> GroupFinding::TakeGroups() {
    worker->Wait();
    return worker->TakeGroups();
}

void GroupFinding::Notify() {
    // The toolkit calls timers outside event handling: failures meet the event loop's handling.
    RunGuarded([this] { Poll(); });
}

void GroupFinding::Poll() {
    // A Cancel counts even when the worker ended meanwhile: the user said no before seeing more.
    if (dialog != nullptr && dialog->WasCancelled()) {
        Stop();
        CloseDialog();
        worker->AskToStop();
        window.CallAfter(Guarded(onCancelled));
        return;
    }
    if (worker->IsFinished()) {
        Stop();
        CloseDialog();
        window.CallAfter(Guarded(onFinished));
        return;
    }
    if (dialog == nullptr && waitedFor && std::chrono::steady_clock::now() - started >= progressDelay) {
        dialog = new wxProgressTextDialog(&window, wxID_ANY, "Duplicate Groups", wxDefaultPosition, wxSize(360, -1));
        dialog->GetText()->SetLabel("Grouping the same addresses...");
        // The main window stays usable, as while a list loads.
        dialog->Show();
    }
}

void GroupFinding::CloseDialog() {
    if (dialog == nullptr) return;
    dialog->Destroy();
    dialog = nullptr;
}
