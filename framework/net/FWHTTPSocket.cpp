/*
 * Makes the buffered socket parse each received message's header as it arrives, then fixes where
 * the message ends in the receive buffer: from Content-Length, at zero body for a no-body case, or
 * at the peer's close. ParseBuffered sets headerLength and messageEnd once per message. Consume
 * shifts messageEnd and parsePosition back so they stay relative to the buffer's front, and
 * ResetMessage clears them for the next message. CheckSize runs after every receive.
 */
#include "framework/net/FWHTTPSocket.h"

#include "framework/base/FWException.h"

#include <algorithm>
#include <limits>

namespace {

// A Content-Length of the largest 32-bit value means: until the connection closes.
constexpr std::uint32_t kLengthUntilClose = std::numeric_limits<std::uint32_t>::max();

}  // namespace

void FWHTTPSocket::Close() {
    ResetMessage();
    FWBufferedSocket::Close();
}

void FWHTTPSocket::ResetMessage() {
    headerLength = 0;
    contentLength = -1;
    consumed = 0;
    messageEnd = -1;
    parsePosition = 0;
    message.Reset();
    message.maxLineLength = 128000;
}

void FWHTTPSocket::Consume(std::size_t count) {
    FWBufferedSocket::Consume(count);
    consumed += count;
    parsePosition -= std::min(parsePosition, count);
    // Clamped at 0, so a message consumed past its end reads as complete with nothing left:
    // messageEnd 50 after Consume(60) becomes 0.
    if (messageEnd >= 0) messageEnd = std::max<std::int64_t>(0, messageEnd - static_cast<std::int64_t>(count));
}

std::size_t FWHTTPSocket::MessageLength() const {
    // While the header is still arriving on an open connection nothing counts yet; once the peer
    // has closed, everything buffered is returned.
    if (!message.headerComplete && (state == kSocketConnecting || state == kSocketConnected)) return 0;
    if (messageEnd < 0) return receiveBuffer.size();
    return std::min(static_cast<std::size_t>(messageEnd), receiveBuffer.size());
}

bool FWHTTPSocket::IsComplete() const {
    if (!message.headerComplete) return false;
    if (messageEnd < 0) return state == kSocketPeerClosed;
    return receiveBuffer.size() >= static_cast<std::size_t>(messageEnd);
}

std::size_t FWHTTPSocket::MissingBytes() const {
    if (!message.headerComplete || messageEnd < 0) return 0;
    return static_cast<std::size_t>(messageEnd) - std::min(receiveBuffer.size(), static_cast<std::size_t>(messageEnd));
}

std::string FWHTTPSocket::Received() const {
    return receiveBuffer.substr(0, MessageLength());
}

std::string FWHTTPSocket::TakeMessage() {
    std::string taken = Received();
    Consume(taken.size());
    return taken;
}

bool FWHTTPSocket::ReceiveBufferFull() const {
    // Pausing before the message is whole would only stall it until the peer gives up.
    return IsComplete() && FWBufferedSocket::ReceiveBufferFull();
}

void FWHTTPSocket::OnReceived(std::size_t count) {
    if (!message.headerComplete) ParseBuffered();
    CheckSize();
    FWBufferedSocket::OnReceived(count);
}

void FWHTTPSocket::CheckSize() const {
    const std::size_t buffered = receiveBuffer.size();
    bool tooLarge = false;
    if (!message.headerComplete) {
        tooLarge = buffered > maxBody;
    } else if (messageEnd >= 0) {
        // Known in advance from Content-Length; before the first Consume the end lies behind the header.
        tooLarge = consumed == 0 && static_cast<std::size_t>(messageEnd) - headerLength > maxBody;
    } else {
        // Checked only before the first Consume, while headerLength still matches buffer offsets:
        // with maxBody 1000, headerLength 200 and 1201 bytes buffered, the body is 1001 and
        // throws.
        tooLarge = consumed == 0 && buffered - headerLength > maxBody;
    }
    if (tooLarge) FW_THROW(FWEProtocolError, "HTTP answer too large");
}

void FWHTTPSocket::ParseBuffered() {
    // Once the socket is no longer connecting or connected, a partial last line is parsed as final
    // and marks the header malformed instead of waiting.
    const bool final = state != kSocketConnecting && state != kSocketConnected;
    while (!message.headerComplete) {
        std::size_t next = parsePosition;
        const bool progressed = message.ParseLine(receiveBuffer, parsePosition, next, false, final);
        if (message.headerError) FW_THROW(FWEProtocolError, "HTTP header error");
        if (!progressed) return;
        parsePosition = next;
        // A header complete within two bytes can only be a lone empty line before the first line;
        // it is dropped and parsing starts over.
        if (message.headerComplete && parsePosition <= 2 && skipLeadingBlankLines) {
            const std::size_t blank = parsePosition;
            ResetMessage();
            // The base Consume keeps consumed at 0, so the check below still holds.
            FWBufferedSocket::Consume(blank);
        }
    }
    FW_CHECK(consumed == 0);
    headerLength = parsePosition;
    std::int64_t bodyLength = -1;
    if (noBody || message.HasNoBody()) {
        bodyLength = 0;
    } else if (message.headers.contains(std::string_view("Content-Length"))) {
        // When ContentLength() yields nothing, kLengthUntilClose is used, and like a literal
        // largest value it leaves bodyLength at -1, so the body ends at the close.
        const std::uint32_t length = message.ContentLength().value_or(kLengthUntilClose);
        contentLength = length;
        if (length != kLengthUntilClose) bodyLength = length;
    }
    // A 120-byte header with Content-Length 30 gives messageEnd 150.
    messageEnd = bodyLength < 0 ? -1 : static_cast<std::int64_t>(headerLength) + bodyLength;
}

void FWHTTPSocket::OnSent(std::size_t count) {
    FWBufferedSocket::OnSent(count);
    if (closeWhenSent && SendDrained()) Close();
}
