#pragma once

#include "engine/ListLoadOptions.h"

#include <cstdint>

/// Follows one load for its caller: passes the phase and fraction done to the caller's
/// progress callback, at most once per step of the fraction (so a whole load makes a few
/// hundred calls at most, however long the list), and tells whether the caller asked to stop.
/// Reports of one phase never go backwards, and each phase ends with a report of 1.
class LoadProgress {
public:
    /// Steps of a phase's fraction that are worth a report.
    static constexpr int kStepsPerPhase = 50;

    /// Follows nothing: no reports, never cancelled.
    LoadProgress() = default;
    explicit LoadProgress(const ListLoadOptions& options) : callback(&options.progress), cancel(options.cancel) {}

    /// Reports `done` of `total` units of `phase` when that is a step beyond the last report.
    /// Returns false once the load is cancelled.
    bool Report(LoadPhase phase, std::uint64_t done, std::uint64_t total);
    /// The last report of `phase` (fraction 1). Returns false once the load is cancelled.
    bool Finish(LoadPhase phase) { return Report(phase, 1, 1); }
    /// True once the caller asked the load to stop.
    bool Cancelled() const;

private:
    const std::function<void(LoadPhase, double)>* callback = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    LoadPhase currentPhase = LoadPhase::Reading;
    int step = -1;  // the last reported step of `phase`; -1 before its first report
};
