/*
 * Checks that notifications published on a worker thread reach a window's handler on the main
 * thread, and that the event carrying them copies intact. Each test joins an FWPublisher to a
 * wxFWNotificationForwarder with Attach and points the forwarder at a Recorder frame through
 * SetTarget. PublishOnWorker publishes from a short-lived thread, and PumpEvents runs the main
 * loop until the recorder holds what the test expects. With no target set, or after the target is
 * cleared, notifications are expected to be dropped.
 */
#include "framework/wx/wxFWNotification.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <thread>
#include <vector>

using namespace corvanel::test;
using namespace std::chrono_literals;

namespace {

// One handled notification and the id of the thread that ran the handler, so a test can check that
// delivery happened on the main thread.
struct Received {
    FWNotification notification;
    std::thread::id thread;
};

// A window that records the notifications it handles.
class Recorder : public wxFrame {
public:
    Recorder() : wxFrame(nullptr, wxID_ANY, "recorder") {
        Bind(wxEVT_FW_NOTIFICATION, [this](wxFWNotificationEvent& event) {
            // Runs on the thread that dispatches the event, so the recorded id shows which thread
            // the notification reached.
            received.push_back({event.GetNotification(), std::this_thread::get_id()});
        });
    }
    std::vector<Received> received;
};

void PublishOnWorker(FWPublisher& publisher, const FWNotification& notification) {
    // The lambda captures by reference; joining before returning keeps the publisher and the
    // notification alive for the whole Publish call.
    std::thread worker([&] { publisher.Publish(notification); });
    worker.join();
}

}  // namespace

TEST(wxFWNotificationForwarder, CarriesWorkerNotificationsToTheMainThread) {
    auto* recorder = new Recorder;
    FWPublisher publisher;
    wxFWNotificationForwarder forwarder;
    forwarder.SetTarget(recorder);
    Attach(&publisher, &forwarder);

    PublishOnWorker(publisher, FWNotification("Straße erreicht", 10010, kLevelError));
    // Built from a code alone; the checks below expect its level to default to kLevelStatus.
    PublishOnWorker(publisher, FWNotification(2));
    // Events are only handled while the main loop runs, so pump until both are recorded or five
    // seconds pass.
    ASSERT_TRUE(PumpEvents([&] { return recorder->received.size() == 2; }, 5s));

    EXPECT_EQ(recorder->received[0].notification.GetText(), "Straße erreicht");
    EXPECT_EQ(recorder->received[0].notification.GetCode(), 10010);
    EXPECT_EQ(recorder->received[0].notification.GetLevel(), kLevelError);
    EXPECT_EQ(recorder->received[1].notification.GetCode(), 2);
    EXPECT_EQ(recorder->received[1].notification.GetLevel(), kLevelStatus);
    for (const Received& one : recorder->received) {
        EXPECT_EQ(one.thread, std::this_thread::get_id());
    }
    recorder->Destroy();
}

TEST(wxFWNotificationForwarder, WithoutTargetDropsNotifications) {
    auto* recorder = new Recorder;
    FWPublisher publisher;
    wxFWNotificationForwarder forwarder;
    Attach(&publisher, &forwarder);
    PublishOnWorker(publisher, FWNotification(2));

    forwarder.SetTarget(recorder);
    // Setting a target and then clearing it must leave the forwarder with no target, so the second
    // publish is dropped too.
    forwarder.SetTarget(nullptr);
    PublishOnWorker(publisher, FWNotification(2));
    // There is no condition to wait for, so a fixed 200 ms pump gives a wrongly queued event time
    // to arrive.
    PumpEvents(200ms);
    EXPECT_TRUE(recorder->received.empty());
    recorder->Destroy();
}

TEST(wxFWNotificationEvent, ClonesKeepTheNotification) {
    const wxFWNotificationEvent event(FWNotification("text", 7, kLevelWarning));
    const std::unique_ptr<wxEvent> clone(event.Clone());
    const auto* copy = dynamic_cast<wxFWNotificationEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEventType(), wxEVT_FW_NOTIFICATION);
    // The event is built without a window id, so its clone is expected to carry 0.
    EXPECT_EQ(copy->GetId(), 0);
    EXPECT_EQ(copy->GetNotification().GetText(), "text");
    EXPECT_EQ(copy->GetNotification().GetCode(), 7);
    EXPECT_EQ(copy->GetNotification().GetLevel(), kLevelWarning);
}
