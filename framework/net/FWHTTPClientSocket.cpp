/*
 * Connects an HTTP client to a URL's host or to a proxy, trying each resolved address in order.
 * ConnectTo resolves the peer, stores the address list and cursor, and starts the first attempt.
 * StartNextAttempt recreates the socket for each address, records the TLS wish and binds before
 * connecting. WaitConnected drives the event loop through WaitUntil and, while the socket is still
 * unconnected, moves to the next address through ConnectNext. WaitUntil is the shared loop,
 * bounded by both the deadline and the inactivity limit.
 */
#include "framework/net/FWHTTPClientSocket.h"

#include "framework/base/FWException.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWURL.h"
#include "framework/net/FWSocketError.h"

#include <algorithm>
#include <utility>

void FWHTTPClientSocket::ConnectTo(std::string_view url, std::string_view proxy, bool blockingMode) {
    const FWURL target(url);
    const bool https = EqualsIgnoreCase(target.scheme, "https");
    FWURL peer = target;
    // The proxy replaces only the peer's host and port; tlsHost below still comes from the target
    // URL.
    if (!proxy.empty()) peer.SetHostPort(proxy);
    const std::string host = peer.host.empty() ? "127.0.0.1" : peer.host;
    const std::string port = !peer.port.empty() ? peer.port : https && proxy.empty() ? "443" : "80";
    tlsHost = target.host.empty() ? "127.0.0.1" : target.host;

    // Resolution is limited to the local address's family so that binding to it can succeed.
    int family = kFamilyAny;
    if (!localAddress.empty()) {
        FWSocketAddress local;
        if (!ResolveHost(local, localAddress)) FW_RAISE(local.error);
        family = local.Family();
    }
    FWNotification error;
    std::vector<FWSocketAddress> addresses = ResolveAll(host, port, kProtocolTCP, family, error);
    if (addresses.empty()) FW_RAISE(error);
    // TLS is requested here only for a direct https connection; through a proxy it starts after
    // the tunnel opens.
    ConnectTo(std::move(addresses), https && proxy.empty(), blockingMode);
}

void FWHTTPClientSocket::ConnectTo(std::vector<FWSocketAddress> addresses, bool withTls, bool blockingMode) {
    peerAddresses = std::move(addresses);
    nextAddress = 0;
    attemptTls = withTls;
    attemptBlocking = blockingMode;
    StartNextAttempt();
}

bool FWHTTPClientSocket::ConnectNext() {
    if (nextAddress >= peerAddresses.size()) return false;
    StartNextAttempt();
    return true;
}

void FWHTTPClientSocket::StartNextAttempt() {
    // Callers must leave at least one untried address.
    FW_CHECK(nextAddress < peerAddresses.size());
    FWSocketAddress local;
    if (!localAddress.empty() && !ResolveHost(local, localAddress)) FW_RAISE(local.error);
    while (true) {
        // The cursor advances before the attempt, so ConnectNext resumes after the address that
        // failed.
        const FWSocketAddress& address = peerAddresses[nextAddress++];
        try {
            // Closes the handle of a failed earlier attempt before creating a new socket.
            if (handle >= 0) Close();
            Create(kProtocolTCP, address.Family(), attemptBlocking);
            // Before Connect the socket is unconnected, so SetSecure only records the TLS wish for
            // when it connects.
            SetSecure(attemptTls);
            if (local.valid) Bind(local);
            Connect(address);
            return;
        } catch (const FWESocketError&) {
            // Only the failure of the last address propagates; earlier ones fall through to the
            // next.
            if (nextAddress >= peerAddresses.size()) throw;
        }
    }
}

void FWHTTPClientSocket::WaitConnected(Clock::time_point deadline, int inactivity) {
    while (true) {
        try {
            WaitUntil(deadline, inactivity, [this] { return state != kSocketConnecting; });
            return;
        } catch (const FWESocketError&) {
            // A failure after connecting, such as a TLS error, is final, as is one past the
            // deadline.
            const bool notConnected = state == kSocketCreated || state == kSocketConnecting;
            if (!notConnected || Clock::now() >= deadline || !ConnectNext()) throw;
        }
    }
}

void FWHTTPClientSocket::WaitUntil(Clock::time_point deadline, int inactivity, const std::function<bool()>& done) {
    while ((state == kSocketConnecting || state == kSocketConnected) && !done()) {
        // Each wait is the smaller of the time left and the inactivity limit, never less than 1
        // ms: with 5000 ms left and an inactivity of 30000, it waits 5000 ms; with an inactivity
        // of 0, it waits 1 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) FW_THROW(FWESocketError, "select", kTimedOutWaitingForPeer);
        Wait(static_cast<int>(std::min<std::int64_t>(left, std::max(inactivity, 1))));
    }
}

void FWHTTPClientSocket::Restart(bool parse) {
    ResetMessage();
    // Without parsing, the connection is closed rather than reused.
    if (!parse) return Close();
    if (!receiveBuffer.empty()) ParseBuffered();
}
