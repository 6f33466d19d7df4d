#pragma once

#include "framework/base/FWNotification.h"

#include <cstdint>
#include <string>

/// What one update check found. A plain value: each check fills its own, so a result can be
/// handed from the checking thread to another one by copy.
struct FWUpdateCheckResult {
    enum class Outcome {
        NotChecked,    // no check has ended yet
        UpToDate,      // the server names this version or an older one
        NewerVersion,  // the server names a newer version
        Failed,        // no usable answer; `failure` says why
    };

    Outcome outcome = Outcome::NotChecked;
    /// The version the server named; empty unless it answered usefully.
    std::string newestVersion;
    /// The information text after the version (at most 64 KiB, cut at a character).
    std::string updateInfo;
    /// Seconds since 1970 when the server's answer was interpreted; 0 when none arrived.
    std::int64_t checkedAt = 0;
    /// The failure of a Failed check (an error notification of the exception family).
    FWNotification failure;

    bool IsNewer() const { return outcome == Outcome::NewerVersion; }
};
