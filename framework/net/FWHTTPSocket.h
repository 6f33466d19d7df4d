#pragma once

#include "framework/net/FWBufferedSocket.h"
#include "framework/net/FWHTTPMessage.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A buffered socket that parses the header of the message it receives as it arrives and
/// locates the body by Content-Length or by the connection's close. A message is read whole
/// whatever the receive buffer's limit; maxBody bounds it instead. A malformed header or an
/// over-long header line throws FWEProtocolError for "HTTP header error"; a body longer than
/// maxBody, or a header longer than that, throws FWEProtocolError for "HTTP answer too large"
/// as soon as it shows (a Content-Length above it as soon as the header is complete).
class FWHTTPSocket : public FWBufferedSocket {
public:
    /// Also resets the HTTP fields and the message.
    void Close() override;
    /// Also moves the message boundary back by `count`.
    void Consume(std::size_t count) override;
    void ConsumeMessage() { Consume(MessageLength()); }
    /// Bytes of the current message now buffered (0 while its header is still arriving).
    std::size_t MessageLength() const;
    /// Whether the current message has arrived whole: its header is complete and its body
    /// reached its length, or, for a body that lasts until the close, the peer has closed.
    bool IsComplete() const;
    /// Whether the message ends at the connection's close.
    bool EndsAtClose() const { return messageEnd < 0; }
    /// The bytes the message still lacks when its length is known; 0 otherwise.
    std::size_t MissingBytes() const;
    /// The current message's bytes (empty while its header is still arriving on an open connection).
    std::string Received() const override;
    /// Received(), then consumed.
    std::string TakeMessage();
    const FWHTTPMessage& Message() const { return message; }

    /// Close once everything queued is sent.
    bool closeWhenSent = false;
    /// The current message has no body whatever its header says.
    bool noBody = false;
    /// Blank lines before a first line are dropped.
    bool skipLeadingBlankLines = false;
    /// The longest body (and the longest header) accepted, in bytes.
    std::size_t maxBody = std::size_t{1} << 20;

protected:
    bool ReceiveBufferFull() const override;
    void OnReceived(std::size_t count) override;
    void OnSent(std::size_t count) override;
    /// Clears the HTTP fields and the message.
    void ResetMessage();
    /// Parses the header lines buffered since the last call.
    void ParseBuffered();
    /// Throws "HTTP answer too large" when the current message has outgrown maxBody.
    void CheckSize() const;

    std::size_t headerLength = 0;
    std::int64_t contentLength = -1;
    std::size_t consumed = 0;
    /// Where the current message ends in the receive buffer; -1: at the connection's close.
    std::int64_t messageEnd = -1;
    std::size_t parsePosition = 0;
    FWHTTPMessage message;
};
