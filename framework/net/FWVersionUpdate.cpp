#include "framework/net/FWVersionUpdate.h"

#include "framework/base/FWException.h"
#include "framework/base/FWForeignException.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/base/FWTime.h"
#include "framework/base/FWURL.h"
#include "framework/net/FWHTTPClient.h"
#include "framework/net/FWHTTPMessage.h"
#include "framework/net/FWSocketLibrary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// An answer is one short line; a captive portal or a proxy's error page may be far longer.
constexpr std::size_t kMaxAnswerBody = std::size_t{1} << 20;
constexpr std::int64_t kSecondsPerDay = 86400;
// The information text is shown as HTML in a dialog; more than this is no sane answer.
constexpr std::size_t kMaxUpdateInfo = 64 * 1024;

std::string Variable(const FWVersion& version, std::string_view name) {
    return version.Get(name).second;
}

std::int64_t NowSeconds() {
    return CurrentTimeMillis() / 1000;
}

/// Whether an update may be asked from `address`: over TLS, or in plain HTTP from this computer
/// only (a loopback address, as a local test server has), since the answer is shown as HTML
/// and names where to download the program.
bool MayAskForUpdates(const FWURL& address) {
    const std::string scheme = ToLower(address.Scheme());
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    const std::string host = ToLower(address.Host());
    return host == "localhost" || host == "::1" || host.starts_with("127.");
}

// The server's raw answer to one request; throws the request's failures.
std::string FetchAnswer(const FWVersion& version, std::string_view suffix, std::string_view proxy,
                        int waitMilliseconds) {
    const std::string updateURL = Variable(version, "UpdateURL");
    if (!MayAskForUpdates(FWURL(updateURL))) {
        const FWNotification refused =
            FWEOperationDenied::Make("Update check at " + updateURL,
                                     "only https addresses, or http on this computer: 127.0.0.1, ::1, localhost");
        // Said on standard error as well: the address comes from the environment, where a user
        // who did not set it would never look.
        std::fprintf(stderr, "%s\n", refused.GetText().c_str());
        FW_THROW(FWEOperationDenied, refused);
    }
    FWSocketLibrary::Instance();
    FWFetchLimits limits;
    limits.inactivity = waitMilliseconds;
    limits.deadline = std::max(limits.deadline, waitMilliseconds);
    return HTTPGet(BuildUpdateURL(version, suffix), proxy, kMaxAnswerBody, limits);
}

}  // namespace

std::string BuildUpdateURL(const FWVersion& version, std::string_view suffix) {
    FWURL url(Variable(version, "UpdateURL"));
    std::map<std::string, std::string> parameters;
    url.QueryToMap(parameters);
    const std::int64_t secondsRunning = std::max<std::int64_t>(0, NowSeconds() - version.created);
    parameters["version"] = Variable(version, "FileVersion");
    parameters["daysrunning"] = std::to_string(secondsRunning / kSecondsPerDay);
    parameters["application"] = Variable(version, "FileName");
    parameters["os"] = Variable(version, "OSVersion");
    url.MapToQuery(parameters);
    return url.Text() + std::string(suffix);
}

FWUpdateCheckResult CheckForUpdate(FWVersion& version, std::string_view suffix, std::string_view proxy,
                                   int waitMilliseconds) {
    const std::uint64_t check = version.BeginUpdateCheck();
    FWUpdateCheckResult result;
    std::int64_t answeredAt = 0;
    try {
        const std::string answer = FetchAnswer(version, suffix, proxy, waitMilliseconds);
        answeredAt = NowSeconds();
        result = InterpretAnswer(version, answer);
    } catch (...) {
        FWUpdateCheckResult failed;
        failed.outcome = FWUpdateCheckResult::Outcome::Failed;
        failed.checkedAt = answeredAt;
        failed.failure = FWCurrentExceptionNotification();
        version.PublishUpdateResult(check, failed);
        throw;
    }
    version.PublishUpdateResult(check, result);
    return result;
}

FWUpdateCheckResult InterpretAnswer(const FWVersion& version, std::string_view responseText) {
    FWUpdateCheckResult result;
    result.checkedAt = NowSeconds();

    // A missing or unreadable status line reads as status 0 and passes; the body then decides.
    FWHTTPMessage response;
    response.Parse(responseText);
    if (response.StatusCode() >= 300) FW_THROW(FWEProtocolError, response.ReasonPhrase());

    const std::string body = response.DecodedBody();
    const std::size_t colon = body.find(':');
    if (colon == std::string::npos) FW_THROW(FWEProtocolError, "update check failed");

    // White space around the version (a line break before it, a blank before the colon) is
    // no part of it.
    result.newestVersion = TrimLeft(TrimRight(std::string_view(body).substr(0, colon)));
    result.updateInfo = std::string(Utf8Prefix(std::string_view(body).substr(colon + 1), kMaxUpdateInfo));
    result.outcome = CompareVersions(Variable(version, "FileVersion"), result.newestVersion) < 0
                         ? FWUpdateCheckResult::Outcome::NewerVersion
                         : FWUpdateCheckResult::Outcome::UpToDate;
    return result;
}
