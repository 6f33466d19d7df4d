/*
 * Chooses thread counts for work and runs one part per thread, with part 0 on the caller.
 * PrepareFreshMemory uses RunInParallel to fault in huge-page-sized spans at once. Exceptions from
 * parts are collected, and the first is rethrown after every part has ended.
 */
#include "engine/ParallelWork.h"

#include "framework/os/FWMemoryAdvice.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

unsigned LoadThreads(unsigned requested) {
    if (requested != 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

unsigned WorkParts(unsigned requested, std::size_t amount, std::size_t minimum) {
    if (requested != 0) return requested;
    return amount >= minimum ? LoadThreads(0) : 1U;
}

void PrepareFreshMemory(void* data, std::size_t size, unsigned parts) {
    AdviseHugePages(data, size);
    if (parts <= 1) return;
    // Pieces of a whole number of huge pages' size.
    constexpr std::size_t kHugePage = std::size_t{1} << 21;
    // Rounds each share up to whole 2 MiB pages. For example, 10 MiB on 3 parts gives 4 MiB
    // pieces, so the spans are 0–4, 4–8 and 8–10 MiB.
    const std::size_t piece = (size / parts + kHugePage - 1) / kHugePage * kHugePage;
    auto* const bytes = static_cast<unsigned char*>(data);
    RunInParallel(parts, [&](unsigned part) {
        // Clamped because rounding up can push a late part past the end, which then gets a
        // zero-length span.
        const std::size_t begin = std::min(size, piece * part);
        FaultInPages(bytes + begin, std::min(size, begin + piece) - begin);
    });
}

void RunInParallel(unsigned parts, const std::function<void(unsigned part)>& work) {
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto guarded = [&](unsigned part) {
        try {
            work(part);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    };
    {
        // These jthreads join when the block closes, so `failure` is read only after every helper
        // has finished.
        std::vector<std::jthread> helpers;
        std::vector<unsigned> onCaller;  // parts whose thread could not be started
        helpers.reserve(parts);
        onCaller.reserve(parts);
        for (unsigned part = 1; part < parts; ++part) {
            try {
                helpers.emplace_back(guarded, part);
            } catch (const std::system_error&) {
                // A part whose thread cannot start runs on the caller after part 0, so it still
                // runs, though not concurrently.
                onCaller.push_back(part);
            }
        }
        if (parts > 0) guarded(0);
        for (const unsigned part : onCaller) guarded(part);
    }
    if (failure) std::rethrow_exception(failure);
}
