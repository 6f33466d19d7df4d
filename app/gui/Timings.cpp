/*
 * The destructor reports a step's steady-clock time on standard error; the environment variable is
 * read once per process.
 */
#include "app/gui/Timings.h"

#include <cstdio>
#include <cstdlib>

StepTiming::~StepTiming() {
    static const bool wanted = std::getenv("CORVANEL_TIMINGS") != nullptr;
    if (!wanted) return;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::fprintf(stderr, "corvanel: %.*s: %.3f s\n", static_cast<int>(step.size()), step.data(), seconds.count());
}
