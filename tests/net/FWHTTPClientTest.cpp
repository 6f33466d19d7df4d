#include "framework/base/FWException.h"
#include "framework/net/FWHTTPClient.h"
#include "framework/net/FWHTTPMessage.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

using corvanel::test::Certificates;
using corvanel::test::FreeLoopbackPort;
using corvanel::test::TestProxy;
using corvanel::test::TestServer;

namespace {

constexpr std::size_t kMaxBody = std::size_t{1} << 20;
// Short limits keep the time-out cases quick; the inactivity limit stays above the deadline
// so that it is the deadline that fires.
constexpr FWFetchLimits kQuick{1500, 5000};

struct Outcome {
    std::string response;  // the raw response, or the exception's class and text
};

Outcome Fetch(const std::string& url, const std::string& proxy = {}, const FWFetchLimits& limits = {},
              std::size_t maxBody = kMaxBody) {
    try {
        return {HTTPGet(url, proxy, maxBody, limits)};
    } catch (const FWESocketError& error) {
        return {"FWESocketError " + error.GetText()};
    } catch (const FWEProtocolError& error) {
        return {"FWEProtocolError " + error.GetText()};
    }
}

FWHTTPMessage Parsed(const std::string& response) {
    FWHTTPMessage message;
    EXPECT_FALSE(message.Parse(response)) << response.substr(0, 200);
    return message;
}

}  // namespace

