#pragma once

#include "framework/core/FWUpdateCheckResult.h"
#include "framework/core/FWVersion.h"

#include <string>
#include <string_view>

// The update check: one HTTP GET to the variable "UpdateURL" of an FWVersion with facts about
// the installation in the query, answered by "<newest version>:<information text>".
//
// Threads: a check may run on any thread, and checks may overlap (a newer check replaces an
// older one, which goes on unobserved). The functions only read the version's variables, which
// must not change meanwhile; each check returns its own result, and the only thing written
// into the version object is the published last result, under its lock.

/// Asks the update server whether a newer version than "FileVersion" exists: one HTTP GET of
/// BuildUpdateURL(version, suffix), through `proxy` ("host:port", empty for a direct
/// connection), giving up when nothing happens for `waitMilliseconds`. Returns this check's
/// result (UpToDate or NewerVersion) and publishes it in `version` (PublishUpdateResult).
/// Throws FWESocketError on connection failures and time-outs and FWEProtocolError on bad
/// answers (see InterpretAnswer), after publishing a Failed result with the same notification.
FWUpdateCheckResult CheckForUpdate(FWVersion& version, std::string_view suffix, std::string_view proxy,
                                   int waitMilliseconds = 30000);

/// "UpdateURL" with the parameters application, daysrunning, os and version set in its query
/// (replacing same-named ones), followed by `suffix` as it is.
std::string BuildUpdateURL(const FWVersion& version, std::string_view suffix);

/// Interprets an update server's raw HTTP response: the text after the first ":" of the body is
/// the information text, the text before it the newest version, NewerVersion when that is newer
/// than "FileVersion" (compared as CompareVersions does). Throws FWEProtocolError for a status
/// of 300 or above (with the reason phrase) and for a body without ":" ("update check failed").
/// Changes nothing in `version`.
FWUpdateCheckResult InterpretAnswer(const FWVersion& version, std::string_view responseText);
