#include "framework/base/FWException.h"
#include "framework/base/FWTime.h"
#include "framework/core/FWVersion.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using corvanel::test::Certificates;
using corvanel::test::FreeLoopbackPort;
using corvanel::test::TestServer;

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
        EXPECT_EQ(version.BuildUpdateURL(c.suffix), c.expected);
    }
}

TEST_F(UpdateCheckTest, CountsWholeDaysSinceCreation) {
    version.created = CurrentTimeMillis() / 1000 - 3 * 86400 - 5;
    EXPECT_NE(version.BuildUpdateURL("").find("&daysrunning=3&"), std::string::npos);
    version.created = CurrentTimeMillis() / 1000 + 86400;
    EXPECT_NE(version.BuildUpdateURL("").find("&daysrunning=0&"), std::string::npos);
}

TEST_F(UpdateCheckTest, InterpretsAnswers) {
    struct Case {
        const char* fileVersion;
        const char* response;
        bool newer;
        const char* info;
    };
    const Case cases[] = {
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", true, "update text"},
        {"1.0.1.3", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", false, "update text"},
        {"1.0.1.4", "HTTP/1.0 200 OK\r\n\r\n1.0.1.3:update text", false, "update text"},
        // Versions compare as numbers, not as bytes.
        {"1.0.1.10", "HTTP/1.0 200 OK\r\n\r\n1.0.1.9:x", false, "x"},
        {"1.0.1.9", "HTTP/1.0 200 OK\r\n\r\n1.0.1.10:x", true, "x"},
        // Everything after the first colon is the text, line breaks included.
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n2.0:<b>a:b</b>\r\nc\r\n", true, "<b>a:b</b>\r\nc\r\n"},
        {"1.0.1.3", "HTTP/1.0 200 OK\r\n\r\n\r\n1.0.1.3 :same", false, "same"},
        {"1.0.1.2", "HTTP/1.0 200 OK\r\n\r\n:", false, ""},
        {"1.0.1.2", "HTTP/1.0 299 Whatever\r\n\r\n1.1:x", true, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        version.Set("FileVersion", c.fileVersion);
        EXPECT_EQ(version.InterpretAnswer(c.response), c.newer);
        EXPECT_EQ(version.UpdateInfo(), c.info);
    }
}

TEST_F(UpdateCheckTest, RejectsFailedAndEmptyAnswers) {
    ASSERT_TRUE(version.InterpretAnswer("HTTP/1.0 200 OK\r\n\r\n1.0.1.3:old text"));
    version.lastCheck = 0;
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
        ExpectFailure<FWEProtocolError>([&] { version.InterpretAnswer(c.response); }, c.text);
        EXPECT_EQ(version.UpdateInfo(), "");
    }
    EXPECT_GT(version.lastCheck, 0);
}

TEST_F(UpdateCheckTest, CutsTheInformationTextAtACharacter) {
    std::string text = "a";
    for (int i = 0; i < 40000; ++i) text += "\xC3\xA4";
    ASSERT_TRUE(version.InterpretAnswer("HTTP/1.0 200 OK\r\n\r\n9:" + text));
    const std::string info = version.UpdateInfo();
    EXPECT_EQ(info.size(), 65535u);
    EXPECT_EQ(info, text.substr(0, 65535));
}

class UpdateServerTest : public UpdateCheckTest {
protected:
    bool Check(const TestServer& server, std::string_view path, std::string_view scheme = "http") {
        version.Set("UpdateURL", server.Url(path, scheme));
        return version.CheckForUpdate("", "");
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
        EXPECT_EQ(Check(server, c.path), c.newer);
        EXPECT_EQ(version.UpdateInfo(), c.info);
    }
}

TEST_F(UpdateServerTest, ReportsBadAnswers) {
    const TestServer server("http");
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"/404", "protocol error: Not Found"},
        {"/301", "protocol error: Moved Permanently"},
        {"/noclen", "protocol error: update check failed"},
        {"/204", "protocol error: update check failed"},
        {"/early", "protocol error: update check failed"},
        {"/twotoken", "protocol error: HTTP header error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExpectFailure<FWEProtocolError>([&] { Check(server, c.path); }, c.text);
    }
}

TEST_F(UpdateServerTest, ReportsConnectionFailures) {
    version.Set("UpdateURL", "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/data/corvanel");
    ExpectFailure<FWESocketError>([&] { version.CheckForUpdate("", ""); }, "(connecting) Connection refused");

    const TestServer silent("silent");
    version.Set("UpdateURL", silent.Url("/data/corvanel"));
    ExpectFailure<FWESocketError>([&] { version.CheckForUpdate("", "", 1000); },
                                  "(select) timed out waiting for peer");
}

TEST_F(UpdateServerTest, ChecksOverVerifiedTls) {
    const TestServer server("tls", Certificates().trusted, Certificates().trustedKey);
    EXPECT_TRUE(Check(server, "/ok", "https"));
    EXPECT_EQ(version.UpdateInfo(), "update text");

    const TestServer impostor("tls", Certificates().selfSigned, Certificates().selfSignedKey);
    EXPECT_THROW(Check(impostor, "/ok", "https"), FWESocketError);
}

}  // namespace
