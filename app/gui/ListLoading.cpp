#include "app/gui/ListLoading.h"

#include "framework/wx/WxText.h"
#include "framework/wx/wxGUIApplication.h"
#include "framework/wx/wxProgressTextDialog.h"

#include <wx/stattext.h>

#include <cmath>

namespace {

constexpr int kPollMilliseconds = 30;

}  // namespace

std::string ProgressText(ListLoadJob::Progress progress) {
    const char* phase = "";
    switch (progress.phase) {
        case LoadPhase::Reading: phase = "Reading the list"; break;
        case LoadPhase::Decoding: phase = "Decoding the text"; break;
        case LoadPhase::Detecting: phase = "Detecting the format"; break;
        case LoadPhase::Checking: phase = "Checking addresses"; break;
        case LoadPhase::FindingDuplicates: phase = "Finding duplicates"; break;
    }
    const long percent = std::lround(std::clamp(progress.fraction, 0.0, 1.0) * 100);
    return std::string(phase) + ": " + std::to_string(percent) + "%";
}

ListLoading::ListLoading(wxWindow& owner, const std::string& path, const ListFormat& format,
                         std::function<void()> finished)
    : window(owner), job(path, format), onFinished(std::move(finished)), started(std::chrono::steady_clock::now()) {
    job.Start();
    Start(kPollMilliseconds);
}

ListLoading::~ListLoading() {
    Stop();
    CloseDialog();
    // The job's destructor cancels a load that still runs and waits for it.
}

std::unique_ptr<ValidatorAddressList> ListLoading::TakeList() {
    job.Wait();
    auto list = job.TakeList();
    if (job.IsCancelled()) return nullptr;
    return list;
}

void ListLoading::Notify() {
    // The toolkit calls timers outside event handling: failures meet the event loop's handling.
    RunGuarded([this] { Poll(); });
}

void ListLoading::Poll() {
    if (job.IsFinished()) {
        Stop();
        CloseDialog();
        window.CallAfter(Guarded(onFinished));
        return;
    }
    if (dialog == nullptr && std::chrono::steady_clock::now() - started >= progressDelay) ShowDialog();
    if (dialog != nullptr) UpdateDialog();
}

void ListLoading::ShowDialog() {
    dialog = new wxProgressTextDialog(&window, wxID_ANY, "Check List", wxDefaultPosition, wxSize(360, -1));
    // The main window stays usable, so that it can be closed while a list loads.
    dialog->Show();
    UpdateDialog();
}

void ListLoading::UpdateDialog() {
    if (dialog->WasCancelled()) job.Cancel();
    const std::string text = job.IsCancelled() ? std::string("Cancelling...") : ProgressText(job.GetProgress());
    // Set directly: the dialog's own Update would process events inside this timer.
    dialog->GetText()->SetLabel(ToWx(text));
}

void ListLoading::CloseDialog() {
    if (dialog == nullptr) return;
    dialog->Destroy();
    dialog = nullptr;
}
