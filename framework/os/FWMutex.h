#pragma once

#include <atomic>
#include <mutex>
#include <thread>

/// A non-recursive lock that knows which thread holds it and refuses misuse instead of
/// deadlocking or corrupting its state.
class FWMutex {
public:
    FWMutex() = default;
    FWMutex(const FWMutex&) = delete;
    FWMutex& operator=(const FWMutex&) = delete;
    ~FWMutex() = default;

    /// Blocks until the lock is free and takes it. Throws FWEOperationNotAvailable ("lock")
    /// when the calling thread already holds it.
    void Lock();
    /// Releases the lock. Throws FWEOperationNotAvailable ("unlock") when the calling thread
    /// does not hold it.
    void Unlock();

private:
    std::mutex section;
    // Read without holding `section`: only the owning thread can find its own id here, so
    // the comparison is meaningful; atomic so that the unlocked read is well defined.
    std::atomic<std::thread::id> owner{};
};
