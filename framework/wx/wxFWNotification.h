#pragma once

#include "framework/base/FWNotification.h"
#include "framework/base/FWPublishSubscribe.h"

#include <wx/event.h>

#include <mutex>

/// A framework notification carried through the wxWidgets event queue.
class wxFWNotificationEvent : public wxEvent {
public:
    explicit wxFWNotificationEvent(FWNotification notification = FWNotification());

    wxEvent* Clone() const override;
    FWNotification GetNotification() const { return notification; }

private:
    FWNotification notification;
};

wxDECLARE_EVENT(wxEVT_FW_NOTIFICATION, wxFWNotificationEvent);

/// Carries the notifications of a publisher on any thread to a window on the main thread: each
/// one is queued as a wxFWNotificationEvent for the target, which handles wxEVT_FW_NOTIFICATION.
/// Without a target notifications are dropped. Setting the target and queueing exclude each
/// other, so once SetTarget(nullptr) has returned no event for the old target is queued any more.
class wxFWNotificationForwarder : public FWSubscriber {
public:
    wxFWNotificationForwarder() = default;
    /// Waits for a Notify running on another thread, so none outlives the forwarder.
    ~wxFWNotificationForwarder() override;

    /// Called on the publisher's thread.
    void Notify(const FWNotification& notification, FWPublisher* publisher) override;

    /// Not owned; null drops notifications.
    void SetTarget(wxEvtHandler* handler);
    wxEvtHandler* GetTarget() const;

private:
    mutable std::mutex lock;
    wxEvtHandler* target = nullptr;
};
