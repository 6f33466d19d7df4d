#include "engine/ParallelWork.h"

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
        std::vector<std::jthread> helpers;
        std::vector<unsigned> onCaller;  // parts whose thread could not be started
        helpers.reserve(parts);
        onCaller.reserve(parts);
        for (unsigned part = 1; part < parts; ++part) {
            try {
                helpers.emplace_back(guarded, part);
            } catch (const std::system_error&) {
                onCaller.push_back(part);
            }
        }
        if (parts > 0) guarded(0);
        for (const unsigned part : onCaller) guarded(part);
    }
    if (failure) std::rethrow_exception(failure);
}
