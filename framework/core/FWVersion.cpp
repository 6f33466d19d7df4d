/*
 * Builds the process-wide version variables and keeps the update-check bookkeeping. The
 * constructor fills placeholders, then overlays compiled-in build values when the resource path
 * names the running program, then lets the installed services add product variables, and finally
 * sets the operating system text. Update checks take a number from BeginUpdateCheck and hand their
 * result to PublishUpdateResult, which keeps only the result of the latest-begun check that has
 * published. One mutex guards this bookkeeping, so reader threads get consistent copies.
 */
#include "framework/core/FWVersion.h"

#include "FWBuildSettings.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWServices.h"
#include "framework/os/FWFileSystem.h"
#include "framework/os/FWOperatingSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Placeholder left in each version variable that the compiled-in values do not replace.
constexpr std::string_view kUnset = "UNSET";
constexpr std::int64_t kSecondsPerDay = 86400;

// Whether `path` names the running program, the only file whose version information we have.
bool IsRunningProgram(std::string_view path) {
    // An empty path means the running program. equivalent with an error_code never throws; a
    // missing or unreadable file yields false and so keeps the placeholders.
    if (path.empty()) return true;
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(path), std::filesystem::path(GetModulePath()), error);
}

}  // namespace

FWVersion& FWVersion::Instance() {
    static FWVersion version;
    return version;
}

FWVersion::FWVersion(std::string_view resourcePath) {
    // Whole seconds; lastCheck starts at a day boundary, so any later answer's checkedAt wins in
    // PublishUpdateResult's max.
    created = CurrentTimeMillis() / 1000;
    lastCheck = TruncateTime(created, kSecondsPerDay, false);
    for (const char* name : {"FileName", "FileVersion", "ProductName", "ProductVersion", "LegalCopyright"})
        Set(name, std::string(kUnset));
    Set("Status", std::string());
    LoadVersionResource(resourcePath);
    // The OS text is read before the services run but set after them, so OSVersion is written
    // last.
    const std::string osVersion = OperatingSystemText();
    DefineProductInfo();
    Set("OSVersion", osVersion);
}

void FWVersion::LoadVersionResource(std::string_view path) {
    if (!IsRunningProgram(path)) return;
    Set("FileName", corvanel::build::kProductName);
    Set("FileVersion", corvanel::build::kFileVersion);
    Set("ProductName", corvanel::build::kProductName);
    Set("ProductVersion", std::string("V") + corvanel::build::kProductVersion);
    Set("LegalCopyright", corvanel::build::kCopyright);
    std::string status;
    if (corvanel::build::kDebugBuild) status += "D";
    // Example: a debug pre-release gets "D (beta)", a release pre-release gets " (beta)" with its
    // leading space, and a plain release gets empty text.
    if (corvanel::build::kPreRelease) status += " (beta)";
    Set("Status", status);
}

void FWVersion::DefineProductInfo() {
    FWServices::Installed().DefineProductInfo(*this);
}

std::uint64_t FWVersion::BeginUpdateCheck() {
    std::lock_guard guard(updateLock);
    // Numbers start at 1, above publishedCheck's initial 0, so the first check always publishes.
    return ++checksBegun;
}

void FWVersion::PublishUpdateResult(std::uint64_t check, const FWUpdateCheckResult& result) {
    std::lock_guard guard(updateLock);
    // This runs before the staleness test, so even a replaced check advances LastCheck; max keeps
    // a late answer with an earlier stamp from moving it back.
    lastCheck = std::max(lastCheck, result.checkedAt);
    // Example: checks 1 and 2 begin, 2 publishes, then 1 ends: 1 < 2, so 2's result stays. Equal
    // numbers pass, so one check may publish again.
    if (check < publishedCheck) return;
    publishedCheck = check;
    lastResult = result;
}

FWUpdateCheckResult FWVersion::LastUpdateResult() const {
    std::lock_guard guard(updateLock);
    // Returned by value under the lock, so the caller's copy cannot tear against a concurrent
    // publish.
    return lastResult;
}

std::string FWVersion::UpdateInfo() const {
    std::lock_guard guard(updateLock);
    return lastResult.updateInfo;
}

std::int64_t FWVersion::LastCheck() const {
    std::lock_guard guard(updateLock);
    return lastCheck;
}
