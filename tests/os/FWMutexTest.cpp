/*
 * Tests that FWMutex is a non-recursive lock owned by one thread. Unlocking a free mutex, locking
 * it twice from the same thread and unlocking it from another thread are each refused with
 * FWEOperationNotAvailable, and the owner keeps the lock after a refusal. A counter shared by four
 * threads checks that the mutex excludes them from each other.
 */
#include "framework/os/FWMutex.h"

#include "framework/base/FWException.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(FWMutex, RelockingAndForeignUnlockingAreRefused) {
    FWMutex mutex;
    try {
        mutex.Unlock();
        ADD_FAILURE() << "unlocking a free mutex";
    } catch (const FWEOperationNotAvailable& error) {
        EXPECT_EQ(error.GetText(), "Operation unlock not available");
    }

    mutex.Lock();
    try {
        mutex.Lock();
        ADD_FAILURE() << "second lock";
    } catch (const FWEOperationNotAvailable& error) {
        EXPECT_EQ(error.GetText(), "Operation lock not available");
    }

    std::string foreign;
    // The foreign unlock runs on its own thread and is joined at once. The exception is caught
    // inside that thread, because one escaping a std::thread function would terminate the program.
    std::thread([&] {
        try {
            mutex.Unlock();
        } catch (const FWEOperationNotAvailable& error) {
            foreign = error.GetText();
        }
    }).join();
    EXPECT_EQ(foreign, "Operation unlock not available");

    mutex.Unlock();  // the owner still holds it after the refusals
    mutex.Lock();
    mutex.Unlock();
}

TEST(FWMutex, ExcludesOtherThreads) {
    FWMutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                mutex.Lock();
                ++counter;
                mutex.Unlock();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // 4 threads times 20000 increments gives 80000; any increments that overlapped would leave the
    // count lower.
    EXPECT_EQ(counter, 80000);
}
