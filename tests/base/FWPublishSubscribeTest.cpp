#include "framework/base/FWPublishSubscribe.h"

#include "framework/base/FWException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records every delivery into a shared log as "<name>:<code>".
class Recorder : public FWSubscriber {
public:
    Recorder(std::string recorderName, std::vector<std::string>& deliveries)
        : name(std::move(recorderName)), log(deliveries) {}

    void Notify(const FWNotification& notification, FWPublisher* publisher) override {
        lastPublisher = publisher;
        log.push_back(name + ":" + std::to_string(notification.GetCode()));
        if (onNotify) onNotify();
    }

    std::string name;
    std::vector<std::string>& log;
    FWPublisher* lastPublisher = nullptr;
    std::function<void()> onNotify;
};

}  // namespace

TEST(FWPublishSubscribe, PublishReachesEachSubscriberOnceInAddressOrder) {
    FWPublisher publisher;
    publisher.Publish(FWNotification(1));  // nobody listens: nothing happens

    std::vector<std::string> log;
    {
        // Members of one object lie in declaration order, so "low" has the lower address.
        struct Pair {
            Recorder low;
            Recorder high;
        } pair{{"low", log}, {"high", log}};
        Attach(&publisher, &pair.high);
        Attach(&publisher, &pair.low);
        Attach(&publisher, &pair.high);  // twice: still one link

        publisher.Publish(FWNotification(7));
        EXPECT_EQ(log, (std::vector<std::string>{"low:7", "high:7"}));
        EXPECT_EQ(pair.low.lastPublisher, &publisher);
        EXPECT_EQ(publisher.GetSubscribers().size(), 2u);
        EXPECT_EQ(pair.high.GetPublishers().size(), 1u);
    }
    EXPECT_TRUE(publisher.GetSubscribers().empty());
}

TEST(FWPublishSubscribe, DestroyingEitherSideUnlinksTheOther) {
    std::vector<std::string> log;
    FWPublisher publisher;
    {
        Recorder gone("gone", log);
        Attach(&publisher, &gone);
    }
    EXPECT_TRUE(publisher.GetSubscribers().empty());
    publisher.Publish(FWNotification(3));
    EXPECT_TRUE(log.empty());

    Recorder subscriber("s", log);
    {
        FWPublisher first;
        FWPublisher second;
        Attach(&first, &subscriber);
        Attach(&second, &subscriber);
        EXPECT_EQ(subscriber.GetPublishers().size(), 2u);
    }
    EXPECT_TRUE(subscriber.GetPublishers().empty());
}

TEST(FWPublishSubscribe, DetachUnlinksBothSidesAndIgnoresUnlinkedPairs) {
    std::vector<std::string> log;
    FWPublisher publisher;
    FWPublisher other;
    Recorder subscriber("s", log);
    Attach(&publisher, &subscriber);
    Detach(&other, &subscriber);  // never attached: no effect
    EXPECT_EQ(subscriber.GetPublishers().size(), 1u);
    Detach(&publisher, &subscriber);
    EXPECT_TRUE(publisher.GetSubscribers().empty());
    EXPECT_TRUE(subscriber.GetPublishers().empty());
    publisher.Publish(FWNotification(1));
    EXPECT_TRUE(log.empty());
}

TEST(FWPublishSubscribe, MissingSideThrowsInternal) {
    std::vector<std::string> log;
    FWPublisher publisher;
    Recorder subscriber("s", log);
    const std::function<void()> calls[] = {
        [&] { Attach(&publisher, nullptr); },
        [&] { Attach(nullptr, &subscriber); },
        [&] { Detach(&publisher, nullptr); },
        [&] { Detach(nullptr, &subscriber); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const FWEInternal& e) {
            EXPECT_EQ(e.GetCode(), FWEInternal::kCode);
            const std::string location = e.GetFile() + ":" + std::to_string(e.GetLine());
            EXPECT_EQ(e.GetText(), "internal consistency error (" + location + ")");
            EXPECT_NE(e.GetFile().find("FWPublishSubscribe.cpp"), std::string::npos);
        }
    }
    EXPECT_TRUE(publisher.GetSubscribers().empty());
    EXPECT_TRUE(subscriber.GetPublishers().empty());
}

TEST(FWPublishSubscribe, ThrowingSubscriberStopsDelivery) {
    std::vector<std::string> log;
    FWPublisher publisher;
    std::vector<std::unique_ptr<Recorder>> subscribers;
    for (const char* name : {"a", "b", "c"}) {
        subscribers.push_back(std::make_unique<Recorder>(name, log));
        Attach(&publisher, subscribers.back().get());
    }
    // The subscriber with the lowest address throws; nobody after it hears the notification.
    auto* first = static_cast<Recorder*>(*publisher.GetSubscribers().begin());
    first->onNotify = [] { throw std::runtime_error("stop"); };
    EXPECT_THROW(publisher.Publish(FWNotification(5)), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{first->name + ":5"});
}

TEST(FWPublishSubscribe, SubscriberDestroyedDuringDeliveryIsSkipped) {
    std::vector<std::string> log;
    FWPublisher publisher;
    auto a = std::make_unique<Recorder>("a", log);
    auto b = std::make_unique<Recorder>("b", log);
    Attach(&publisher, a.get());
    Attach(&publisher, b.get());
    auto* low = static_cast<Recorder*>(*publisher.GetSubscribers().begin());
    auto& highOwner = low == a.get() ? b : a;
    const std::string lowName = low->name;
    // The first one destroys the second one, and then detaches itself.
    low->onNotify = [&] {
        highOwner.reset();
        Detach(&publisher, low);
    };
    publisher.Publish(FWNotification(4));
    EXPECT_EQ(log, std::vector<std::string>{lowName + ":4"});
    EXPECT_TRUE(publisher.GetSubscribers().empty());
}

namespace {

// Counts deliveries from any thread; detaches itself before its members go.
class CountingSubscriber : public FWSubscriber {
public:
    ~CountingSubscriber() override { DetachFromAll(); }

    void Notify(const FWNotification&, FWPublisher*) override { count.fetch_add(1); }

    std::atomic<int> count{0};
};

}  // namespace

TEST(FWPublishSubscribe, LinksChangeSafelyWhileAnotherThreadPublishes) {
    FWPublisher publisher;
    CountingSubscriber steady;
    Attach(&publisher, &steady);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) publisher.Publish(FWNotification(1));
    });
    // Keep changing links until the worker has been publishing for a while.
    for (int round = 0; round < 2000 || steady.count < 1000; ++round) {
        CountingSubscriber passing;
        Attach(&publisher, &passing);
        if (round % 2 == 0) Detach(&publisher, &passing);  // otherwise its destructor detaches it
    }
    stop = true;
    worker.join();
    EXPECT_EQ(publisher.GetSubscribers(), std::set<FWSubscriber*>{&steady});
}

TEST(FWPublishSubscribe, DetachWaitsForADeliveryOnAnotherThread) {
    FWPublisher publisher;
    std::promise<void> entered;
    std::atomic<bool> left{false};
    std::vector<std::string> log;
    Recorder slow("slow", log);
    slow.onNotify = [&] {
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        left = true;
    };
    Attach(&publisher, &slow);
    std::thread worker([&] { publisher.Publish(FWNotification(9)); });
    entered.get_future().wait();
    Detach(&publisher, &slow);
    EXPECT_TRUE(left);  // the subscriber may go now: nobody is inside it any more
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"slow:9"});
}
