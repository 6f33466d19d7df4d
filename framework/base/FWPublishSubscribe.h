#pragma once

#include "framework/base/FWNotification.h"

#include <mutex>
#include <set>

class FWSubscriber;

/// An object whose work others follow. Each link to a subscriber is recorded on both sides,
/// so whichever side goes away first removes itself from the other.
///
/// Threads: links may be made and broken on any thread while another thread publishes. All
/// links of all publishers share one lock, which is never held while a subscriber is called.
/// Detach (and so a subscriber's destruction) waits until a Notify of that pair running on
/// another thread has returned, so once it returns that publisher calls the subscriber no
/// more. A publisher must not be destroyed while another thread still publishes on it.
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

    /// A copy of the current subscribers.
    std::set<FWSubscriber*> GetSubscribers() const;

private:
    friend class FWSubscriber;
    friend void Attach(FWPublisher* publisher, FWSubscriber* subscriber);
    friend void Detach(FWPublisher* publisher, FWSubscriber* subscriber);

    static void DetachLocked(std::unique_lock<std::mutex>& guard, FWPublisher* publisher, FWSubscriber* subscriber);

    std::set<FWSubscriber*> subscribers;
};

/// An object that follows publishers through Notify.
///
/// A subscriber whose publishers publish on other threads must call DetachFromAll first thing
/// in its own destructor: this base destructor runs only after the derived part is gone, too
/// late to keep a Notify running on another thread away from it.
class FWSubscriber {
public:
    FWSubscriber() = default;
    FWSubscriber(const FWSubscriber&) = delete;
    FWSubscriber& operator=(const FWSubscriber&) = delete;
    /// Detaches this subscriber from every publisher.
    virtual ~FWSubscriber();

    /// Called for each notification `publisher` publishes, on the publishing thread, with no
    /// lock of the links held: it may attach, detach, even destroy itself. It must not wait
    /// for a thread that may be detaching it at the same time. The notification lives only
    /// for the call; keep a copy if it is needed later.
    virtual void Notify(const FWNotification& notification, FWPublisher* publisher) = 0;

    /// A copy of the publishers this subscriber is attached to.
    std::set<FWPublisher*> GetPublishers() const;

    /// Detaches from every publisher, waiting for deliveries running on other threads.
    void DetachFromAll();

private:
    friend class FWPublisher;
    friend void Attach(FWPublisher* publisher, FWSubscriber* subscriber);

    std::set<FWPublisher*> publishers;
};

/// Links the two; linking an attached pair again changes nothing.
/// Throws FWEInternal when either side is null.
void Attach(FWPublisher* publisher, FWSubscriber* subscriber);

/// Unlinks the two; a pair that is not linked is left alone. Returns once no other thread is
/// inside the subscriber's Notify for this publisher; a delivery on the calling thread itself
/// (a subscriber detaching itself) is not waited for.
/// Throws FWEInternal when either side is null.
void Detach(FWPublisher* publisher, FWSubscriber* subscriber);
