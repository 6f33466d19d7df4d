#include "framework/wx/wxFWNotification.h"

wxDEFINE_EVENT(wxEVT_FW_NOTIFICATION, wxFWNotificationEvent);

wxFWNotificationEvent::wxFWNotificationEvent(FWNotification carried)
    : wxEvent(0, wxEVT_FW_NOTIFICATION), notification(std::move(carried)) {}

wxEvent* wxFWNotificationEvent::Clone() const {
    return new wxFWNotificationEvent(*this);
}

wxFWNotificationForwarder::~wxFWNotificationForwarder() {
    DetachFromAll();
}

void wxFWNotificationForwarder::Notify(const FWNotification& notification, FWPublisher*) {
    const std::lock_guard<std::mutex> guard(lock);
    if (target != nullptr) {
        // wxQueueEvent is the thread-safe way in: it takes the event and delivers it on the
        // main thread during the next event processing.
        wxQueueEvent(target, new wxFWNotificationEvent(notification));
    }
}

void wxFWNotificationForwarder::SetTarget(wxEvtHandler* handler) {
    const std::lock_guard<std::mutex> guard(lock);
    target = handler;
}

wxEvtHandler* wxFWNotificationForwarder::GetTarget() const {
    const std::lock_guard<std::mutex> guard(lock);
    return target;
}
