#pragma once

#include <map>
#include <string>
#include <string_view>

/// A URL split into its parts. Every part is raw text: parsing does not percent-decode and
/// composing does not encode. Parsing never fails; any text gives some split.
/// The path keeps its leading "/"; query and fragment are kept without "?" and "#"; the port
/// is text, empty when the URL names none.
class FWURL {
public:
    FWURL() = default;
    explicit FWURL(std::string_view text);

    /// "[v6]:port" or "host:port"; without a ":" the whole text is the host.
    void SetHostPort(std::string_view text);
    /// "user:password"; without a ":" the whole text is the user.
    void SetUserInfo(std::string_view text);
    /// "userinfo@hostport" or "hostport"; an empty text clears user, password, host and port.
    void SetAuthority(std::string_view text);

    /// The host (in brackets when it holds a ":"), then ":" and the port when there is one.
    std::string AuthorityText() const;
    /// Empty without a user; else the user, then ":" and the password when there is one.
    std::string UserInfoText() const;
    /// The URL put together again; the fragment is never written.
    std::string Text() const;

    /// Fills `map` from the query: pieces split at "&", name and value at the first "=", both
    /// percent-decoded with "+" read as a blank; a later name replaces an earlier one.
    void QueryToMap(std::map<std::string, std::string>& map) const;
    /// Replaces the query with the map's entries in order, names and values percent-encoded
    /// (letters, digits and ".-_~" stay), as name=value joined by "&".
    void MapToQuery(const std::map<std::string, std::string>& map);

    std::string Host() const { return host; }
    std::string Port() const { return port; }
    std::string Scheme() const { return scheme; }

    std::string fragment;
    std::string host;
    std::string password;
    std::string path;
    std::string port;
    std::string query;
    std::string scheme;
    std::string user;
};
