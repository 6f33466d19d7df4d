#pragma once

#include "framework/core/FWUpdateCheckResult.h"
#include "framework/os/FWThread.h"

#include <string>
#include <string_view>

/// The worker of one update check. Run asks the server (CheckForUpdate on the process-wide
/// FWVersion) and returns 1 when a newer version exists, else 0; a failed check leaves Run as
/// an exception, which the thread keeps as its error record (exit code -1).
///
/// The worker reads only what it was handed and the version's variables, and keeps its own
/// result, so a detached worker that ends after its window is gone disturbs nothing.
class wxUpdateCheckThread : public FWThread {
public:
    /// `proxy` is the user's proxy setting; only its host and port are used, so credentials
    /// written into it never reach a message or a log.
    wxUpdateCheckThread(std::string_view suffix, std::string_view proxy);
    ~wxUpdateCheckThread() override;

    /// This check's result; read it only after the thread has finished (IsFinished or Wait).
    const FWUpdateCheckResult& GetResult() const { return result; }

    /// How many worker objects exist, running or detached and still running. The program's
    /// exit uses it to end at once instead of waiting for a server that may never answer.
    static int Alive();

protected:
    int Run() override;

private:
    std::string suffix;
    std::string proxy;
    FWUpdateCheckResult result;
};

/// Ends the process at once with `exitCode` when an update check's worker still exists: it may
/// wait for a server that never answers, and the normal end of the process would destroy the
/// version object and the TLS library under it. Call it when the program has saved everything.
void EndProcessIfUpdateCheckRuns(int exitCode);

/// The host and port of a proxy setting: a leading "scheme://", credentials before "@" and a
/// trailing path are dropped ("http://user:secret@proxy:3128/" gives "proxy:3128").
std::string ProxyHostPort(std::string_view setting);
