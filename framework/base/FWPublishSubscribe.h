#pragma once

#include "framework/base/FWNotification.h"

#include <set>

class FWSubscriber;

/// An object whose work others follow. Each link to a subscriber is recorded on both sides,
/// so whichever side goes away first removes itself from the other.
/// Not thread-safe: attaching, detaching and destroying must not overlap with a Publish of the
/// same publisher on another thread.
class FWPublisher {
public:
    FWPublisher() = default;
    FWPublisher(const FWPublisher&) = delete;
    FWPublisher& operator=(const FWPublisher&) = delete;
    /// Detaches every subscriber.
    virtual ~FWPublisher();

    /// Calls Notify(notification, this) on every subscriber, in ascending order of their
    /// addresses, on the calling thread. An exception from a subscriber leaves at once and
    /// the later subscribers are not notified.
    /// A subscriber detached (or destroyed) during the call is not notified afterwards; one
    /// attached during the call is notified when its address lies after the current one.
    void Publish(const FWNotification& notification);

    const std::set<FWSubscriber*>& GetSubscribers() const { return subscribers; }

private:
    friend void Attach(FWPublisher* publisher, FWSubscriber* subscriber);
    friend void Detach(FWPublisher* publisher, FWSubscriber* subscriber);

    std::set<FWSubscriber*> subscribers;
};

/// An object that follows publishers through Notify.
class FWSubscriber {
public:
    FWSubscriber() = default;
    FWSubscriber(const FWSubscriber&) = delete;
    FWSubscriber& operator=(const FWSubscriber&) = delete;
    /// Detaches this subscriber from every publisher.
    virtual ~FWSubscriber();

    /// Called for each notification `publisher` publishes, on the publishing thread. The
    /// notification lives only for the call; keep a copy if it is needed later.
    virtual void Notify(const FWNotification& notification, FWPublisher* publisher) = 0;

    const std::set<FWPublisher*>& GetPublishers() const { return publishers; }

private:
    friend void Attach(FWPublisher* publisher, FWSubscriber* subscriber);
    friend void Detach(FWPublisher* publisher, FWSubscriber* subscriber);

    std::set<FWPublisher*> publishers;
};

/// Links the two; linking an attached pair again changes nothing.
/// Throws FWEInternal when either side is null.
void Attach(FWPublisher* publisher, FWSubscriber* subscriber);

/// Unlinks the two; a pair that is not linked is left alone.
/// Throws FWEInternal when either side is null.
void Detach(FWPublisher* publisher, FWSubscriber* subscriber);
