#include "app/gui/GroupFinding.h"

#include "engine/DuplicateGroups.h"
#include "engine/GroupsView.h"
#include "engine/ValidatorAddressList.h"
#include "framework/os/FWThread.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxProgressTextDialog.h"

#include <wx/stattext.h>

namespace {

constexpr int kPollMilliseconds = 30;

}  // namespace

/// Groups the list on its own thread; the result is read after Wait.
class GroupFinding::Worker final : public FWThread {
public:
    explicit Worker(const ValidatorAddressList& grouped) : list(grouped) {}
    ~Worker() override {
        if (GetState() == kStateRunning) Wait();
    }
    std::shared_ptr<const DuplicateGroups> TakeGroups() { return std::move(groups); }

protected:
    int Run() override {
        groups = std::make_shared<const DuplicateGroups>(FindDuplicateGroups(list.GetAddresses(), 0));
        return 0;
    }

private:
    const ValidatorAddressList& list;
    // Written by the thread, read by the owner after Wait.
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
    // The worker's destructor waits for the grouping to end.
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
        CloseDialog();
        waitedFor = false;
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
