#pragma once

#include "framework/core/FWDynamicVariables.h"
#include "framework/core/FWUpdateCheckResult.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

/// The process-wide holder of the product and version variables ("FileName", "FileVersion",
/// "ProductName", "ProductVersion", "LegalCopyright", "Status", "OSVersion" and the product
/// variables the installed services add), and the keeper of the last update check's result
/// (the check itself lives in framework/net/FWVersionUpdate.h, so that only programs that
/// check for updates link sockets and TLS).
///
/// Threads: variables and `created` are written only while the object is constructed (and by
/// tests before any check runs); afterwards any thread may read them. The update result
/// members below are thread-safe: checks on worker threads publish, any thread reads a
/// consistent copy.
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

    /// Numbers a new update check; call it when the check begins.
    std::uint64_t BeginUpdateCheck();
    /// Makes `result` of the check numbered `check` the last result, unless a check that began
    /// later has already published its own: a replaced check that ends late changes nothing
    /// but LastCheck.
    void PublishUpdateResult(std::uint64_t check, const FWUpdateCheckResult& result);
    /// A copy of the last published result; NotChecked before the first one.
    FWUpdateCheckResult LastUpdateResult() const;
    /// The information text of the last published result; empty before the first one and
    /// after a failed check.
    std::string UpdateInfo() const;
    /// Seconds since 1970 of the latest answer interpreted by any check; initially the start of
    /// the local day.
    std::int64_t LastCheck() const;

    /// Seconds since 1970 when this object was constructed.
    std::int64_t created = 0;

private:
    mutable std::mutex updateLock;
    std::uint64_t checksBegun = 0;
    std::uint64_t publishedCheck = 0;
    FWUpdateCheckResult lastResult;
    std::int64_t lastCheck = 0;
};

/// Orders two version texts: <0, 0 or >0 as `a` is older than, equal to or newer than `b`.
/// Dot-separated components compare as numbers ("1.0.1.10" is newer than "1.0.1.9"); a missing
/// or empty component counts as 0; a component that is not all digits sorts after every number
/// and compares byte-wise with other such components.
int CompareVersions(std::string_view a, std::string_view b);
