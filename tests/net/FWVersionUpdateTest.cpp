#include "framework/base/FWException.h"
#include "framework/base/FWTime.h"
#include "framework/net/FWVersionUpdate.h"
#include "framework/os/FWThread.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

using corvanel::test::Certificates;
using corvanel::test::FreeLoopbackPort;
using corvanel::test::TestServer;
using Outcome = FWUpdateCheckResult::Outcome;

// A version object with fixed variables, independent of the build and the machine.
class UpdateCheckTest : public ::testing::Test {
protected:
    UpdateCheckTest() {
        version.Set("FileName", "Corvanel");
        version.Set("FileVersion", "1.0.1.2");
        version.Set("OSVersion", "Linux 6.1");
        version.Set("UpdateURL", "https://update.test/data/corvanel");
    }

    template <typename Exception>
    void ExpectFailure(const std::function<void()>& action, const std::string& text) {
        try {
            action();
            ADD_FAILURE() << "no exception, expected " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.GetText(), text);
        }
    }

    FWVersion version;
};

TEST_F(UpdateCheckTest, BuildsTheQueryFromTheVersionVariables) {
    struct Case {
        const char* updateURL;
        const char* suffix;
        const char* expected;
    };
    const Case cases[] = {
        {"https://update.test/data/corvanel", "",
         "https://update.test/data/corvanel?application=Corvanel&daysrunning=0&os=Linux%206.1&version=1.0.1.2"},
        // Parameters of the URL stay in byte order; same-named ones get the real values.
        {"https://update.test/data/corvanel?version=x&zone=a%20b&application=Other", "",
         "https://update.test/data/corvanel?application=Corvanel&daysrunning=0&os=Linux%206.1&version=1.0.1.2&zone=a%20b"},
        {"https://update.test/data/corvanel?Version=x", "",
         "https://update.test/data/corvanel?Version=x&application=Corvanel&daysrunning=0&os=Linux%206.1&version=1.0.1.2"},
        // The suffix is appended as it is.
        {"http://127.0.0.1:8080/check#top", "&extra=a b",
         "http://127.0.0.1:8080/check?application=Corvanel&daysrunning=0&os=Linux%206.1&version=1.0.1.2&extra=a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updateURL);
        version.Set("UpdateURL", c.updateURL);
        EXPECT_EQ(BuildUpdateURL(version, c.suffix), c.expected);
    }
}

TEST_F(UpdateCheckTest, CountsWholeDaysSinceCreation) {
    version.created = CurrentTimeMillis() / 1000 - 3 * 86400 - 5;
    EXPECT_NE(BuildUpdateURL(version, "").find("&daysrunning=3&"), std::string::npos);
    version.created = CurrentTimeMillis() / 1000 + 86400;
    EXPECT_NE(BuildUpdateURL(version, "").find("&daysrunning=0&"), std::string::npos);
}

TEST_F(UpdateCheckTest, InterpretsAnswers) {
    struct Case {
        const char* fileVersion;
        const char* response;
        bool newer;
        const char* info;
        const char* newest = "1.0.1.3";
    };
    const Case cases[] = {
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", true, "update text"},
        {"1.0.1.3", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", false, "update text"},
        {"1.0.1.4", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", false, "update text"},
        // Versions compare as numbers, not as bytes.
        {"1.0.1.10", "HTTP/1.0 200 OK\r\n\r\n1.0.1.9:x", false, "x", "1.0.1.9"},
        {"1.0.1.9", "HTTP/1.0 200 OK\r\n\r\n1.0.1.10:x", true, "x", "1.0.1.10"},
        // Everything after the first colon is the text, line breaks included.
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n2.0:<b>a:b</b>\r\nc\r\n", true, "<b>a:b</b>\r\nc\r\n", "2.0"},
        {"1.0.1.3", "HTTP/1.0 200 OK\r\n\r\n\r\n1.0.1.3 :same", false, "same"},
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n:", false, "", ""},
        {"1.0.1.2", "HTTP/1.0 299 Whatever\r\n\r\n1.1:x", true, "x", "1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        version.Set("FileVersion", c.fileVersion);
        const FWUpdateCheckResult result = InterpretAnswer(version, c.response);
        EXPECT_EQ(result.IsNewer(), c.newer);
        EXPECT_EQ(result.outcome, c.newer ? Outcome::NewerVersion : Outcome::UpToDate);
        EXPECT_EQ(result.updateInfo, c.info);
        EXPECT_EQ(result.newestVersion, c.newest);
        EXPECT_GT(result.checkedAt, 0);
    }
}

TEST_F(UpdateCheckTest, RejectsFailedAndEmptyAnswers) {
    struct Case {
        const char* response;
        const char* text;
    };
    const Case cases[] = {
        {"HTTP/1.0 404 Not Found\r\nContent-Length: 8\r\n\r\n1.0.1.3:", "protocol error: Not Found"},
        {"HTTP/1.0 301 Moved Permanently\r\nLocation: http://127.0.0.1/\r\n\r\n", "protocol error: Moved Permanently"},
        {"HTTP/1.0 500 \r\n\r\n", "protocol error: <unset>"},
        {"HTTP/1.0 200 OK\r\n\r\nno colon here", "protocol error: update check failed"},
        {"HTTP/1.0 200 OK\r\n\r\n", "protocol error: update check failed"},
        {"", "protocol error: update check failed"},
        {"HTTP/1.0 200 OK\r\nContent-Encoding: br\r\n\r\n1.0.1.3:x", "protocol error: update check failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        ExpectFailure<FWEProtocolError>([&] { InterpretAnswer(version, c.response); }, c.text);
    }
}

TEST_F(UpdateCheckTest, CutsTheInformationTextAtACharacter) {
    std::string text = "a";
    for (int i = 0; i < 40000; ++i) text += "\xC3\xA4";
    const std::string info = InterpretAnswer(version, "HTTP/1.0 200 OK\r\n\r\n9:" + text).updateInfo;
    EXPECT_EQ(info.size(), 65535u);
    EXPECT_EQ(info, text.substr(0, 65535));
}

class UpdateServerTest : public UpdateCheckTest {
protected:
    FWUpdateCheckResult Check(const TestServer& server, std::string_view path, std::string_view scheme = "http") {
        version.Set("UpdateURL", server.Url(path, scheme));
        return CheckForUpdate(version, "", "");
    }
};

TEST_F(UpdateServerTest, AsksTheServerForTheNewestVersion) {
    const TestServer server("http");
    struct Case {
        const char* fileVersion;
        const char* path;
        bool newer;
        const char* info;
    };
    const Case cases[] = {
        {"1.0.1.2", "/ok", true, "update text"},
        {"1.0.1.3", "/ok", false, "update text"},
        {"1.0.1.10", "/ok", false, "update text"},
        {"1.0.1.2", "/gzip", true, "gzipped"},
        {"1.0.1.2", "/zlib", true, "zlib"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileVersion) + " " + c.path);
        version.Set("FileVersion", c.fileVersion);
        const FWUpdateCheckResult result = Check(server, c.path);
        EXPECT_EQ(result.IsNewer(), c.newer);
        EXPECT_EQ(result.updateInfo, c.info);
        // The result is also published as the version's last one.
        EXPECT_EQ(version.LastUpdateResult().outcome, result.outcome);
        EXPECT_EQ(version.UpdateInfo(), c.info);
        EXPECT_EQ(version.LastCheck(), result.checkedAt);
    }
}

TEST_F(UpdateServerTest, ReportsBadAnswers) {
    const TestServer server("http");
    struct Case {
        const char* path;
        const char* text;
        bool interpreted = true;  // false: the HTTP layer refused the answer before
    };
    const Case cases[] = {
        {"/404", "protocol error: Not Found"},
        {"/301", "protocol error: Moved Permanently"},
        {"/noclen", "protocol error: update check failed"},
        {"/204", "protocol error: update check failed"},
        {"/early", "protocol error: update check failed"},
        {"/twotoken", "protocol error: HTTP header error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Check(server, "/ok");
        ExpectFailure<FWEProtocolError>([&] { Check(server, c.path); }, c.text);
        // The failure is published, so no earlier answer's text survives it.
        const FWUpdateCheckResult last = version.LastUpdateResult();
        EXPECT_EQ(last.outcome, Outcome::Failed);
        EXPECT_EQ(last.failure.GetText(), c.text);
        EXPECT_EQ(last.failure.GetCode(), FWEProtocolError::kCode);
        EXPECT_EQ(last.checkedAt > 0, c.interpreted);
        EXPECT_EQ(version.UpdateInfo(), "");
    }
}

TEST_F(UpdateServerTest, ReportsConnectionFailures) {
    version.Set("UpdateURL", "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/data/corvanel");
    ExpectFailure<FWESocketError>([&] { CheckForUpdate(version, "", ""); }, "(connecting) Connection refused");
    EXPECT_EQ(version.LastUpdateResult().outcome, Outcome::Failed);
    EXPECT_EQ(version.LastUpdateResult().failure.GetText(), "(connecting) Connection refused");
    EXPECT_EQ(version.LastUpdateResult().checkedAt, 0);

    const TestServer silent("silent");
    version.Set("UpdateURL", silent.Url("/data/corvanel"));
    ExpectFailure<FWESocketError>([&] { CheckForUpdate(version, "", "", 1000); },
                                  "(select) timed out waiting for peer");
}

// Plain HTTP reaches no other computer: the answer is shown as HTML and names a download, so
// an address from the environment that would send the check elsewhere unencrypted is refused
// before anything is sent.
TEST_F(UpdateServerTest, PlainHttpOnlyOnThisComputer) {
    for (const std::string refused : {"http://update.example/data/corvanel", "http://10.0.0.1/data", "ftp://127.0.0.1/data",
                                      "HTTP://192.168.1.1:8080/x"}) {
        SCOPED_TRACE(refused);
        version.Set("UpdateURL", refused);
        ExpectFailure<FWEOperationDenied>([&] { CheckForUpdate(version, "", ""); },
                                          "Update check at " + refused +
                                              " denied (only https addresses, or http on this computer: 127.0.0.1, ::1, localhost)");
        EXPECT_EQ(version.LastUpdateResult().failure.GetCode(), FWEOperationDenied::kCode);
    }
    // On this computer plain HTTP is asked (and here nobody answers).
    for (const std::string allowed : {"http://127.0.0.1:", "http://localhost:", "http://127.0.0.2:"}) {
        SCOPED_TRACE(allowed);
        version.Set("UpdateURL", allowed + std::to_string(FreeLoopbackPort()) + "/data/corvanel");
        ExpectFailure<FWESocketError>([&] { CheckForUpdate(version, "", ""); }, "(connecting) Connection refused");
    }
}

TEST_F(UpdateServerTest, ChecksOverVerifiedTls) {
    const TestServer server("tls", Certificates().trusted, Certificates().trustedKey);
    EXPECT_EQ(Check(server, "/ok", "https").updateInfo, "update text");

    const TestServer impostor("tls", Certificates().selfSigned, Certificates().selfSignedKey);
    EXPECT_THROW(Check(impostor, "/ok", "https"), FWESocketError);
}

// A worker that runs one check, as the desktop program's update check does, and keeps its
// own result for the owner to read after Wait.
class CheckThread : public FWThread {
public:
    CheckThread(FWVersion& checkedVersion, std::string checkSuffix)
        : version(checkedVersion), suffix(std::move(checkSuffix)) {}
    ~CheckThread() override {
        if (destroyed) destroyed->set_value();
    }

    FWUpdateCheckResult result;
    std::promise<void>* destroyed = nullptr;

protected:
    int Run() override {
        result = CheckForUpdate(version, suffix, "");
        return result.IsNewer() ? 1 : 0;
    }

private:
    FWVersion& version;
    std::string suffix;
};

// Follows a worker from the main thread and goes away while the worker still runs.
class Follower : public FWSubscriber {
public:
    ~Follower() override { DetachFromAll(); }
    void Notify(const FWNotification& notification, FWPublisher*) override { codes.push_back(notification.GetCode()); }
    std::vector<int> codes;
};

TEST_F(UpdateServerTest, OverlappingChecksEachGetTheirOwnResult) {
    const TestServer server("http");
    version.Set("UpdateURL", server.Url("/delayed"));

    // Both workers owned and waited for: each keeps its own answer, and the one that began
    // later is the published one although the earlier one ends after it.
    {
        CheckThread older(version, "&delay=600&text=older");
        older.Start();
        // "Began later" is decided when a worker starts its request; give the older worker
        // time to start before the newer one, also on a loaded machine.
        Sleep(200);
        CheckThread newer(version, "&delay=0&text=newer");
        newer.Start();
        // The main thread reads while the workers write.
        while (!older.IsFinished()) {
            (void)version.LastUpdateResult();
            Sleep(5);
        }
        ASSERT_EQ(newer.Wait(), 1) << newer.GetError().GetText();
        ASSERT_EQ(older.Wait(), 1) << older.GetError().GetText();
        EXPECT_EQ(newer.result.updateInfo, "newer");
        EXPECT_EQ(older.result.updateInfo, "older");
        EXPECT_EQ(version.LastUpdateResult().updateInfo, "newer");
        EXPECT_EQ(version.LastCheck(), std::max(older.result.checkedAt, newer.result.checkedAt));
    }

    // A replaced check is handed over while it runs and its follower goes away, as a newer
    // check's dialog does with the older one; its late end publishes nothing over the newer.
    std::promise<void> olderGone;
    auto* older = new CheckThread(version, "&delay=600&text=replaced");
    older->destroyed = &olderGone;
    {
        Follower follower;
        Attach(older, &follower);
        older->Start();
        Sleep(50);
    }
    older->Detach();
    CheckThread newer(version, "&delay=0&text=latest");
    newer.Start();
    ASSERT_EQ(newer.Wait(), 1) << newer.GetError().GetText();
    EXPECT_EQ(newer.result.updateInfo, "latest");
    ASSERT_EQ(olderGone.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(version.UpdateInfo(), "latest");
}

}  // namespace
