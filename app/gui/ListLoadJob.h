#pragma once

#include "engine/ListLoadOptions.h"
#include "engine/ValidatorAddressList.h"
#include "framework/os/FWThread.h"

#include <atomic>
#include <memory>
#include <string>

/// Loads one list file on a worker thread into a fresh list object, so that the window keeps
/// painting and the list on screen stays as it is until the new one is complete. Progress is
/// readable from any thread at any time; the result is taken on the owner's thread after Wait.
class ListLoadJob final : public FWThread {
public:
    struct Progress {
        LoadPhase phase = LoadPhase::Reading;
        double fraction = 0;
    };

    /// A load of `listPath` read with `listFormat` (what it gives is used, the rest detected).
    ListLoadJob(std::string listPath, ListFormat listFormat);
    /// Stops a running load at its next chunk of work and waits for the thread.
    ~ListLoadJob() override;

    const std::string& GetPath() const { return path; }
    /// Asks the load to stop; it ends at its next chunk of work without a list.
    void Cancel() { cancelled = true; }
    bool IsCancelled() const { return cancelled; }
    Progress GetProgress() const;

    /// The loaded list once the thread has finished (call Wait first); null when the load was
    /// cancelled. A list that could not be read comes with its reason in GetLoadError.
    std::unique_ptr<ValidatorAddressList> TakeList() { return std::move(list); }

protected:
    int Run() override;

private:
    std::string path;
    ListFormat format;
    std::atomic<bool> cancelled{false};
    std::atomic<LoadPhase> phase{LoadPhase::Reading};
    std::atomic<double> fraction{0};
    // Written by the worker, read by the owner after Wait.
    std::unique_ptr<ValidatorAddressList> list;
};
