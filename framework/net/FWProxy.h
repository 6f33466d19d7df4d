#pragma once

#include <string>
#include <string_view>

/// The proxy the environment names for `url`, as "host:port" (an IPv6 host in brackets), or
/// empty for a direct connection. Read the way curl reads it: an https URL takes https_proxy,
/// then HTTPS_PROXY; an http URL takes http_proxy; then all_proxy, then ALL_PROXY. Without a
/// URL the https variables come first, then http_proxy, then the all_proxy pair. A host that
/// no_proxy (or NO_PROXY) names, itself or as a domain suffix, goes direct; "*" sends
/// everything direct. A proxy without a port uses 1080; a setting that is not an http proxy
/// (a SOCKS proxy, say) is passed over. Credentials in the setting are never part of the result.
std::string ProxyFromSystem(std::string_view url = {});

/// The "user:password" that the environment's setting for `proxy` ("host:port") carries,
/// percent-decoded, or empty. Callers keep it in memory only, for a Proxy-Authorization header.
std::string ProxyCredentials(std::string_view proxy);
