/*
 * Builds and parses HTTP/1.x messages. WriteRequest fills default headers and the request line,
 * and Serialize adds date and body headers before writing the text. Parsing goes through
 * ParseLine, which finds line ends (honouring folded lines) and hands each line to ProcessLine;
 * that function splits the first line and passes the rest to ProcessHeader. State is shared in the
 * headerComplete, headerError and lineTooLong flags, and once the header is complete, further text
 * becomes the body. With final unset, ParseLine leaves an unfinished line unconsumed so that it
 * can be retried when more text arrives.
 */
#include "framework/net/FWHTTPMessage.h"

#include "framework/base/FWMime.h"
#include "framework/base/FWStringConverter.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWURL.h"
#include "framework/core/FWVersion.h"
#include "framework/os/FWPath.h"

#include <charconv>
#include <chrono>

namespace {

// The longest reason phrase, in bytes, that ReasonPhrase returns.
constexpr std::size_t kMaxReasonPhrase = 200;

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// IsDigits rejects empty text, signs and blanks first. A value that does not fit, such as
// "4294967296", fails in from_chars and also gives nullopt.
std::optional<std::uint32_t> ReadUnsigned(std::string_view text) {
    std::uint32_t value = 0;
    if (!IsDigits(text)) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string UserAgent() {
    const FWVersion& version = FWVersion::Instance();
    return version.Get("FileName").second + " " + version.Get("FileVersion").second;
}

}  // namespace

// With this ordering, a map finds a header name in any letter case, so "host" and "Host" share one
// entry.
bool FWHeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    return LessIgnoreCase(a, b);
}

// Resetting keeps the configured line limit, which a fresh message would otherwise replace.
void FWHTTPMessage::Reset() {
    const std::size_t keptLimit = maxLineLength;
    *this = FWHTTPMessage();
    maxLineLength = keptLimit;
}

std::string FWHTTPMessage::WriteRequest(std::string_view method, std::string_view url, bool keepAlive,
                                        std::string_view version, FWRequestTarget target) {
    // Only a choice that differs from the version's default is written: HTTP/1.0 closes by
    // default, and later versions keep the connection alive by default.
    if (version == "HTTP/1.0" && keepAlive)
        headers["Connection"] = "keep-alive";
    else if (version != "HTTP/1.0" && !keepAlive)
        headers["Connection"] = "close";

    const FWURL parsed(url);
    // An empty POST states its length explicitly, because Serialize adds Content-Length only for a
    // non-empty body.
    if (body.empty() && EqualsIgnoreCase(method, "POST")) headers["Content-Length"] = "0";
    bool hostless = false;
    if (!headers.contains("Host")) {
        const std::string authority = parsed.AuthorityText();
        if (authority.empty())
            hostless = true;
        else
            headers["Host"] = authority;
    }
    if (!headers.contains("Authorization") && !parsed.user.empty())
        headers["Authorization"] = "Basic " + Base64Encode(parsed.UserInfoText());
    if (!headers.contains("User-Agent")) headers["User-Agent"] = UserAgent();
    if (!headers.contains("Cookie") && !cookies.empty()) {
        std::string text;
        // Cookies are joined in map order, for example "a=1; b=2".
        for (const auto& [name, value] : cookies) text += (text.empty() ? "" : "; ") + name + "=" + value;
        headers["Cookie"] = text;
    }

    // An empty path is sent as "/": a request line needs a target.
    std::string requestTarget = parsed.path.empty() ? "/" : parsed.path;
    if (!parsed.query.empty()) requestTarget += "?" + parsed.query;
    std::string requestVersion(version);
    // Without a Host header, the request line carries the whole URL minus its credentials, and the
    // version becomes HTTP/1.0.
    if (hostless) {
        FWURL withoutUser = parsed;
        withoutUser.user.clear();
        withoutUser.password.clear();
        requestTarget = withoutUser.Text();
        requestVersion = "HTTP/1.0";
    } else if (target == FWRequestTarget::kAbsolute) {
        requestTarget = parsed.scheme + "://" + parsed.AuthorityText() + requestTarget;
    }
    firstLine = {std::string(method), requestTarget, requestVersion};
    return Serialize();
}

