#include "framework/base/FWPublishSubscribe.h"

#include "framework/base/FWException.h"

FWPublisher::~FWPublisher() {
    while (!subscribers.empty()) Detach(this, *subscribers.begin());
}

void FWPublisher::Publish(const FWNotification& notification) {
    // Walk by address rather than by iterator or snapshot: a subscriber may detach itself or
    // another subscriber (even destroy it) from inside Notify, which would leave an iterator
    // or a copied pointer dangling.
    auto next = subscribers.begin();
    while (next != subscribers.end()) {
        FWSubscriber* const current = *next;
        current->Notify(notification, this);
        next = subscribers.upper_bound(current);
    }
}

FWSubscriber::~FWSubscriber() {
    while (!publishers.empty()) Detach(*publishers.begin(), this);
}

void Attach(FWPublisher* publisher, FWSubscriber* subscriber) {
    FW_CHECK(publisher != nullptr && subscriber != nullptr);
    publisher->subscribers.insert(subscriber);
    subscriber->publishers.insert(publisher);
}

void Detach(FWPublisher* publisher, FWSubscriber* subscriber) {
    FW_CHECK(publisher != nullptr && subscriber != nullptr);
    publisher->subscribers.erase(subscriber);
    subscriber->publishers.erase(publisher);
}
