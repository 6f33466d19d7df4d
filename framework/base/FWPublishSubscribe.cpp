#include "framework/base/FWPublishSubscribe.h"

#include "framework/base/FWException.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One publisher calling one subscriber on one thread, for as long as the call lasts.
struct Delivery {
    const FWPublisher* publisher;
    const FWSubscriber* subscriber;
    std::thread::id thread;
};

// The lock of every link of every publisher and subscriber, and the deliveries in progress.
// One lock for all keeps the two sides of a link consistent and can never be taken in two
// orders; links change rarely, so it is hardly ever contended.
struct Links {
    std::mutex lock;
    std::condition_variable deliveryEnded;
    std::vector<const Delivery*> active;

    bool DeliveringElsewhere(const FWPublisher* publisher, const FWSubscriber* subscriber) const {
        const std::thread::id self = std::this_thread::get_id();
        return std::any_of(active.begin(), active.end(), [&](const Delivery* delivery) {
            return delivery->publisher == publisher && delivery->subscriber == subscriber && delivery->thread != self;
        });
    }
};

// Never destroyed: detached worker threads may still publish while the process exits.
Links& TheLinks() {
    static Links* const links = new Links;
    return *links;
}

// Calls the subscriber with the lock released, and takes the lock again before returning or
// passing on an exception. The subscriber may be destroyed by the call: it is not touched after.
void Deliver(Links& links, std::unique_lock<std::mutex>& guard, FWPublisher* publisher, FWSubscriber* subscriber,
             const FWNotification& notification) {
    const Delivery delivery{publisher, subscriber, std::this_thread::get_id()};
    links.active.push_back(&delivery);
    guard.unlock();
    std::exception_ptr failure;
    try {
        subscriber->Notify(notification, publisher);
    } catch (...) {
        failure = std::current_exception();
    }
    guard.lock();
    links.active.erase(std::find(links.active.begin(), links.active.end(), &delivery));
    links.deliveryEnded.notify_all();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

// Unlinks the pair under the held lock, then waits (the lock released meanwhile) until no
// other thread is inside the pair's Notify. Neither side is touched after the unlinking, so
// the subscriber may be destroyed by another thread during the wait.
void FWPublisher::DetachLocked(std::unique_lock<std::mutex>& guard, FWPublisher* publisher, FWSubscriber* subscriber) {
    Links& links = TheLinks();
    publisher->subscribers.erase(subscriber);
    subscriber->publishers.erase(publisher);
    links.deliveryEnded.wait(guard, [&] { return !links.DeliveringElsewhere(publisher, subscriber); });
}

FWPublisher::~FWPublisher() {
    std::unique_lock guard(TheLinks().lock);
    while (!subscribers.empty()) DetachLocked(guard, this, *subscribers.begin());
}

void FWPublisher::Publish(const FWNotification& notification) {
    Links& links = TheLinks();
    std::unique_lock guard(links.lock);
    // Walk by address rather than by iterator or snapshot: a subscriber may detach itself or
    // another subscriber (even destroy it) while it is called, which would leave an iterator
    // or a copied pointer dangling.
    auto next = subscribers.begin();
    while (next != subscribers.end()) {
        FWSubscriber* const current = *next;
        Deliver(links, guard, this, current, notification);
        next = subscribers.upper_bound(current);
    }
}

std::set<FWSubscriber*> FWPublisher::GetSubscribers() const {
    std::lock_guard guard(TheLinks().lock);
    return subscribers;
}

FWSubscriber::~FWSubscriber() {
    DetachFromAll();
}

std::set<FWPublisher*> FWSubscriber::GetPublishers() const {
    std::lock_guard guard(TheLinks().lock);
    return publishers;
}

void FWSubscriber::DetachFromAll() {
    std::unique_lock guard(TheLinks().lock);
    while (!publishers.empty()) FWPublisher::DetachLocked(guard, *publishers.begin(), this);
}

void Attach(FWPublisher* publisher, FWSubscriber* subscriber) {
    FW_CHECK(publisher != nullptr && subscriber != nullptr);
    std::lock_guard guard(TheLinks().lock);
    publisher->subscribers.insert(subscriber);
    subscriber->publishers.insert(publisher);
}

void Detach(FWPublisher* publisher, FWSubscriber* subscriber) {
    FW_CHECK(publisher != nullptr && subscriber != nullptr);
    std::unique_lock guard(TheLinks().lock);
    FWPublisher::DetachLocked(guard, publisher, subscriber);
}
