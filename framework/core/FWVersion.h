#pragma once

#include "framework/core/FWDynamicVariables.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The process-wide holder of the product and version variables ("FileName", "FileVersion",
/// "ProductName", "ProductVersion", "LegalCopyright", "Status", "OSVersion" and the product
/// variables the installed services add) and the performer of the update check.
///
/// Variables are written only while the object is constructed; afterwards any thread may read
/// them. The update check writes `lastCheck` and the information text, which other threads read
/// only after the check has finished.
class FWVersion : public FWDynamicVariables {
public:
    /// The process-wide object, created on first use (install the services before that).
    static FWVersion& Instance();

    /// Sets the variables: the version information of `resourcePath` (empty: this program's),
    /// then the installed services' product variables, then "OSVersion".
    explicit FWVersion(std::string_view resourcePath = {});
    ~FWVersion() override = default;

    /// Reads the version information of the program at `path` (empty: the running program).
    /// The values are compiled into the program, so only the running program has them; for any
    /// other file nothing changes. Never throws.
    void LoadVersionResource(std::string_view path);

    /// Lets the installed services (FWServices) add the application's product variables.
    void DefineProductInfo();

    /// Asks the update server whether a newer version exists: one HTTP GET of
    /// BuildUpdateURL(suffix), through `proxy` ("host:port", empty for a direct connection),
    /// giving up when nothing happens for `waitMilliseconds`. True when the answer names a newer
    /// version than "FileVersion". Throws FWESocketError on connection failures and time-outs
    /// and FWEProtocolError on bad answers (see InterpretAnswer). Defined in fw_net.
    bool CheckForUpdate(std::string_view suffix, std::string_view proxy, int waitMilliseconds = 30000);

    /// "UpdateURL" with the parameters application, daysrunning, os and version set in its
    /// query (replacing same-named ones), followed by `suffix` as it is. Defined in fw_net.
    std::string BuildUpdateURL(std::string_view suffix) const;

    /// Interprets an update server's raw HTTP response: stores the information text (after the
    /// first ":" of the body) and sets `lastCheck`; true when the version before the ":" is newer
    /// than "FileVersion". Throws FWEProtocolError for a status of 300 or above (with the reason
    /// phrase) and for a body without ":" ("update check failed"). Versions compare as
    /// CompareVersions does; the information text is cut to 64 KiB. Defined in fw_net.
    bool InterpretAnswer(std::string_view responseText);

    /// The information text of the last answer; empty before the first one.
    std::string UpdateInfo() const { return updateInfo; }

    /// Seconds since 1970 when this object was constructed.
    std::int64_t created = 0;
    /// Seconds since 1970 of the last interpreted answer; initially the start of the local day.
    std::int64_t lastCheck = 0;

private:
    std::string updateInfo;
};

/// Orders two version texts: <0, 0 or >0 as `a` is older than, equal to or newer than `b`.
/// Dot-separated components compare as numbers ("1.0.1.10" is newer than "1.0.1.9"); a missing
/// or empty component counts as 0; a component that is not all digits sorts after every number
/// and compares byte-wise with other such components.
int CompareVersions(std::string_view a, std::string_view b);