std::string FWHTTPMessage::Serialize() {
    // Each serialized message lacking a Date gets the current time. A body without a type gets the
    // type for a name with no extension.
    if (!headers.contains("Date")) headers["Date"] = HTTPDateNow();
    if (!body.empty()) {
        if (!headers.contains("Content-Length")) headers["Content-Length"] = std::to_string(body.size());
        if (!headers.contains("Content-Type")) headers["Content-Type"] = ContentTypeFor("");
        if (!headers.contains("Last-Modified")) headers["Last-Modified"] = HTTPDateNow();
    }
    std::string text;
    // At most the first three parts of the first line are written.
    for (std::size_t i = 0; i < firstLine.size() && i < 3; ++i) text += (i ? " " : "") + firstLine[i];
    text += "\r\n";
    for (const auto& [name, value] : headers) text += ToCRLF(name + ": " + value) + "\r\n";
    text += "\r\n";
    text += body;
    return text;
}

// Returns whether a header error was seen, not whether parsing succeeded; the loop stops when a
// line cannot be completed or consumes no text.
bool FWHTTPMessage::Parse(std::string_view text) {
    Reset();
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t next = position;
        if (!ParseLine(text, position, next, true, true) || next <= position) break;
        position = next;
    }
    return headerError;
}

bool FWHTTPMessage::ParseLine(std::string_view text, std::size_t start, std::size_t& next, bool store, bool final) {
    if (headerComplete) {
        next = text.size();
        if (store && start < text.size()) body.append(text.substr(start));
        return true;
    }
    std::size_t lineEnd = std::string_view::npos;  // position of the "\n" that ends the line
    // A line ends at a "\n" unless a blank or tab follows it. In "A: b\r\n c\r\nD: e", the first
    // "\n" is followed by a blank, so the line runs to the second "\n" and includes the fold.
    for (std::size_t at = text.find('\n', start); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        const std::string_view line = text.substr(start, at - start);
        if (line.empty() || line == "\r") {
            lineEnd = at;
            break;
        }
        // A blank or tab may still fold the next line into this one, so the line stays open;
        // with `final` it is then taken as a partial line.
        if (at + 1 == text.size()) break;
        if (text[at + 1] != ' ' && text[at + 1] != '\t') {
            lineEnd = at;
            break;
        }
    }
    const std::size_t lineLength = (lineEnd == std::string_view::npos ? text.size() : lineEnd) - start;
    // Checked before the line end is known, so an unfinished line that is already too long is
    // flagged.
    if (lineLength > maxLineLength) {
        lineTooLong = true;
        headerError = true;
    }
    if (lineEnd == std::string_view::npos) {
        if (!final) {
            // Not final: nothing is consumed, and false tells the caller to wait for more text.
            next = start;
            return false;
        }
        // A final unfinished line is an error but is still processed.
        headerError = true;
        next = text.size();
        ProcessLine(text.substr(start));
        return true;
    }
    next = lineEnd + 1;
    std::string_view line = text.substr(start, lineEnd - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // An empty line ends the header; everything after it is body.
    if (line.empty()) {
        headerComplete = true;
        return true;
    }
    ProcessLine(line);
    return true;
}

void FWHTTPMessage::ProcessLine(std::string_view line) {
    if (!firstLine.empty()) return ProcessHeader(line);
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // Fewer than two blanks is an error: "GET /" is stored as two parts, and "GET" as one.
    if (second == std::string_view::npos) {
        headerError = true;
        firstLine = {std::string(line.substr(0, first))};
        if (first != std::string_view::npos) firstLine.emplace_back(line.substr(first + 1));
        return;
    }
    // The third part is the rest of the line, so "HTTP/1.1 404 Not Found" gives a reason of "Not
    // Found".
    firstLine = {std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)),
                 TrimRight(line.substr(second + 1))};
    // A response's status is exactly three digits.
    if (firstLine[0].starts_with("HTTP/") && (firstLine[1].size() != 3 || !IsDigits(firstLine[1])))
        headerError = true;
}