TEST(HTTPGet, PlainServerAnswers) {
    const TestServer server("http");
    struct Case {
        std::string path;
        int status;
        std::string body;  // decoded
    };
    const Case cases[] = {
        {"/ok?x=1", 200, "1.0.1.3:update text"},
        {"/noclen", 200, "body until close"},
        {"/gzip", 200, "1.0.1.3:gzipped"},
        {"/zlib", 200, "1.0.1.3:zlib"},
        {"/204", 204, ""},
        {"/304", 304, ""},
        {"/301", 301, ""},
        {"/404", 404, "no such page"},
        {"/folded", 200, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // 204 and 304 end at their header although the server keeps the connection open.
        const FWHTTPMessage message = Parsed(Fetch(server.Url(c.path), {}, kQuick).response);
        EXPECT_EQ(message.StatusCode(), c.status);
        EXPECT_EQ(message.DecodedBody(), c.body);
    }
    const FWHTTPMessage cookies = Parsed(Fetch(server.Url("/cookie")).response);
    EXPECT_EQ(cookies.cookies, (std::map<std::string, std::string>{{"lang", "de"}, {"session", "abc"}}));
    EXPECT_EQ(Parsed(Fetch(server.Url("/folded")).response).Header("date"), "second");
}

TEST(HTTPGet, SendsTheRequestTheServerExpects) {
    const TestServer server("http");
    const FWHTTPMessage echoed = Parsed(Fetch(server.Url("/echo?a=1&b=%20")).response);
    FWHTTPMessage request;
    ASSERT_FALSE(request.Parse(echoed.body));
    EXPECT_EQ(request.firstLine, (std::vector<std::string>{"GET", "/echo?a=1&b=%20", "HTTP/1.0"}));
    EXPECT_EQ(request.Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(request.headers.size(), 3u);
}

TEST(HTTPGet, FailuresOfThePlainServer) {
    const TestServer server("http");
    const std::pair<std::string, std::string> cases[] = {
        {"/twotoken", "FWEProtocolError protocol error: HTTP header error"},
        {"/longheader", "FWEProtocolError protocol error: HTTP header error"},
        {"/badlength", "FWEProtocolError protocol error: HTTP header error"},
        {"/twolengths", "FWEProtocolError protocol error: HTTP header error"},
        {"/short", "FWEProtocolError protocol error: HTTP body incomplete"},
        {"/early", ""},
        {"/silent", "FWESocketError (select) timed out waiting for peer"},
        {"/drip", "FWESocketError (select) timed out waiting for peer"},
    };
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(server.Url(path), {}, kQuick).response, outcome);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_EQ(Fetch("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/").response,
              "FWESocketError (connecting) Connection refused");
}

TEST(HTTPGet, LargeAnswersArriveWholeOrEndAtOnceBeyondTheLimit) {
    const TestServer server("http");
    std::string large;
    for (int i = 0; i < 40000; ++i) large += "0123456789";
    for (const std::string path : {"/large", "/large-noclen"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Parsed(Fetch(server.Url(path), {}, kQuick).response).body, large);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(server.Url(path), {}, {}, 100000).response, "FWEProtocolError protocol error: HTTP answer too large");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    // A header alone longer than the limit ends the same way.
    EXPECT_EQ(Fetch(server.Url("/longheader"), {}, kQuick, 1000).response,
              "FWEProtocolError protocol error: HTTP answer too large");
}

TEST(HTTPGet, WaitsOfZeroOrLessStillKeepTheDeadline) {
    const TestServer server("http");
    // Once a wait of 0 spun until the deadline and a negative one blocked until the server let go.
    for (const int inactivity : {0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(inactivity);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(server.Url("/silent"), {}, {3000, inactivity}).response,
                  "FWESocketError (select) timed out waiting for peer");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

TEST(HTTPGet, TlsVerifiesTheServer) {
    const auto& certificates = Certificates();
    const TestServer trusted("tls", certificates.trusted, certificates.trustedKey);
    EXPECT_EQ(Parsed(Fetch(trusted.Url("/ok", "https")).response).body, "1.0.1.3:update text");

    const std::string refused = "FWESocketError (SSL_connect) error:0A000086:SSL routines::certificate verify failed";
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        {{certificates.selfSigned, certificates.selfSignedKey}, " (self-signed certificate)"},
        {{certificates.expired, certificates.expiredKey}, " (certificate has expired)"},
        {{certificates.otherHost, certificates.otherHostKey}, " (IP address mismatch)"},
    };
    for (const auto& [files, reason] : cases) {
        SCOPED_TRACE(files.first);
        const TestServer server("tls", files.first, files.second);
        EXPECT_EQ(Fetch(server.Url("/ok", "https")).response, refused + reason);
    }
}

TEST(HTTPGet, TlsHandshakeFailuresAndDeadline) {
    const TestServer closing("close");
    EXPECT_EQ(Fetch(closing.Url("/ok", "https")).response, "FWESocketError (SSL_connect) connection closed by peer");
    const TestServer silent("silent");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(silent.Url("/ok", "https"), {}, kQuick).response,
              "FWESocketError (select) timed out waiting for peer");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(HTTPGet, HttpThroughAProxyUsesTheAbsoluteForm) {
    // The test server plays the proxy here, so the request line it receives can be checked.
    const TestServer server("http");
    const std::string proxy = "127.0.0.1:" + std::to_string(server.Port());
    const FWHTTPMessage echoed = Parsed(Fetch("http://u:p@origin.test:81/echo?q=1", proxy).response);
    FWHTTPMessage request;
    ASSERT_FALSE(request.Parse(echoed.body));
    EXPECT_EQ(request.firstLine, (std::vector<std::string>{"GET", "http://origin.test:81/echo?q=1", "HTTP/1.0"}));
    EXPECT_EQ(request.Header("Host"), "origin.test:81");
    EXPECT_EQ(request.Header("Proxy-Authorization"), "");
}

TEST(HTTPGet, ThroughTinyproxy) {
    const auto& certificates = Certificates();
    const TestServer plain("http");
    const TestServer tls("tls", certificates.trusted, certificates.trustedKey);
    const TestProxy proxy;
    EXPECT_EQ(Parsed(Fetch(plain.Url("/ok"), proxy.HostPort()).response).body, "1.0.1.3:update text");
    EXPECT_EQ(Parsed(Fetch(tls.Url("/gzip", "https"), proxy.HostPort()).response).DecodedBody(), "1.0.1.3:gzipped");
    // The tunnel still checks the origin's certificate.
    const TestServer other("tls", certificates.otherHost, certificates.otherHostKey);
    EXPECT_NE(Fetch(other.Url("/ok", "https"), proxy.HostPort()).response.find("(IP address mismatch)"),
              std::string::npos);
}

TEST(HTTPGet, ProxyCredentialsComeFromTheEnvironment) {
    const auto& certificates = Certificates();
    const TestServer plain("http");
    const TestServer tls("tls", certificates.trusted, certificates.trustedKey);
    const TestProxy proxy("corvanel", "s3cret");
    {
        const ScopedEnvironment http("http_proxy", std::nullopt);
        const ScopedEnvironment https("https_proxy", std::nullopt);
        EXPECT_EQ(Fetch(tls.Url("/ok", "https"), proxy.HostPort()).response,
                  "FWEProtocolError protocol error: proxy refused tunnel (407 Proxy Authentication Required)");
        EXPECT_EQ(Parsed(Fetch(plain.Url("/ok"), proxy.HostPort()).response).StatusCode(), 407);
    }
    const ScopedEnvironment http("http_proxy", "http://corvanel:s3cret@" + proxy.HostPort());
    const ScopedEnvironment https("https_proxy", "http://corvanel:s3cret@" + proxy.HostPort() + "/");
    EXPECT_EQ(Parsed(Fetch(plain.Url("/ok"), proxy.HostPort()).response).body, "1.0.1.3:update text");
    EXPECT_EQ(Parsed(Fetch(tls.Url("/ok", "https"), proxy.HostPort()).response).body, "1.0.1.3:update text");
}
