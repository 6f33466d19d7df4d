/*
 * Counts the live update-check workers across threads and runs the check on the worker. It also
 * reduces a proxy setting to its host and port.
 */
#include "framework/wx/wxUpdateCheckThread.h"

#include "framework/core/FWVersion.h"
#include "framework/net/FWVersionUpdate.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Atomic because workers are created and destroyed on different threads, including detached ones
// that delete themselves.
std::atomic<int> aliveWorkers{0};

}  // namespace

wxUpdateCheckThread::wxUpdateCheckThread(std::string_view checkSuffix, std::string_view proxySetting)
    : suffix(checkSuffix), proxy(ProxyHostPort(proxySetting)) {
    ++aliveWorkers;
}

wxUpdateCheckThread::~wxUpdateCheckThread() {
    --aliveWorkers;
}

int wxUpdateCheckThread::Alive() {
    return aliveWorkers.load();
}

int wxUpdateCheckThread::Run() {
    result = CheckForUpdate(FWVersion::Instance(), suffix, proxy);
    // Exit code 1 when the result is newer than the running version, else 0.
    return result.IsNewer() ? 1 : 0;
}

void EndProcessIfUpdateCheckRuns(int exitCode) {
    if (wxUpdateCheckThread::Alive() > 0) {
        // std::_Exit runs no destructors or exit handlers, so every C stream is flushed first; the
        // running worker is never joined.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
}

std::string ProxyHostPort(std::string_view setting) {
    if (const std::size_t scheme = setting.find("://"); scheme != std::string_view::npos) {
        setting.remove_prefix(scheme + 3);
    }
    // rfind takes the last @, so an @ inside the credentials is dropped along with them.
    if (const std::size_t credentials = setting.rfind('@'); credentials != std::string_view::npos) {
        setting.remove_prefix(credentials + 1);
    }
    if (const std::size_t path = setting.find('/'); path != std::string_view::npos) {
        setting = setting.substr(0, path);
    }
    return std::string(setting);
}
