/*
 * Lock and Unlock wrap a std::mutex and keep the holding thread's id in an atomic beside it. A
 * second Lock by the holder, or an Unlock by any other thread, throws instead of deadlocking.
 */
#include "framework/os/FWMutex.h"

#include "framework/base/FWException.h"

void FWMutex::Lock() {
    const auto self = std::this_thread::get_id();
    if (owner.load() == self) FW_THROW(FWEOperationNotAvailable, "lock");
    section.lock();
    owner.store(self);
}

void FWMutex::Unlock() {
    if (owner.load() != std::this_thread::get_id()) FW_THROW(FWEOperationNotAvailable, "unlock");
    // The id is cleared before the mutex is released, so the next thread to take the lock never
    // sees a stale owner.
    owner.store(std::thread::id());
    section.unlock();
}
