#include "framework/os/FWThread.h"

#include "framework/base/FWException.h"
#include "framework/base/FWForeignException.h"
#include "framework/os/FWFileSystem.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

/// Everything the owner and the thread body share, guarded by `lock`. The lock is recursive
/// because the body publishes while holding it (so that no owner can kill and delete the object
/// in the middle of a publish) and a subscriber may ask the thread for its state or error.
struct FWThread::Shared {
    mutable std::recursive_mutex lock;
    std::condition_variable_any finished;
    int state = kStateIdle;
    int exitCode = -1;
    FWNotification error;
    bool autoDelete = false;
    std::thread handle;
    std::thread::id id;
    // Counts starts and kills: a body whose number no longer matches was killed and must not
    // touch the object again.
    std::uint64_t run = 0;
};

namespace {

// Joins a thread handle taken out of the shared state, outside the lock. A handle of the
// calling thread itself (an object deleted by its own body) can only be let go.
void Release(std::thread handle) {
    if (!handle.joinable()) return;
    if (handle.get_id() == std::this_thread::get_id()) {
        handle.detach();
    } else {
        handle.join();
    }
}

}  // namespace

void Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

FWThread::FWThread() : shared(std::make_shared<Shared>()) {}

FWThread::~FWThread() {
    try {
        Kill();
    } catch (const FWException&) {
        // Only a Run that deletes its own object gets here; its body notices nothing more.
    }
    ReturnToIdle();
}

void FWThread::Start() {
    std::optional<std::string> failure;
    {
        std::lock_guard guard(shared->lock);
        if (shared->state != kStateIdle) FW_THROW(FWEOperationNotAvailable, "Run");
        const std::uint64_t run = ++shared->run;
        // A restarted thread begins with a fresh record, so an earlier run's failure cannot be
        // read as this run's.
        shared->exitCode = -1;
        shared->error = FWNotification();
        try {
            // The body waits for this lock before it does anything, so the state below is set
            // before it can be seen.
            shared->handle = std::thread(&FWThread::Body, this, shared, run);
            shared->id = shared->handle.get_id();
            shared->state = kStateRunning;
        } catch (const std::system_error& error) {
            failure = SystemErrorText(error.code().value());
        }
    }
    if (failure) FW_THROW(FWEOperationFailed, "thread create", *failure);
}

void FWThread::Body(FWThread* self, std::shared_ptr<Shared> shared, std::uint64_t run) {
    std::unique_lock guard(shared->lock);
    if (shared->run != run) return;  // killed before it began
    int result = -1;
    std::optional<FWNotification> failure;
    try {
        self->Publish(FWNotification(kEventStarted));
        guard.unlock();
        result = self->Run();
        guard.lock();
        if (shared->run != run) return;  // killed while running: the object may be gone
        self->Publish(FWNotification(kEventReturned));
    } catch (...) {
        failure = FWCurrentExceptionNotification();
        if (!guard.owns_lock()) guard.lock();
        if (shared->run != run) return;
        try {
            self->Publish(*failure);
        } catch (...) {
            // A subscriber that fails on the error changes nothing: the record keeps it.
        }
    }
    shared->state = kStateFinished;
    if (failure) {
        shared->error = *failure;
        shared->exitCode = -1;
    } else {
        shared->exitCode = result;
    }
    const bool deleteSelf = shared->autoDelete;
    shared->finished.notify_all();
    guard.unlock();
    if (deleteSelf) delete self;
}

int FWThread::Run() {
    int code = 0;
    {
        std::lock_guard guard(shared->lock);
        code = shared->exitCode;
    }
    Publish(FWNotification(kEventBaseRun));
    return code;
}

bool FWThread::CalledFromRunningThread() const {
    std::lock_guard guard(shared->lock);
    return shared->state == kStateRunning && shared->id == std::this_thread::get_id();
}

bool FWThread::IsFinished() const {
    std::lock_guard guard(shared->lock);
    return shared->state == kStateFinished;
}

int FWThread::GetState() const {
    std::lock_guard guard(shared->lock);
    return shared->state;
}

FWNotification FWThread::GetError() const {
    std::lock_guard guard(shared->lock);
    return shared->error;
}

int FWThread::Wait() {
    if (CalledFromRunningThread()) FW_THROW(FWEOperationNotAvailable, "Wait");
    std::thread handle;
    int code = -1;
    {
        std::unique_lock guard(shared->lock);
        if (shared->state != kStateFinished && shared->state != kStateRunning) {
            FW_THROW(FWEOperationNotAvailable, "Wait");
        }
        shared->finished.wait(guard, [this] { return shared->state != kStateRunning; });
        code = shared->exitCode;
        handle = std::move(shared->handle);
    }
    Release(std::move(handle));
    return code;
}

void FWThread::Kill() {
    if (CalledFromRunningThread()) FW_THROW(FWEOperationNotAvailable, "Kill");
    bool wasRunning = false;
    {
        std::lock_guard guard(shared->lock);
        if (shared->state == kStateRunning) {
            wasRunning = true;
            ++shared->run;
            if (shared->handle.joinable()) shared->handle.detach();
            shared->exitCode = -1;
            shared->state = kStateFinished;
            shared->finished.notify_all();
        }
    }
    if (wasRunning) Publish(FWNotification(kEventKilled));
}

void FWThread::Detach() {
    if (CalledFromRunningThread()) FW_THROW(FWEOperationNotAvailable, "Detach");
    bool deleteNow = false;
    {
        std::lock_guard guard(shared->lock);
        shared->autoDelete = true;
        if (shared->state == kStateRunning) {
            // The body deletes the object, so nobody is left to join the thread.
            if (shared->handle.joinable()) shared->handle.detach();
        } else {
            deleteNow = true;
        }
    }
    if (deleteNow) delete this;
}

void FWThread::Reset() {
    Kill();
    ReturnToIdle();
}

void FWThread::ReturnToIdle() {
    std::thread handle;
    {
        std::lock_guard guard(shared->lock);
        shared->state = kStateIdle;
        handle = std::move(shared->handle);
    }
    Release(std::move(handle));
}
