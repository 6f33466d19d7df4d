/*
 * Tests the FWThread lifecycle. Start runs Run on a worker thread, Wait returns its exit code, and
 * GetState moves from idle to finished until Reset. Subscribers receive events by code: 0 at
 * start, 2 after a normal end, 1 from the base Run, and 4 after a kill. When Run throws, they
 * receive the error record instead of event 2. The helper threads let a test choose Run's body or
 * hold it inside Run through shared latches, and NotAvailableText turns a refused call into its
 * message.
 */
#include "framework/os/FWThread.h"

#include "framework/base/FWException.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// Collects what a thread publishes; notified on the worker thread, read by the test.
class Recorder : public FWSubscriber {
public:
    // The append happens under the lock, so a test reading through Codes or Seen never sees the
    // vector while the worker is changing it.
    void Notify(const FWNotification& notification, FWPublisher*) override {
        std::lock_guard guard(lock);
        seen.push_back(notification);
    }
    std::vector<int> Codes() const {
        std::lock_guard guard(lock);
        std::vector<int> codes;
        for (const auto& notification : seen) codes.push_back(notification.GetCode());
        return codes;
    }
    // Returns a copy, so the caller can inspect it after the lock is released.
    std::vector<FWNotification> Seen() const {
        std::lock_guard guard(lock);
        return seen;
    }

private:
    mutable std::mutex lock;
    std::vector<FWNotification> seen;
};

// Runs a given function; reports its own destruction when asked to.
class ScriptedThread : public FWThread {
public:
    explicit ScriptedThread(std::function<int(ScriptedThread&)> script) : work(std::move(script)) {}
    // Fulfils the promise, if a test set one, so a test thread can see when a detached object is
    // deleted.
    ~ScriptedThread() override {
        if (destroyed) destroyed->set_value();
    }
    std::promise<void>* destroyed = nullptr;

protected:
    // Passes the object itself, so a script can call Wait, Kill, Detach or Start from inside its
    // own thread.
    int Run() override { return work(*this); }

private:
    std::function<int(ScriptedThread&)> work;
};

// Lets a test hold a thread inside Run. Owned jointly by the test and the thread, because a
// killed thread may leave Run after the test has moved on.
struct Gate {
    // Each latch fires once. Run counts down entered, then waits on release, then counts down left
    // just before returning.
    std::latch entered{1};
    std::latch release{1};
    std::latch left{1};
};

class GatedThread : public FWThread {
public:
    explicit GatedThread(std::shared_ptr<Gate> theGate) : gate(std::move(theGate)) {}

protected:
    int Run() override {
        const auto held = gate;  // Run must not need the object once released
        held->entered.count_down();
        held->release.wait();
        // Counting down left tells the test that a killed body has finished using the gate.
        held->left.count_down();
        // 7 separates a completed gated run from the -1 that a killed thread reports.
        return 7;
    }

private:
    std::shared_ptr<Gate> gate;
};

// Returns "no exception" when the call returns normally; any exception of another type propagates
// to the test.
template <typename Call>
std::string NotAvailableText(Call call) {
    try {
        call();
    } catch (const FWEOperationNotAvailable& error) {
        return error.GetText();
    }
    return "no exception";
}

}  // namespace

// Wait returns Run's value, negative ones included. On success the subscribers see only events 0
// and 2, and the error record has code 0.
TEST(FWThread, ExitCodeAndEventsOfANormalRun) {
    for (const int code : {0, 1, 42, -5}) {
        SCOPED_TRACE(code);
        Recorder recorder;
        ScriptedThread thread([code](ScriptedThread&) { return code; });
        Attach(&thread, &recorder);
        thread.Start();
        EXPECT_EQ(thread.Wait(), code);
        EXPECT_TRUE(thread.IsFinished());
        EXPECT_EQ(thread.GetState(), FWThread::kStateFinished);
        EXPECT_EQ(thread.Wait(), code);  // finished: returns at once
        EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 2}));
        EXPECT_EQ(thread.GetError().GetCode(), 0);
        EXPECT_EQ(thread.GetError().GetLevel(), 3);
    }
}

// The base Run publishes event 1 and returns -1, the exit code when none was set.
TEST(FWThread, BaseRunPublishesEventOneAndReturnsTheUnsetExitCode) {
    Recorder recorder;
    FWThread thread;
    Attach(&thread, &recorder);
    thread.Start();
    EXPECT_EQ(thread.Wait(), -1);
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 1, 2}));
}

// Exceptions from Run are caught on the worker and Wait returns -1. Framework exceptions keep
// their text and code, a std::exception becomes code 10015 with its type and message, and anything
// else becomes "unspecified".
TEST(FWThread, FailuresInRunBecomeTheErrorRecord) {
    struct Case {
        const char* name;
        std::function<int(ScriptedThread&)> run;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {"framework", [](ScriptedThread&) -> int { FW_THROW(FWEProtocolError, "bad answer"); },
         "protocol error: bad answer", 10011},
        {"standard", [](ScriptedThread&) -> int { throw std::runtime_error("boom"); },
         "Unhandled exception (std::runtime_error boom)", 10015},
        {"other", [](ScriptedThread&) -> int { throw 3; }, "Unhandled exception (unspecified)", 10015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        ScriptedThread thread(c.run);
        Attach(&thread, &recorder);
        thread.Start();
        EXPECT_EQ(thread.Wait(), -1);
        EXPECT_EQ(thread.GetState(), FWThread::kStateFinished);
        const FWNotification error = thread.GetError();
        EXPECT_EQ(error.GetText(), c.text);
        EXPECT_EQ(error.GetCode(), c.code);
        EXPECT_EQ(error.GetLevel(), 3);
        // Subscribers get the start event and the error record, never event 2.
        const auto seen = recorder.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].GetCode(), 0);
        EXPECT_EQ(seen[1].GetText(), c.text);
        EXPECT_EQ(seen[1].GetCode(), c.code);
    }
}

