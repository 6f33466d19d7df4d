#include "engine/LoadProgress.h"

bool LoadProgress::Report(LoadPhase reported, std::uint64_t done, std::uint64_t total) {
    if (callback != nullptr && *callback) {
        const double fraction = total == 0 || done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
        const int reachedStep = static_cast<int>(fraction * kStepsPerPhase);
        if (reported != currentPhase) {
            currentPhase = reported;
            step = -1;
        }
        if (reachedStep > step) {
            step = reachedStep;
            (*callback)(currentPhase, fraction);
        }
    }
    return !Cancelled();
}

bool LoadProgress::Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
