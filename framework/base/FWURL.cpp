/*
 * Splits URL text into scheme, user info, host, port, path, query and fragment, and joins the
 * parts back into text. The constructor first bounds the authority, then peels off the fragment,
 * the query and the path in that order, each search limited to the text before the part found
 * last, and hands the rest to SetHostPort. SetAuthority reuses SetHostPort and SetUserInfo.
 * QueryToMap and MapToQuery turn the raw query into a name-value map and back.
 */
#include "framework/base/FWURL.h"

#include "framework/base/FWEscaping.h"

#include <algorithm>

namespace {

// Position of `c` in text[from, to), or `to` when absent.
std::size_t FindBefore(std::string_view text, char c, std::size_t from, std::size_t to) {
    // Cutting the view at `to` hides any match at or after it, so the result never passes `to`; a
    // `from` at or past the cut also gives `to`.
    const std::size_t at = text.substr(0, to).find(c, from);
    return at == std::string_view::npos ? to : at;
}

}  // namespace

FWURL::FWURL(std::string_view text) {
    // Without "://" there is no scheme and the authority starts at the first character:
    // "host:80/x" gives host "host", port "80" and path "/x".
    const std::size_t schemeEnd = text.find("://");
    std::size_t rest = 0;
    if (schemeEnd != std::string_view::npos) {
        scheme = text.substr(0, schemeEnd);
        rest = schemeEnd + 3;
    }

    // User information counts only inside the authority, so an "@" in the path, the query or
    // the fragment cannot redirect the URL to another host.
    const std::size_t authorityLimit = std::min({FindBefore(text, '/', rest, text.size()),
                                                 FindBefore(text, '?', rest, text.size()),
                                                 FindBefore(text, '#', rest, text.size())});
    // For "a@b/c@d" the limit is the "/" at 3, the "@" at 1 splits off user "a", and the host part
    // starts at "b".
    std::size_t authority = rest;
    const std::size_t at = FindBefore(text, '@', rest, authorityLimit);
    if (at != authorityLimit) {
        SetUserInfo(text.substr(rest, at - rest));
        authority = at + 1;
    }

    // Because each search stops where the previous part starts, a "?" after "#" stays in the
    // fragment and a "/" after "?" stays in the query: "h/p?q#f" gives path "/p", query "q" and
    // fragment "f".
    const std::size_t fragmentStart = FindBefore(text, '#', authority, text.size());
    if (fragmentStart != text.size()) fragment = text.substr(fragmentStart + 1);
    const std::size_t queryStart = FindBefore(text, '?', authority, fragmentStart);
    if (queryStart != fragmentStart) query = text.substr(queryStart + 1, fragmentStart - queryStart - 1);
    // With no "/" before the query, pathStart equals queryStart and the path is empty.
    const std::size_t pathStart = FindBefore(text, '/', authority, queryStart);
    path = text.substr(pathStart, queryStart - pathStart);
    SetHostPort(text.substr(authority, pathStart - authority));
}

void FWURL::SetHostPort(std::string_view text) {
    const std::size_t bracket = text.find(']');
    std::size_t colon = std::string_view::npos;
    if (bracket != std::string_view::npos) {
        // The host is the text after the first character up to "]", as in "::1" for "[::1]:80";
        // the port colon is searched from the bracket on, so the address's own colons are passed
        // over.
        host = text.substr(std::min<std::size_t>(1, bracket), bracket - std::min<std::size_t>(1, bracket));
        colon = text.find(':', bracket);
    } else {
        colon = text.find(':');
        host = text.substr(0, colon);
    }
    port = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

void FWURL::SetUserInfo(std::string_view text) {
    const std::size_t colon = text.find(':');
    user = text.substr(0, colon);
    password = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

void FWURL::SetAuthority(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) {
        user.clear();
        password.clear();
        SetHostPort(text);
    } else {
        SetUserInfo(text.substr(0, at));
        SetHostPort(text.substr(at + 1));
    }
}

std::string FWURL::AuthorityText() const {
    // Bracketing any host with a ":" matches how SetHostPort reads it back.
    std::string text = host.find(':') == std::string::npos ? host : "[" + host + "]";
    if (!port.empty()) text += ":" + port;
    return text;
}

std::string FWURL::UserInfoText() const {
    if (user.empty()) return {};
    return password.empty() ? user : user + ":" + password;
}

std::string FWURL::Text() const {
    std::string text;
    if (!scheme.empty()) text += scheme + "://";
    if (!user.empty()) text += UserInfoText() + "@";
    text += AuthorityText();
    text += path;
    if (!query.empty()) text += "?" + query;
    return text;
}

void FWURL::QueryToMap(std::map<std::string, std::string>& map) const {
    map.clear();
    std::size_t start = 0;
    // The loop also runs when start equals the size, so the piece after the last "&" is read:
    // "a=1&b" gives a = "1" and b = "".
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = std::string_view(query).substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;  // an empty query, or "&&", names nothing
        const std::size_t equals = piece.find('=');
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        map[DecodeURI(piece.substr(0, equals))] = DecodeURI(value);
    }
}

void FWURL::MapToQuery(const std::map<std::string, std::string>& map) {
    std::string text;
    for (const auto& [name, value] : map) {
        if (!text.empty()) text += '&';
        text += EncodeURI(name, ".-_~") + "=" + EncodeURI(value, ".-_~");
    }
    query = text;
}
