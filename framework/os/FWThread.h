#pragma once

#include "framework/base/FWNotification.h"
#include "framework/base/FWPublishSubscribe.h"

#include <cstdint>
#include <memory>

/// Suspends the calling thread for at least `milliseconds`.
void Sleep(std::uint32_t milliseconds);

/// One worker thread as an object: a subclass overrides Run, the owner starts it and waits for
/// it, kills it or lets it delete itself. Progress is published as status notifications on the
/// worker thread; a failure inside Run never escapes the thread: it is published and kept as
/// the error record.
///
/// Kill cannot stop a thread from outside: it detaches it and marks it finished with exit code
/// -1. The detached body touches the object no more once Run returns, but Run itself keeps
/// running, so an object must not be destroyed while its Run still uses it; owners Wait or
/// Detach instead.
class FWThread : public FWPublisher {
public:
    /// Status codes published by the thread (level 6, empty text).
    static constexpr std::int32_t kEventStarted = 0;
    static constexpr std::int32_t kEventBaseRun = 1;
    static constexpr std::int32_t kEventReturned = 2;
    static constexpr std::int32_t kEventKilled = 4;

    /// Values of the thread's state.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateRunning = 1;
    static constexpr int kStateFinished = 3;

    FWThread();
    /// Kills a still-running thread first (see Kill).
    ~FWThread() override;

    /// Starts the thread. Throws FWEOperationNotAvailable ("Run") unless the thread is idle,
    /// FWEOperationFailed ("thread create") when the system refuses a new thread.
    void Start();
    bool IsFinished() const;
    /// Blocks until the thread has finished and returns its exit code (-1 after a failure or a
    /// kill). Throws FWEOperationNotAvailable ("Wait") on an idle thread and when called from
    /// the thread itself, which could never finish.
    int Wait();
    /// Marks a running thread finished with exit code -1, lets it go and publishes event 4; a
    /// thread that is not running is left alone. Throws FWEOperationNotAvailable ("Kill") when
    /// called from the running thread itself.
    void Kill();
    /// Hands the object over: it deletes itself when the thread ends, or at once when the thread
    /// is idle or finished. Throws FWEOperationNotAvailable ("Detach") when called from the
    /// running thread itself.
    void Detach();
    /// Kills a running thread and returns to idle, so that it can be started again.
    virtual void Reset();
    /// The error record: code 0 and level 3 unless Run failed.
    FWNotification GetError() const;
    int GetState() const;

protected:
    /// The thread's work; its result becomes the exit code. The base version publishes event 1
    /// and returns the current exit code.
    virtual int Run();

private:
    struct Shared;

    static void Body(FWThread* self, std::shared_ptr<Shared> shared, std::uint64_t run);
    bool CalledFromRunningThread() const;
    void ReturnToIdle();

    // Held by the object and by its thread body, so that a killed body can still learn that
    // it was killed after the object is gone.
    std::shared_ptr<Shared> shared;
};
