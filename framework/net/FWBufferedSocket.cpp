/*
 * Adds buffering, rate limits, deferred TLS switching and event publishing on top of
 * FWConnectSocket. The socket loop asks WantsRead and WantsWrite. HandleRead appends to
 * receiveBuffer, and HandleWrite sends from sendBuffer starting at sendOffset; each charges its
 * direction's rate budget and publishes an event. A TLS switch requested while data is queued is
 * kept in pendingSecure, blocks reading, and is applied by HandleWrite once the queue drains. The
 * owner takes data out with Consume, Received or TakeReceived and adds data with Queue.
 */
#include "framework/net/FWBufferedSocket.h"

#include "framework/base/FWException.h"

#include <algorithm>
#include <chrono>

namespace {

// Each direction keeps a budget in byte-milliseconds: transfers add to it, time pays it
// off at `rate` bytes per second, and at most one second of credit builds up.
bool RateAllows(std::int64_t rate, std::int64_t& last, std::int64_t& budget) {
    // Rate 0 skips the clock and leaves the budget untouched.
    if (rate == 0) return true;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // Example at rate 1000: reading 500 bytes adds 500000; 500 ms later 1000 * 500 is subtracted,
    // the budget is 0 and reading is allowed again.
    budget -= rate * (now - last);
    last = now;
    // The floor is one second at full rate: after a long idle spell at most rate bytes pass before
    // throttling resumes; this also bounds the first call, when last is still 0.
    budget = std::max(budget, -1000 * rate);
    return budget <= 0;
}

}  // namespace

void FWBufferedSocket::Close() {
    // A closed socket keeps no queued data and no TLS switch to act on after a reconnect.
    receiveBuffer.clear();
    sendBuffer.clear();
    sendOffset = 0;
    FWConnectSocket::Close();
    pendingSecure.reset();
}

void FWBufferedSocket::SetSecure(bool on) {
    // Switching with data still queued would send the rest under the other protocol, so the switch
    // waits for HandleWrite to drain the queue.
    if (!SendDrained()) {
        pendingSecure = on;
        return;
    }
    // With the queue empty the switch applies at once, and it drops any earlier pending request.
    pendingSecure.reset();
    FWConnectSocket::SetSecure(on);
}

bool FWBufferedSocket::WantsRead() {
    // Reading pauses while a switch waits, while the buffer is full, or while the receive budget
    // is spent.
    return (state == kSocketConnecting || state == kSocketConnected) && !pendingSecure &&
           !ReceiveBufferFull() &&
           RateAllows(receiveRate, receiveRateTime, receiveRateBudget);
}

bool FWBufferedSocket::WantsWrite() {
    return (state == kSocketConnecting || state == kSocketConnected) && !SendDrained() &&
           RateAllows(sendRate, sendRateTime, sendRateBudget);
}

bool FWBufferedSocket::ReceiveBufferFull() const {
    // Example with the default maxReceive of 128000: reading pauses once 128000 + receiveChunk
    // bytes are buffered and resumes after Consume brings the buffer below that.
    return receiveBuffer.size() >= maxReceive + receiveChunk;
}

void FWBufferedSocket::HandleRead() {
    const std::size_t count = ReadInto(receiveBuffer);
    // Each byte costs 1000 byte-milliseconds, which RateAllows pays off at rate per elapsed
    // millisecond.
    receiveRateBudget += static_cast<std::int64_t>(count) * 1000;
    if (count > 0) OnReceived(count);
}

void FWBufferedSocket::HandleWrite() {
    const std::size_t count = WriteFrom(sendBuffer, sendOffset);
    sendRateBudget += static_cast<std::int64_t>(count) * 1000;
    if (count > 0) {
        // Compact only when more than half is sent, so queued data is not moved on every send.
        if (sendBuffer.size() < 2 * sendOffset) {
            sendBuffer.erase(0, sendOffset);
            sendOffset = 0;
        }
        OnSent(count);
    }
    // A deferred switch takes effect only here, after the drain; a socket that is no longer
    // connected keeps it pending until Close drops it.
    if (pendingSecure && SendDrained() && state == kSocketConnected) {
        const bool on = *pendingSecure;
        pendingSecure.reset();
        FWConnectSocket::SetSecure(on);
    }
}

void FWBufferedSocket::SetState(int newState) {
    // Repeating a state publishes nothing, so each event is sent once per transition.
    if (newState == state) return;
    state = newState;
    if (newState == kSocketClosed) Publish(FWNotification(kSocketEventClosed));
    if (newState == kSocketPeerClosed) Publish(FWNotification(kSocketEventPeerClosed));
    if (newState == kSocketConnected) Publish(FWNotification(kSocketEventConnected));
}

void FWBufferedSocket::Consume(std::size_t count) {
    // The check comes before erasing, because erase would silently clamp an oversized count.
    if (count > receiveBuffer.size()) FW_THROW(FWESizeExceeded, "recv buffer size");
    receiveBuffer.erase(0, count);
}

void FWBufferedSocket::ClearReceived() {
    receiveBuffer.clear();
}

std::size_t FWBufferedSocket::Available() const {
    return receiveBuffer.size();
}

std::string FWBufferedSocket::Received() const {
    return receiveBuffer;
}

std::string FWBufferedSocket::TakeReceived() {
    // Moving out leaves receiveBuffer in an unspecified state, so clear makes it reliably empty.
    std::string taken = std::move(receiveBuffer);
    receiveBuffer.clear();
    return taken;
}

void FWBufferedSocket::Queue(std::string_view data) {
    // Appends after any unsent bytes; sendOffset still marks where sending resumes.
    sendBuffer += data;
}

void FWBufferedSocket::OnReceived(std::size_t) {
    Publish(FWNotification(kSocketEventReceived));
}

void FWBufferedSocket::OnSent(std::size_t) {
    Publish(FWNotification(kSocketEventSent));
}
