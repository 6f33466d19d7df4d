#pragma once

#include "framework/base/FWPublishSubscribe.h"
#include "framework/net/FWConnectSocket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Status codes a buffered socket publishes (level 6, empty text).
enum FWSocketEvent : std::int32_t {
    kSocketEventReceived = 0,
    kSocketEventSent = 1,
    kSocketEventConnected = 2,
    kSocketEventPeerClosed = 3,
    kSocketEventClosed = 4,
};

/// A connection socket with a receive buffer, a send queue, optional rate limits and events.
/// Reading pauses while the receive buffer is full (see ReceiveBufferFull).
class FWBufferedSocket : public FWConnectSocket, public FWPublisher {
public:
    FWBufferedSocket() = default;

    /// Clears both buffers, then closes.
    void Close() override;
    /// Switches TLS once everything queued so far has been sent; until then nothing is read,
    /// since what arrives after the switch belongs to the other layer.
    void SetSecure(bool on) override;
    bool WantsRead() override;
    bool WantsWrite() override;

    /// Drops `count` bytes from the front of the receive buffer. More than Available throws
    /// FWESizeExceeded for "recv buffer size".
    virtual void Consume(std::size_t count);
    virtual void ClearReceived();
    virtual std::size_t Available() const;
    /// A copy of the receive buffer.
    virtual std::string Received() const;
    /// A copy of the receive buffer, which is then cleared.
    virtual std::string TakeReceived();
    /// Appends `data` to the send queue.
    virtual void Queue(std::string_view data);
    /// Whether everything queued has been sent.
    bool SendDrained() const { return sendOffset >= sendBuffer.size(); }

    /// Bytes per second; 0 is unlimited.
    std::int64_t receiveRate = 0;
    std::int64_t sendRate = 0;
    std::size_t maxReceive = 128000;

protected:
    void HandleRead() override;
    void HandleWrite() override;
    void SetState(int newState) override;
    /// Whether reading pauses for now: here while the receive buffer holds maxReceive +
    /// receiveChunk bytes or more.
    virtual bool ReceiveBufferFull() const;
    /// After `count` bytes arrived: publishes kSocketEventReceived.
    virtual void OnReceived(std::size_t count);
    /// After `count` bytes left: publishes kSocketEventSent.
    virtual void OnSent(std::size_t count);

    std::string receiveBuffer;
    std::string sendBuffer;
    std::size_t sendOffset = 0;

private:
    std::int64_t receiveRateTime = 0;
    std::int64_t receiveRateBudget = 0;
    std::int64_t sendRateTime = 0;
    std::int64_t sendRateBudget = 0;
    /// A TLS switch waiting for the send queue to drain.
    std::optional<bool> pendingSecure;
};
