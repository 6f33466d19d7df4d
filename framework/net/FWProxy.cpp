/*
 * Reads proxy settings from environment variables. ProxyFromSystem picks the variables by the
 * target's scheme, skips hosts that no_proxy lists, and returns the first setting that parses as
 * an http proxy, as authority text. ProxyCredentials walks the scheme-less variable list and
 * returns the decoded user and password of the setting whose authority equals the given text. Both
 * go through ParseProxy, so the default port of 1080 applies on either side of the match.
 */
#include "framework/net/FWProxy.h"

#include "framework/base/FWAscii.h"
#include "framework/base/FWStringUtils.h"
#include "framework/base/FWURL.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kDefaultProxyPort = "1080";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<const char*> VariablesFor(std::string_view scheme) {
    const std::string lower = AsciiLowered(scheme);
    if (lower == "https") return {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    if (lower == "http") return {"http_proxy", "all_proxy", "ALL_PROXY"};
    // An empty scheme, as with no URL, tries every variable, the https pair first.
    if (lower.empty()) return {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"};
    return {"all_proxy", "ALL_PROXY"};
}

// The proxy a setting names, with the default port filled in; no host when it is unusable.
FWURL ParseProxy(const std::string& setting) {
    FWURL proxy(setting);
    const std::string scheme = AsciiLowered(proxy.scheme);
    // Any scheme but http gives a URL with no host, which both callers skip.
    if (!scheme.empty() && scheme != "http") return {};
    if (proxy.port.empty()) proxy.port = kDefaultProxyPort;
    return proxy;
}

bool Bypassed(const std::string& host) {
    std::string list = Environment("no_proxy");
    if (list.empty()) list = Environment("NO_PROXY");
    const std::string name = AsciiLowered(host);
    std::size_t start = 0;
    // Using <= reads the entry after the last comma too; end + 1 then passes the size and ends the
    // loop. An empty list yields one empty entry that matches nothing.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        std::string entry = list.substr(start, end - start);
        entry.erase(0, entry.find_first_not_of(" \t"));
        // For an all-blank entry, npos + 1 wraps to 0 and empties it.
        entry.erase(entry.find_last_not_of(" \t") + 1);
        if (entry == "*") return true;
        // A leading dot is dropped, so ".example.com" also matches example.com itself.
        if (!entry.empty() && entry.front() == '.') entry.erase(0, 1);
        if (entry.size() > 1 && entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
        entry = AsciiLowered(entry);
        if (!entry.empty() && !name.empty() &&
            (name == entry || (name.size() > entry.size() && name.ends_with(entry) &&
                               name[name.size() - entry.size() - 1] == '.')))
            return true;
        start = end + 1;
    }
    return false;
}

// User information is percent-encoded in a URL, where "+" stays a plus.
std::string PercentDecoded(std::string_view text) {
    return DecodeURI(Replace(text, "+", "%2B"));
}

}  // namespace

std::string ProxyFromSystem(std::string_view url) {
    const FWURL target(url);
    // Without a URL the host is empty, and only "*" sends it direct.
    if (Bypassed(url.empty() ? std::string() : target.host)) return {};
    for (const char* variable : VariablesFor(target.scheme)) {
        const std::string setting = Environment(variable);
        if (setting.empty()) continue;
        const FWURL proxy = ParseProxy(setting);
        if (!proxy.host.empty()) return proxy.AuthorityText();
    }
    return {};
}

std::string ProxyCredentials(std::string_view proxy) {
    for (const char* variable : VariablesFor({})) {
        const FWURL candidate = ParseProxy(Environment(variable));
        // Matches against the same AuthorityText that ProxyFromSystem returns, so its result finds
        // its own setting.
        if (candidate.host.empty() || candidate.user.empty() || candidate.AuthorityText() != proxy) continue;
        std::string credentials = PercentDecoded(candidate.user);
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about ":" + text.
        if (!candidate.password.empty()) credentials.append(1, ':').append(PercentDecoded(candidate.password));
        return credentials;
    }
    return {};
}
