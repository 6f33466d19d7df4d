#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Header names compare without regard to ASCII case.
struct FWHeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// The form of a request's target.
enum class FWRequestTarget {
    kOrigin,    // path and query, for the origin server
    kAbsolute,  // scheme, authority, path and query, for a forward proxy
};

/// One HTTP/1.0 request or response: first line, headers, cookies and body, with a writer and
/// an incremental header parser. Parsing is strict: a malformed header sets headerError.
class FWHTTPMessage {
public:
    /// Clears everything but maxLineLength.
    void Reset();

    /// Completes the headers (Connection, Content-Length for an empty POST, Host, Authorization,
    /// User-Agent from the variables FileName and FileVersion, Cookie; each unless present),
    /// sets the first line and returns Serialize().
    std::string WriteRequest(std::string_view method, std::string_view url, bool keepAlive, std::string_view version,
                             FWRequestTarget target = FWRequestTarget::kOrigin);
    /// First line, headers (Date always; Content-Length, Content-Type and Last-Modified with a
    /// body; each unless present), an empty line and the body, with CR LF line breaks.
    std::string Serialize();

    /// Parses a whole message; returns headerError.
    bool Parse(std::string_view text);
    /// Parses the line of `text` that starts at `start`; `next` receives where the next one
    /// starts. Once the header is complete the rest is body (appended when `store` is set).
    /// Returns false when the line is not complete yet and more text may come (never with
    /// `final`, which takes a partial line and marks the header as malformed).
    bool ParseLine(std::string_view text, std::size_t start, std::size_t& next, bool store, bool final);

    /// The second first-line token as a number; 0 when it is not one.
    int StatusCode() const;
    /// The third first-line token without control characters, cut to 200 bytes.
    std::string ReasonPhrase() const;
    /// The first first-line token.
    std::string Method() const;
    /// The value of header `name`, or empty.
    std::string Header(std::string_view name) const;
    /// With a complete header: status 204, 205 or 304, or method GET, HEAD or TRACE.
    bool HasNoBody() const;
    /// The Content-Length value; none without the header.
    std::optional<std::uint32_t> ContentLength() const;
    /// The body undone from `encoding` (empty: the Content-Encoding header): identity as it is,
    /// gzip and compress (zlib) inflated to at most 1 MiB. An unknown coding, a corrupt or
    /// truncated stream or one that inflates beyond the limit gives an empty text.
    std::string DecodedBody(std::string_view encoding = {}) const;

    std::string body;
    bool headerError = false;
    std::map<std::string, std::string> cookies;
    std::vector<std::string> firstLine;
    std::map<std::string, std::string, FWHeaderNameLess> headers;
    bool lineTooLong = false;
    std::size_t maxLineLength = 128000;
    bool headerComplete = false;

private:
    void ProcessLine(std::string_view line);
    void ProcessHeader(std::string_view line);
};

/// The MIME type for a file name, by its extension.
std::string ContentTypeFor(std::string_view name);

/// `time` (seconds since 1970) as "Sun, 06 Nov 1994 08:49:37 GMT".
std::string HTTPDate(std::int64_t time);
std::string HTTPDateNow();

/// The longest inflated body accepted.
inline constexpr std::size_t kMaxDecodedBody = 1024 * 1024;