void FWHTTPMessage::ProcessHeader(std::string_view line) {
    const std::size_t colon = line.find(':');
    // A line without a colon becomes a name with an empty value.
    const std::string name = Trim(line.substr(0, colon));
    const std::string value = colon == std::string_view::npos ? std::string() : Trim(line.substr(colon + 1));
    // Set-Cookie goes to cookies, not headers. Only the name=value part before the first ';' is
    // kept, and a later cookie of the same name replaces the earlier one.
    if (EqualsIgnoreCase(name, "Set-Cookie")) {
        const std::string_view cookie = std::string_view(value).substr(0, value.find(';'));
        const std::size_t equals = cookie.find('=');
        if (equals != std::string_view::npos)
            cookies[std::string(cookie.substr(0, equals))] = std::string(cookie.substr(equals + 1));
        return;
    }
    if (EqualsIgnoreCase(name, "Content-Length")) {
        // Digits that fit, and never two different values: a body boundary must be unambiguous.
        const auto previous = headers.find(name);
        // For example, "10" twice passes, "10" then "12" is an error, and "1e3" is an error.
        if (!ReadUnsigned(value) || (previous != headers.end() && previous->second != value)) headerError = true;
    }
    // A repeated header replaces the earlier value.
    headers[name] = value;
}

int FWHTTPMessage::StatusCode() const {
    if (firstLine.size() < 2) return 0;
    int code = 0;
    const std::string& text = firstLine[1];
    // A non-numeric status, such as the "/p" of a request line, gives 0; leading digits are parsed
    // even if other characters follow them.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    return error == std::errc() ? code : 0;
}

std::string FWHTTPMessage::ReasonPhrase() const {
    if (firstLine.size() < 3) return {};
    std::string phrase;
    for (const char c : firstLine[2])
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) phrase += c;
    phrase.resize(Utf8PrefixLength(phrase, kMaxReasonPhrase));
    return phrase;
}

std::string FWHTTPMessage::Method() const {
    return firstLine.empty() ? std::string() : firstLine[0];
}

std::string FWHTTPMessage::Header(std::string_view name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

bool FWHTTPMessage::HasNoBody() const {
    // Undecided until the header is complete. After that, the answer rests on the status or on the
    // method of a request.
    if (!headerComplete) return false;
    const int status = StatusCode();
    const std::string method = Method();
    return status == 204 || status == 205 || status == 304 || method == "GET" || method == "HEAD" ||
           method == "TRACE";
}

std::optional<std::uint32_t> FWHTTPMessage::ContentLength() const {
    const auto found = headers.find(std::string_view("Content-Length"));
    if (found == headers.end()) return std::nullopt;
    // A malformed or oversized value gives nullopt, just as it set headerError during parsing.
    return ReadUnsigned(found->second);
}

std::string FWHTTPMessage::DecodedBody(std::string_view encoding) const {
    // An empty encoding falls back to the Content-Encoding header.
    const std::string coding = Trim(encoding.empty() ? Header("Content-Encoding") : std::string(encoding));
    if (coding.empty() || EqualsIgnoreCase(coding, "identity")) return body;
    const bool gzip = EqualsIgnoreCase(coding, "gzip");
    if (!gzip && !EqualsIgnoreCase(coding, "compress")) return {};
    std::string inflated;
    // Only gzip and compress are inflated, up to kMaxDecodedBody; an unknown coding or an
    // incomplete inflation gives an empty string.
    if (Inflate(body, gzip, kMaxDecodedBody, inflated) != FWInflateResult::kComplete) return {};
    return inflated;
}

std::string ContentTypeFor(std::string_view name) {
    static const std::map<std::string, std::string, std::less<>> types = {
        {".html", "text/html; charset=UTF-8"},
        {".htm", "text/html; charset=UTF-8"},
        {".css", "text/css; charset=UTF-8"},
        {".csv", "text/comma-separated-values; charset=UTF-8"},
        {".gif", "image/gif"},
        {".jpg", "image/jpeg"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".mp3", "audio/mpeg"},
    };
    const auto found = types.find(Extension(name, '/'));
    // Names with no extension, or an unlisted one, get plain text.
    return found == types.end() ? "text/plain; charset=UTF-8" : found->second;
}

std::string HTTPDate(std::int64_t time) {
    return FWPortableConverter().FormatTime(time, "%a, %d %b %Y %H:%M:%S GMT", true);
}

std::string HTTPDateNow() {
    return HTTPDate(std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
}
