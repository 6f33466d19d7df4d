// The update check of FWVersion: one HTTP GET to "UpdateURL" with facts about the installation
// in the query, answered by "<newest version>:<information text>".

#include "framework/base/FWException.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWTime.h"
#include "framework/base/FWURL.h"
#include "framework/core/FWVersion.h"
#include "framework/net/FWHTTPClient.h"
#include "framework/net/FWHTTPMessage.h"
#include "framework/net/FWSocketLibrary.h"

#include <algorithm>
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

}  // namespace

std::string FWVersion::BuildUpdateURL(std::string_view suffix) const {
    FWURL url(Variable(*this, "UpdateURL"));
    std::map<std::string, std::string> parameters;
    url.QueryToMap(parameters);
    const std::int64_t secondsRunning = std::max<std::int64_t>(0, CurrentTimeMillis() / 1000 - created);
    parameters["version"] = Variable(*this, "FileVersion");
    parameters["daysrunning"] = std::to_string(secondsRunning / kSecondsPerDay);
    parameters["application"] = Variable(*this, "FileName");
    parameters["os"] = Variable(*this, "OSVersion");
    url.MapToQuery(parameters);
    return url.Text() + std::string(suffix);
}

bool FWVersion::CheckForUpdate(std::string_view suffix, std::string_view proxy, int waitMilliseconds) {
    FWSocketLibrary::Instance();
    FWFetchLimits limits;
    limits.inactivity = waitMilliseconds;
    limits.deadline = std::max(limits.deadline, waitMilliseconds);
    return InterpretAnswer(HTTPGet(BuildUpdateURL(suffix), proxy, kMaxAnswerBody, limits));
}

bool FWVersion::InterpretAnswer(std::string_view responseText) {
    updateInfo.clear();
    lastCheck = CurrentTimeMillis() / 1000;

    // A missing or unreadable status line reads as status 0 and passes; the body then decides.
    FWHTTPMessage response;
    response.Parse(responseText);
    if (response.StatusCode() >= 300) FW_THROW(FWEProtocolError, response.ReasonPhrase());

    const std::string body = response.DecodedBody();
    const std::size_t colon = body.find(':');
    if (colon == std::string::npos) FW_THROW(FWEProtocolError, "update check failed");

    // White space around the version (a line break before it, a blank before the colon) is
    // no part of it.
    const std::string newest = TrimLeft(TrimRight(std::string_view(body).substr(0, colon)));
    updateInfo = std::string(Utf8Prefix(std::string_view(body).substr(colon + 1), kMaxUpdateInfo));
    return CompareVersions(Variable(*this, "FileVersion"), newest) < 0;
}
