/*
 * Builds a GET request and fetches its response over one socket under a single deadline. HTTPGet
 * writes the request text (absolute form for http through a proxy, origin form otherwise) and
 * passes it to FetchResponse. FetchResponse connects without blocking, waits for a connection
 * across the host's addresses, and opens a CONNECT tunnel for https through a proxy. It then
 * queues the request and waits until the response is complete. The tunnel reuses the same socket:
 * the CONNECT answer is parsed and taken, parsing restarts, and only then is TLS switched on.
 */
#include "framework/net/FWHTTPClient.h"

#include "framework/base/FWException.h"
#include "framework/base/FWMime.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWURL.h"
#include "framework/net/FWHTTPClientSocket.h"
#include "framework/net/FWProxy.h"

#include <chrono>

namespace {

using Clock = FWHTTPClientSocket::Clock;

// Empty when the proxy has no credentials, so callers add no Proxy-Authorization header at all.
std::string ProxyAuthorization(std::string_view proxy) {
    const std::string credentials = ProxyCredentials(proxy);
    return credentials.empty() ? std::string() : "Basic " + Base64Encode(credentials);
}

// Opens a CONNECT tunnel through the proxy the socket is connected to, then starts TLS with
// the origin inside it.
void OpenTunnel(FWHTTPClientSocket& socket, const FWURL& origin, std::string_view proxy,
                Clock::time_point deadline, const FWFetchLimits& limits) {
    // Uses the same empty-host and https-port defaults as a direct https connection, so the tunnel
    // asks for the authority TLS will be checked against.
    FWURL authority = origin;
    if (authority.host.empty()) authority.host = "127.0.0.1";
    if (authority.port.empty()) authority.port = "443";
    std::string request = "CONNECT " + authority.AuthorityText() + " HTTP/1.0\r\nHost: " + authority.AuthorityText() + "\r\n";
    const std::string authorization = ProxyAuthorization(proxy);
    if (!authorization.empty()) request += "Proxy-Authorization: " + authorization + "\r\n";
    request += "\r\n";

    // The CONNECT answer is read with noBody set, and it is cleared once the answer is taken,
    // since anything after its header is tunnel traffic rather than an answer body.
    socket.noBody = true;
    socket.Queue(request);
    socket.WaitUntil(deadline, limits.inactivity, [&] { return socket.IsComplete(); });
    // WaitUntil also returns when the connection ends, so a missing header means the proxy closed
    // before answering.
    if (!socket.Message().headerComplete) FW_THROW(FWEProtocolError, "proxy refused tunnel (no answer)");
    const int status = socket.Message().StatusCode();
    // Only 2xx opens the tunnel; a 407, for example, throws with the status and the proxy's
    // sanitized reason phrase.
    if (status < 200 || status > 299)
        FW_THROW(FWEProtocolError,
                 "proxy refused tunnel (" + std::to_string(status) + " " + socket.Message().ReasonPhrase() + ")");
    socket.TakeMessage();
    socket.noBody = false;
    // Restart(true) clears the CONNECT answer. SetSecure on the now connected socket starts the
    // handshake against the tlsHost that ConnectTo set from the origin, and the request queued
    // later is not sent as plain text meanwhile.
    socket.Restart(true);
    socket.SetSecure(true);
}

}  // namespace

std::string HTTPGet(std::string_view url, std::string_view proxy, std::size_t maxBody, const FWFetchLimits& limits) {
    FWHTTPMessage request;
    const FWURL parsed(url);
    // An https URL through a proxy goes through a tunnel instead, so its credentials go on the
    // CONNECT request and never to the origin.
    const bool throughProxy = !proxy.empty() && !EqualsIgnoreCase(parsed.scheme, "https");
    if (throughProxy) {
        const std::string authorization = ProxyAuthorization(proxy);
        if (!authorization.empty()) request.headers["Proxy-Authorization"] = authorization;
    }
    const std::string text = request.WriteRequest("GET", url, false, "HTTP/1.0",
                                                  throughProxy ? FWRequestTarget::kAbsolute : FWRequestTarget::kOrigin);
    return FetchResponse(url, text, proxy, maxBody, limits);
}

std::string FetchResponse(std::string_view url, std::string_view requestText, std::string_view proxy,
                          std::size_t maxBody, const FWFetchLimits& limits) {
    // Computed once, so connecting, the tunnel, the handshake and the exchange all share one
    // budget.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits.deadline);
    const FWURL origin(url);
    FWHTTPClientSocket socket;
    socket.throwOnClose = false;
    socket.maxBody = maxBody;
    // Non-blocking throughout, so that connecting and the TLS handshake obey the deadline too.
    socket.ConnectTo(url, proxy, false);
    socket.WaitConnected(deadline, limits.inactivity);
    // Plain http through a proxy needs no tunnel, because HTTPGet already wrote its request in
    // absolute form.
    if (!proxy.empty() && EqualsIgnoreCase(origin.scheme, "https")) OpenTunnel(socket, origin, proxy, deadline, limits);

    socket.Queue(requestText);
    socket.WaitUntil(deadline, limits.inactivity, [&] { return socket.IsComplete(); });
    // The connection ended before a full header arrived.
    if (!socket.Message().headerComplete) return {};
    // The connection closed before the body reached its Content-Length.
    if (socket.MissingBytes() > 0) FW_THROW(FWEProtocolError, "HTTP body incomplete");
    return socket.TakeMessage();
}