// Starting a finished thread again is refused with "Run" in the text. Reset returns the thread to
// idle and clears the old error record, so the second run reports code 0.
TEST(FWThread, RestartAfterResetStartsWithAFreshRecord) {
    bool fail = true;
    ScriptedThread thread([&fail](ScriptedThread&) -> int {
        if (fail) throw std::runtime_error("first");
        return 5;
    });
    thread.Start();
    EXPECT_EQ(thread.Wait(), -1);
    EXPECT_EQ(NotAvailableText([&] { thread.Start(); }), "Operation Run not available");
    thread.Reset();
    EXPECT_EQ(thread.GetState(), FWThread::kStateIdle);
    fail = false;
    thread.Start();
    EXPECT_EQ(thread.Wait(), 5);
    EXPECT_EQ(thread.GetError().GetCode(), 0);
}

TEST(FWThread, MisuseIsRefused) {
    FWThread idle;
    // Wait on a thread that was never started is refused, because nothing could ever finish.
    EXPECT_EQ(NotAvailableText([&] { idle.Wait(); }), "Operation Wait not available");
    EXPECT_NO_THROW(idle.Kill());  // not running: left alone
    EXPECT_EQ(idle.GetState(), FWThread::kStateIdle);

    // Wait, Kill and Detach from inside the running thread would deadlock or delete the
    // object under its own feet.
    std::vector<std::string> texts;
    ScriptedThread thread([&texts](ScriptedThread& self) {
        texts.push_back(NotAvailableText([&] { self.Wait(); }));
        texts.push_back(NotAvailableText([&] { self.Kill(); }));
        texts.push_back(NotAvailableText([&] { self.Detach(); }));
        // Start from inside the running thread is refused with the same text as restarting a
        // finished one.
        texts.push_back(NotAvailableText([&] { self.Start(); }));
        return 0;
    });
    thread.Start();
    EXPECT_EQ(thread.Wait(), 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"Operation Wait not available", "Operation Kill not available",
                                               "Operation Detach not available", "Operation Run not available"}));
}

// Kill marks the thread finished while its body is still blocked in Run. Wait then returns -1,
// subscribers get event 4 in place of 2, and the body's later return publishes nothing.
TEST(FWThread, KillMarksTheThreadFinishedAndSilencesItsBody) {
    const auto gate = std::make_shared<Gate>();
    Recorder recorder;
    GatedThread thread(gate);
    Attach(&thread, &recorder);
    thread.Start();
    gate->entered.wait();

    thread.Kill();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_EQ(thread.Wait(), -1);
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 4}));

    gate->release.count_down();
    gate->left.wait();
    Sleep(50);  // the body's return after Run must publish nothing more
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 4}));
    EXPECT_EQ(thread.Wait(), -1);

    thread.Kill();  // finished: nothing more is published
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 4}));
}

// Reset of a running thread kills it and returns it to idle, so Start is accepted again while the
// old body is still blocked.
TEST(FWThread, ResetOfARunningThreadKillsItAndAllowsANewStart) {
    const auto first = std::make_shared<Gate>();
    auto thread = std::make_unique<GatedThread>(first);
    thread->Start();
    first->entered.wait();
    thread->Reset();
    EXPECT_EQ(thread->GetState(), FWThread::kStateIdle);

    // The killed body is still blocked in Run; once it has left, a new run goes through the
    // open gate and returns normally.
    first->release.count_down();
    first->left.wait();
    thread->Start();
    EXPECT_EQ(thread->Wait(), 7);
}

// Detach hands the object to its own thread. A running thread is deleted once its body returns,
// while a finished or never-started one is deleted before Detach returns.
TEST(FWThread, DetachDeletesTheObjectWhenTheThreadEnds) {
    // Before the end: the body deletes the object.
    {
        const auto gate = std::make_shared<Gate>();
        std::promise<void> destroyed;
        auto* thread = new ScriptedThread([gate](ScriptedThread&) {
            // The gate is copied into a local, as in GatedThread::Run, so the body does not rely
            // on the lambda's captures, which live in the object.
            const auto held = gate;
            held->entered.count_down();
            held->release.wait();
            return 0;
        });
        thread->destroyed = &destroyed;
        thread->Start();
        gate->entered.wait();
        thread->Detach();
        auto done = destroyed.get_future();
        // The 50 ms timeout shows the object still exists while Run is blocked.
        EXPECT_EQ(done.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        gate->release.count_down();
        EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    // After the end, and when never started: deleted at once.
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start);
        std::promise<void> destroyed;
        auto* thread = new ScriptedThread([](ScriptedThread&) { return 0; });
        thread->destroyed = &destroyed;
        if (start) {
            thread->Start();
            thread->Wait();
        }
        thread->Detach();
        // A zero wait proves the deletion had already happened when Detach returned.
        EXPECT_EQ(destroyed.get_future().wait_for(std::chrono::seconds(0)), std::future_status::ready);
    }
}

// A thread that finished but was never waited for can still be destroyed. Its destruction also
// removes it from the recorder's publishers.
TEST(FWThread, DestroyingAFinishedThreadThatWasNeverWaitedFor) {
    Recorder recorder;
    {
        ScriptedThread thread([](ScriptedThread&) { return 3; });
        Attach(&thread, &recorder);
        thread.Start();
        while (!thread.IsFinished()) Sleep(1);
    }
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(recorder.GetPublishers().empty());
}
