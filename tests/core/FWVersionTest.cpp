/*
 * Checks FWVersion, a set of named text variables that describe the running program, the operating
 * system and update checks, read through FWDynamicInfo::Get as a found flag and a value. Tests
 * compare these variables against the build settings, uname, the clock and the environment. The
 * product URLs and the company HTML appear only while FWProductInfoServices are installed, which a
 * scoped helper does per test. Update checks are numbered by BeginUpdateCheck and answered by
 * PublishUpdateResult: the latest begun check supplies the last result, and the latest reported
 * time supplies LastCheck.
 */
#include "FWBuildSettings.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWProductInfo.h"
#include "framework/core/FWRuntimeInfo.h"
#include "framework/core/FWVersion.h"
#include "framework/os/FWFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sys/utsname.h>

namespace {

// Records a non-fatal failure naming the variable when it is absent, but still returns the value
// Get gave, so the test goes on to compare it.
std::string Value(const FWDynamicInfo& info, std::string_view name) {
    auto [found, value] = info.Get(name);
    EXPECT_TRUE(found) << name;
    return value;
}

// Returns only the found flag, for tests that check whether a variable exists without counting its
// absence as a failure.
bool Has(const FWDynamicInfo& info, std::string_view name) {
    return info.Get(name).first;
}

// Installs the product-information services for the lifetime of the object.
class ProductServicesInstalled {
public:
    // Installing replaces the global services. The destructor installs nullptr, so later tests run
    // without them, and copying is deleted so that no second destructor can uninstall them early.
    ProductServicesInstalled() { FWServices::Install(std::make_unique<FWProductInfoServices>()); }
    ~ProductServicesInstalled() { FWServices::Install(nullptr); }
    ProductServicesInstalled(const ProductServicesInstalled&) = delete;
    ProductServicesInstalled& operator=(const ProductServicesInstalled&) = delete;
};

// The file version must be four dot-separated numbers, and the product version must be V followed
// by a prefix of it, e.g. V1.2 with 1.2.3.4. Status is D for a debug build plus " (beta)" for a
// pre-release, so a release build has an empty status. No check has run yet, so UpdateInfo is
// empty.
TEST(VersionTest, DefinesTheProgramsVersionVariables) {
    const FWVersion version;
    EXPECT_EQ(Value(version, "FileName"), "Corvanel");
    EXPECT_EQ(Value(version, "ProductName"), "Corvanel");
    const std::string fileVersion = Value(version, "FileVersion");
    EXPECT_TRUE(std::regex_match(fileVersion, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << fileVersion;
    const std::string productVersion = Value(version, "ProductVersion");
    ASSERT_TRUE(productVersion.starts_with("V")) << productVersion;
    EXPECT_TRUE(fileVersion.starts_with(productVersion.substr(1))) << productVersion;
    EXPECT_EQ(Value(version, "LegalCopyright"), corvanel::build::kCopyright);
    const std::string expectedStatus = std::string(corvanel::build::kDebugBuild ? "D" : "") +
                                       (corvanel::build::kPreRelease ? " (beta)" : "");
    EXPECT_EQ(Value(version, "Status"), expectedStatus);
    EXPECT_EQ(version.UpdateInfo(), "");
}

TEST(VersionTest, OperatingSystemTextIsNameAndMajorMinorRelease) {
    const FWVersion version;
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string text = Value(version, "OSVersion");
    std::smatch match;
    // OSVersion is the system name, one space, and a major.minor pair. The release from uname must
    // start with that pair followed by a dot or a dash, or equal it, so 6.5 matches 6.5.0-generic.
    ASSERT_TRUE(std::regex_match(text, match, std::regex(R"((\S+) (\d+\.\d+))"))) << text;
    EXPECT_EQ(match[1].str(), names.sysname);
    EXPECT_TRUE(std::string(names.release).starts_with(match[2].str() + ".") ||
                std::string(names.release).starts_with(match[2].str() + "-") ||
                std::string(names.release) == match[2].str())
        << names.release;
}

// A version built for a path other than the running program fills the file and product fields with
// UNSET and leaves Status empty. OSVersion does not depend on the file and is still defined.
TEST(VersionTest, OnlyTheRunningProgramHasVersionInformation) {
    const FWVersion other("/nonexistent/program");
    for (const char* name : {"FileName", "FileVersion", "ProductName", "ProductVersion", "LegalCopyright"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Value(other, name), "UNSET");
    }
    EXPECT_EQ(Value(other, "Status"), "");
    EXPECT_TRUE(Has(other, "OSVersion"));

    // The running program's own path gives the same name as the default constructor.
    const FWVersion self(GetModulePath());
    EXPECT_EQ(Value(self, "FileName"), "Corvanel");
}

// created is in seconds, like the two clock readings divided by 1000, and it must fall between
// them. LastCheck starts at local midnight of the same day, so it is never later than created.
TEST(VersionTest, TimesStartAtConstructionAndAtTheStartOfTheLocalDay) {
    const std::int64_t before = CurrentTimeMillis() / 1000;
    const FWVersion version;
    const std::int64_t after = CurrentTimeMillis() / 1000;
    EXPECT_GE(version.created, before);
    EXPECT_LE(version.created, after);
    EXPECT_LE(version.LastCheck(), version.created);
    const std::tm day = BreakDownTime(version.LastCheck(), false);
    const std::tm now = BreakDownTime(version.created, false);
    EXPECT_EQ(day.tm_mday, now.tm_mday);
    // Hours, minutes and seconds of the start of the local day must add up to zero.
    EXPECT_EQ(day.tm_hour * 3600 + day.tm_min * 60 + day.tm_sec, 0);
}

TEST(VersionTest, TheLatestBegunCheckIsTheLastResult) {
    FWVersion version;
    // A new version reports NotChecked until some result is published.
    EXPECT_EQ(version.LastUpdateResult().outcome, FWUpdateCheckResult::Outcome::NotChecked);
    const auto result = [](const char* info, std::int64_t checkedAt) {
        FWUpdateCheckResult made;
        made.outcome = FWUpdateCheckResult::Outcome::UpToDate;
        made.updateInfo = info;
        made.checkedAt = checkedAt;
        return made;
    };
    const std::int64_t start = version.LastCheck();
    // Each BeginUpdateCheck returns a new token, and PublishUpdateResult is matched to its check
    // by that token; the newer check is answered first here.
    const std::uint64_t older = version.BeginUpdateCheck();
    const std::uint64_t newer = version.BeginUpdateCheck();
    version.PublishUpdateResult(newer, result("newer", start + 10));
    // The replaced check ends later: its answer is not the last result, but its time counts.
    version.PublishUpdateResult(older, result("older", start + 20));
    // UpdateInfo comes from the newer check even though the older one answered last, while
    // LastCheck took the larger time, start + 20.
    EXPECT_EQ(version.UpdateInfo(), "newer");
    EXPECT_EQ(version.LastCheck(), start + 20);
    // A failed check without an answer leaves the time alone.
    FWUpdateCheckResult failed;
    failed.outcome = FWUpdateCheckResult::Outcome::Failed;
    version.PublishUpdateResult(version.BeginUpdateCheck(), failed);
    EXPECT_EQ(version.LastUpdateResult().outcome, FWUpdateCheckResult::Outcome::Failed);
    // The failed result becomes the last result, and its empty updateInfo is what UpdateInfo now
    // returns.
    EXPECT_EQ(version.UpdateInfo(), "");
    EXPECT_EQ(version.LastCheck(), start + 20);
}

// No services are installed in this test, so none of the product variables exist, which is
// different from being empty.
TEST(VersionTest, WithoutServicesNoProductVariablesAreDefined) {
    const FWVersion version;
    for (const char* name : {"DownloadURL", "HomePageURL", "SupportURL", "UpdateURL", "CompanyHTML"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Has(version, name));
    }
}

TEST(VersionTest, ProductServicesDefineTheProductVariables) {
    using namespace corvanel::build;
    const ProductServicesInstalled installed;
    // The variable is removed before construction, because the environment overrides the built-in
    // update URL.
    unsetenv("CORVANEL_UPDATE_URL");
    const FWVersion version;
    // The home page is https, the web host from the build settings and a trailing slash. The
    // download link adds a path to it, and the support link is a mailto to the support e-mail
    // setting.
    const std::string home = std::string("https://") + kWebHost + "/";
    EXPECT_EQ(Value(version, "HomePageURL"), home);
    EXPECT_EQ(Value(version, "DownloadURL"), home + "download/index.html?ref=Corvanel");
    EXPECT_EQ(Value(version, "SupportURL"), std::string("mailto:") + kSupportEmail);
    EXPECT_EQ(Value(version, "UpdateURL"), std::string("https://") + kUpdateHost + "/data/corvanel");

    // The company text is an HTML page in which the [HomePageURL] and [SupportURL] placeholders
    // are replaced by the links above, and no placeholder may remain.
    const std::string company = Value(version, "CompanyHTML");
    EXPECT_TRUE(company.starts_with("<html><body LINK=\"#8DC321\">")) << company;
    EXPECT_TRUE(company.ends_with("</body></html>")) << company;
    EXPECT_EQ(company.find("[HomePageURL]"), std::string::npos) << company;
    EXPECT_EQ(company.find("[SupportURL]"), std::string::npos) << company;
    EXPECT_NE(company.find("<a href=\"" + home + "\">"), std::string::npos) << company;
    EXPECT_NE(company.find(std::string("E-Mail: <a href=\"mailto:") + kSupportEmail + "\">"), std::string::npos)
        << company;
    EXPECT_NE(company.find("<br>Internet: "), std::string::npos) << company;
}

TEST(VersionTest, EnvironmentReplacesTheUpdateURL) {
    const ProductServicesInstalled installed;
    // The environment is read when the version is constructed, so unsetting it right afterwards
    // does not change the value already taken.
    setenv("CORVANEL_UPDATE_URL", "http://127.0.0.1:1/check?x=1", 1);
    const FWVersion version;
    unsetenv("CORVANEL_UPDATE_URL");
    EXPECT_EQ(Value(version, "UpdateURL"), "http://127.0.0.1:1/check?x=1");

    // An empty variable does not replace the built-in URL, which still starts with https.
    setenv("CORVANEL_UPDATE_URL", "", 1);
    const FWVersion unchanged;
    unsetenv("CORVANEL_UPDATE_URL");
    EXPECT_TRUE(Value(unchanged, "UpdateURL").starts_with("https://"));
}

// The shared runtime info adds LocalTime to the version variables. It looks names up
// case-sensitively, so localtime is absent, and Expand replaces a bracketed name with its value.
TEST(VersionTest, RuntimeInfoAddsLocalTimeToTheVersionVariables) {
    const FWRuntimeInfo& info = FWRuntimeInfo::Instance();
    EXPECT_FALSE(Value(info, "LocalTime").empty());
    EXPECT_EQ(Value(info, "FileName"), Value(FWVersion::Instance(), "FileName"));
    EXPECT_FALSE(Has(info, "localtime"));
    EXPECT_EQ(info.Expand("About [ProductName]"), "About Corvanel");
}

TEST(VersionTest, ComparesVersionsComponentByComponent) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"1.0.1.2", "1.0.1.3", -1},
        {"1.0.1.3", "1.0.1.3", 0},
        {"1.0.1.10", "1.0.1.9", 1},
        {"1.0.1.9", "1.0.1.10", -1},
        {"2", "1.9.9.9", 1},
        {"1.0", "1.0.0.0", 0},
        {"1.0.0.1", "1.0", 1},
        {"1..2", "1.0.2", 0},
        {"", "0", 0},
        {"", "0.0.1", -1},
        {"01.2", "1.2", 0},
        {"1.0.0.0", "99999999999999999999999.0", -1},
        {"1.0.a", "1.0.999", 1},
        {"1.0.b", "1.0.a", 1},
        {"1.0.rc1", "1.0.rc1", 0},
        {"1.0.0", "1.0.0-beta", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order);
        // Each pair is also checked reversed, so the order must be antisymmetric.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order);
    }
}

}  // namespace
