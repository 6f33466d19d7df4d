#pragma once

#include <chrono>
#include <string_view>

/// Measures one user-visible step for the benchmark script: with CORVANEL_TIMINGS set in the
/// environment, the destructor prints "corvanel: <what>: <seconds> s" on standard error.
/// Otherwise it does nothing.
class StepTiming {
public:
    explicit StepTiming(std::string_view what, std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now())
        : step(what), started(since) {}
    ~StepTiming();
    StepTiming(const StepTiming&) = delete;
    StepTiming& operator=(const StepTiming&) = delete;

private:
    std::string_view step;
    std::chrono::steady_clock::time_point started;
};
