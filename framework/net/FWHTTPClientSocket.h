#pragma once

#include "framework/net/FWHTTPSocket.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// An HTTP client connection. A host may resolve to several addresses (IPv6 and IPv4, say);
/// they are tried in turn until one accepts the connection.
class FWHTTPClientSocket : public FWHTTPSocket {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts connecting to the URL's host and port (or to `proxy`, "host:port", when it is not
    /// empty; an empty host is 127.0.0.1, an empty port 443 for https and 80 otherwise). An https
    /// URL without a proxy asks for TLS, checked against the URL's host; through a proxy the
    /// caller opens the tunnel first. Resolution failures are raised from the address record.
    void ConnectTo(std::string_view url, std::string_view proxy, bool blockingMode);
    /// Starts connecting to `addresses` in turn, with TLS when `withTls`, binding to localAddress
    /// first when it is set: an address that fails at once gives way to the next one, and the
    /// failure of the last is thrown. A blocking socket is connected on return.
    void ConnectTo(std::vector<FWSocketAddress> addresses, bool withTls, bool blockingMode);
    /// After the current attempt failed: starts connecting to the next address as ConnectTo does.
    /// Returns false, doing nothing, when no address is left.
    bool ConnectNext();
    /// Waits until the socket has connected. An attempt that fails or sees no progress for
    /// `inactivity` milliseconds gives way to the next address while the deadline allows; the
    /// error of the last attempt propagates. A failure once connected (of TLS, say) is final.
    void WaitConnected(Clock::time_point deadline, int inactivity);
    /// Waits until `done` holds or the connection ends. Each wait lasts at most `inactivity`
    /// milliseconds (at least 1, so that it neither spins nor blocks for ever) and at most until
    /// `deadline`; a wait without progress throws as Wait does, and so does passing the deadline.
    void WaitUntil(Clock::time_point deadline, int inactivity, const std::function<bool()>& done);
    /// Starts the next message: clears the HTTP fields and the message, then parses what is
    /// buffered when `parse` is set, or closes otherwise.
    void Restart(bool parse);

    /// The local address to bind to before connecting; empty for any.
    std::string localAddress;

private:
    /// Connects to the next address, moving on past those that fail at once.
    void StartNextAttempt();

    std::vector<FWSocketAddress> peerAddresses;
    std::size_t nextAddress = 0;
    bool attemptTls = false;
    bool attemptBlocking = false;
};
