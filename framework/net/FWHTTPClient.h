#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Time limits of one fetch, in milliseconds.
struct FWFetchLimits {
    /// The whole fetch: connecting (to each address of the host in turn), the proxy tunnel, the
    /// TLS handshake, sending and receiving.
    int deadline = 60000;
    /// The longest wait in which nothing happens; a value below 1 counts as 1, so that no
    /// setting turns the deadline off.
    int inactivity = 30000;
};

/// Fetches `url` with a GET request (HTTP/1.0, no keep-alive) and returns the raw response.
/// Through `proxy` ("host:port", empty for a direct connection) an http URL is asked for in
/// absolute form and an https URL through a CONNECT tunnel; credentials the environment holds
/// for that proxy are sent as Proxy-Authorization. Throws as FetchResponse does.
std::string HTTPGet(std::string_view url, std::string_view proxy, std::size_t maxBody,
                    const FWFetchLimits& limits = {});

/// Sends `requestText` to the URL's server (over TLS for https, checked against the URL's host)
/// and returns the raw response: the header and the body up to its Content-Length or the
/// connection's close; empty when the server closes before the header is complete. A body
/// longer than `maxBody` bytes (or a header that long) ends the fetch as soon as it shows.
/// Throws FWESocketError for resolution, connection (the last address's failure), TLS and
/// time-outs ("select", "timed out waiting for peer", also when the deadline passes);
/// FWEProtocolError for a malformed header ("HTTP header error"), an answer larger than
/// `maxBody` ("HTTP answer too large"), a body cut short of its Content-Length ("HTTP body
/// incomplete") and a proxy that refuses the tunnel ("proxy refused tunnel (<status> <reason>)").
std::string FetchResponse(std::string_view url, std::string_view requestText, std::string_view proxy,
                          std::size_t maxBody, const FWFetchLimits& limits = {});
