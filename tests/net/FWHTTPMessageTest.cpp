#include "framework/core/FWVersion.h"
#include "framework/net/FWHTTPMessage.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <zlib.h>

using namespace std::string_literals;

namespace {

std::string UserAgentLine() {
    return "User-Agent: " + FWVersion::Instance().Get("FileName").second + " " +
           FWVersion::Instance().Get("FileVersion").second + "\r\n";
}

// The request with its date values replaced by "<date>" after checking their form.
std::string WithoutDate(std::string text) {
    static const std::regex date("(Date|Last-Modified): [A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} "
                                 "\\d{2}:\\d{2}:\\d{2} GMT\r\n");
    return std::regex_replace(text, date, "$1: <date>\r\n");
}

std::string Compressed(const std::string& bytes, bool gzip) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

TEST(FWHTTPMessage, WritesRequestsWithTheirHeadersInOrder) {
    struct Case {
        std::string method, url;
        FWRequestTarget target;
        std::string expected;  // without the User-Agent line, which is added below
    };
    const Case cases[] = {
        {"GET", "http://host.test/data/x?a=1#frag", FWRequestTarget::kOrigin,
         "GET /data/x?a=1 HTTP/1.0\r\nDate: <date>\r\nHost: host.test\r\n"},
        {"GET", "https://host.test:8443", FWRequestTarget::kOrigin,
         "GET / HTTP/1.0\r\nDate: <date>\r\nHost: host.test:8443\r\n"},
        {"GET", "http://u:p@[::1]:81/x", FWRequestTarget::kOrigin,
         "GET /x HTTP/1.0\r\nAuthorization: Basic dTpw\r\nDate: <date>\r\nHost: [::1]:81\r\n"},
        {"GET", "http://user@h/", FWRequestTarget::kOrigin,
         "GET / HTTP/1.0\r\nAuthorization: Basic dXNlcg==\r\nDate: <date>\r\nHost: h\r\n"},
        {"GET", "http://u:p@h:8/p?q=1", FWRequestTarget::kAbsolute,
         "GET http://h:8/p?q=1 HTTP/1.0\r\nAuthorization: Basic dTpw\r\nDate: <date>\r\nHost: h:8\r\n"},
        {"POST", "http://h/form", FWRequestTarget::kOrigin,
         "POST /form HTTP/1.0\r\nContent-Length: 0\r\nDate: <date>\r\nHost: h\r\n"},
        {"GET", "/local/path", FWRequestTarget::kOrigin, "GET /local/path HTTP/1.0\r\nDate: <date>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        FWHTTPMessage message;
        EXPECT_EQ(WithoutDate(message.WriteRequest(c.method, c.url, false, "HTTP/1.0", c.target)),
                  c.expected + UserAgentLine() + "\r\n");
    }
}

TEST(FWHTTPMessage, RequestKeepsPresentHeadersAndSetsConnection) {
    FWHTTPMessage message;
    message.headers["host"] = "given";
    message.headers["User-Agent"] = "tester";
    message.cookies = {{"b", "2"}, {"a", "1"}};
    message.body = "x=1";
    EXPECT_EQ(WithoutDate(message.WriteRequest("PUT", "http://h/", false, "HTTP/1.1")),
              "PUT / HTTP/1.1\r\nConnection: close\r\nContent-Length: 3\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\nCookie: a=1; b=2\r\nDate: <date>\r\nhost: given\r\n"
              "Last-Modified: <date>\r\nUser-Agent: tester\r\n\r\nx=1");
    FWHTTPMessage keepAlive;
    EXPECT_NE(keepAlive.WriteRequest("GET", "http://h/", true, "HTTP/1.0").find("Connection: keep-alive\r\n"),
              std::string::npos);
}

TEST(FWHTTPMessage, ParsesResponses) {
    FWHTTPMessage message;
    ASSERT_FALSE(message.Parse("HTTP/1.0 200 OK  \r\nDate: first\nX-Folded: one\r\n two\r\ndate: second\r\n"
                               "Set-Cookie: session=abc; Path=/\r\nSet-Cookie: flag\r\nSet-Cookie: lang=de\r\n"
                               "Content-Length: 4\r\n\r\nbody"));
    EXPECT_TRUE(message.headerComplete);
    EXPECT_EQ(message.StatusCode(), 200);
    EXPECT_EQ(message.ReasonPhrase(), "OK");
    EXPECT_EQ(message.Header("DATE"), "second");
    EXPECT_EQ(message.Header("x-folded"), "one\r\n two");
    EXPECT_EQ(message.Header("Set-Cookie"), "");
    EXPECT_EQ(message.cookies, (std::map<std::string, std::string>{{"lang", "de"}, {"session", "abc"}}));
    EXPECT_EQ(message.body, "body");
    EXPECT_EQ(message.ContentLength(), 4u);
    EXPECT_FALSE(message.HasNoBody());
}

TEST(FWHTTPMessage, MalformedHeadersAreErrors) {
    const std::string cases[] = {
        "HTTP/1.0 200\r\n\r\n",
        "HTTP/1.0\r\n\r\n",
        "HTTP/1.0 20 OK\r\n\r\n",
        "HTTP/1.0 2000 OK\r\n\r\n",
        "HTTP/1.0 2x0 OK\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 2\r\ncontent-length: 3\r\n\r\n",
        "HTTP/1.0 200 OK\r\nX-Long: " + std::string(200000, 'a') + "\r\n\r\n",
        "HTTP/1.0 200 OK\r\nX-Unfinished: yes",
        "HTTP/1.0 200 OK\r\nX-Last: yes\r\n",
        "HTTP/1.0 200 OK\r\n",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        FWHTTPMessage message;
        EXPECT_TRUE(message.Parse(text));
    }
    FWHTTPMessage same;
    EXPECT_FALSE(same.Parse("HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nok"));
}

TEST(FWHTTPMessage, IncrementalParsingWaitsForWholeLines) {
    FWHTTPMessage message;
    std::size_t next = 0;
    const std::string text = "HTTP/1.0 204 No Content\r\nX-A: 1\r\n";
    EXPECT_TRUE(message.ParseLine(text, 0, next, true, false));
    EXPECT_EQ(next, 25u);
    // The last line could still be folded, so it stays open until more text arrives.
    EXPECT_FALSE(message.ParseLine(text, next, next, true, false));
    EXPECT_EQ(next, 25u);
    const std::string more = text + "\r\n";
    EXPECT_TRUE(message.ParseLine(more, 25, next, true, false));
    EXPECT_TRUE(message.ParseLine(more, next, next, true, false));
    EXPECT_TRUE(message.headerComplete);
    EXPECT_TRUE(message.HasNoBody());
    EXPECT_EQ(message.Header("X-A"), "1");
}

TEST(FWHTTPMessage, ReasonPhraseIsCleanedAndCut) {
    FWHTTPMessage message;
    message.firstLine = {"HTTP/1.0", "404", "Not\x01 Found\x7F"};
    EXPECT_EQ(message.ReasonPhrase(), "Not Found");
    message.firstLine[2] = std::string(199, 'a') + "\xC3\xA9" + "tail";
    EXPECT_EQ(message.ReasonPhrase(), std::string(199, 'a'));
    message.firstLine = {"HTTP/1.0"};
    EXPECT_EQ(message.ReasonPhrase(), "");
    EXPECT_EQ(message.StatusCode(), 0);
}

TEST(FWHTTPMessage, DecodedBodyByContentCoding) {
    const std::string text = "1.0.1.3:compressed answer";
    const std::string bomb = Compressed(std::string(2 * kMaxDecodedBody, 'x'), true);
    const std::string gzip = Compressed(text, true);
    struct Case {
        std::string coding, body, decoded;
    };
    const Case cases[] = {
        {"", text, text},
        {"identity", text, text},
        {"gzip", gzip, text},
        {"GZIP", gzip, text},
        {"compress", Compressed(text, false), text},
        {"gzip", gzip.substr(0, gzip.size() - 6), ""},
        {"gzip", "not compressed", ""},
        {"compress", gzip, ""},
        {"gzip", bomb, ""},
        {"br", text, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coding + " " + std::to_string(c.body.size()));
        FWHTTPMessage message;
        message.body = c.body;
        if (!c.coding.empty()) message.headers["Content-Encoding"] = c.coding;
        EXPECT_EQ(message.DecodedBody(), c.decoded);
    }
    FWHTTPMessage given;
    given.body = gzip;
    EXPECT_EQ(given.DecodedBody("gzip"), text);
}

TEST(ContentTypeFor, ByExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"index.html", "text/html; charset=UTF-8"},
        {"a.htm", "text/html; charset=UTF-8"},
        {"style.css", "text/css; charset=UTF-8"},
        {"list.csv", "text/comma-separated-values; charset=UTF-8"},
        {"i.gif", "image/gif"},
        {"i.jpg", "image/jpeg"},
        {"d.json", "application/json"},
        {"i.png", "image/png"},
        {"s.mp3", "audio/mpeg"},
        {"I.PNG", "text/plain; charset=UTF-8"},
        {"dir.d/readme", "text/plain; charset=UTF-8"},
        {"", "text/plain; charset=UTF-8"},
    };
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ContentTypeFor(name), type);
    }
}

TEST(HTTPDate, FormatsInGMT) {
    EXPECT_EQ(HTTPDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HTTPDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}
