#pragma once

#include "framework/base/FWNotification.h"

#include <string>
#include <string_view>

struct ssl_ctx_st;

/// The process-wide socket library: prepares the process for sockets and holds the TLS client
/// context. Created on first use (on the main thread, before any worker exists), read-only
/// afterwards, destroyed at exit.
class FWSocketLibrary {
public:
    static FWSocketLibrary& Instance();

    FWSocketLibrary(const FWSocketLibrary&) = delete;
    FWSocketLibrary& operator=(const FWSocketLibrary&) = delete;

    /// The TLS client context, or null when its set-up failed (SetupError tells why).
    ssl_ctx_st* TlsContext() const { return context; }
    /// The first set-up failure, or a fresh notification (code 0) when there was none.
    FWNotification SetupError() const { return setupError; }

    /// The system's proxy for `url` as "host:port" text, or empty; see FWProxy.h.
    std::string ProxyFromSystem(std::string_view url = {}) const;

private:
    FWSocketLibrary();
    ~FWSocketLibrary();

    ssl_ctx_st* context = nullptr;
    FWNotification setupError;
};

/// The oldest error queued by the TLS library as text; the queue is emptied, so a later
/// failure never reads a stale reason.
std::string TlsErrorText();

/// Prepares the process for sockets; called once by the socket library.
void FWPlatformSocketStartup();
