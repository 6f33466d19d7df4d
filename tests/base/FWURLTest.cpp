/*
 * Checks FWURL, which splits a URL string into public fields and composes them again. Text()
 * rebuilds scheme, user information, bracketed host, port, path and query. It drops the fragment.
 * The user information appears only when a user is set. SetAuthority and SetHostPort rewrite only
 * the authority fields. QueryToMap and MapToQuery convert the query to and from a sorted key-value
 * map.
 */
#include "framework/base/FWURL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Field order matches ExpectParts, so a braced list fills the fields in URL order.
struct Parts {
    std::string scheme, user, password, host, port, path, query, fragment;
};

void ExpectParts(const FWURL& url, const Parts& parts) {
    EXPECT_EQ(url.scheme, parts.scheme);
    EXPECT_EQ(url.user, parts.user);
    EXPECT_EQ(url.password, parts.password);
    EXPECT_EQ(url.host, parts.host);
    EXPECT_EQ(url.port, parts.port);
    EXPECT_EQ(url.path, parts.path);
    EXPECT_EQ(url.query, parts.query);
    EXPECT_EQ(url.fragment, parts.fragment);
}

}  // namespace

TEST(FWURL, ParsesAndComposes) {
    struct Case {
        std::string text;
        Parts parts;
        std::string composed;
    };
    // Each case names the input, the expected parts and what Text() then gives. In the second case
    // the password keeps its colon because the user ends at the first ':'. IPv6 hosts lose their
    // brackets when parsed and get them back in Text().
    const Case cases[] = {
        {"https://host.test:8443/a/b?x=1#f", {"https", "", "", "host.test", "8443", "/a/b", "x=1", "f"},
         "https://host.test:8443/a/b?x=1"},
        {"http://me:se:cret@h/p", {"http", "me", "se:cret", "h", "", "/p", "", ""}, "http://me:se:cret@h/p"},
        {"http://me@h", {"http", "me", "", "h", "", "", "", ""}, "http://me@h"},
        {"h:80", {"", "", "", "h", "80", "", "", ""}, "h:80"},
        {"http://[::1]:8080/", {"http", "", "", "::1", "8080", "/", "", ""}, "http://[::1]:8080/"},
        {"http://[::1]/", {"http", "", "", "::1", "", "/", "", ""}, "http://[::1]/"},
        {"http://h?q=1", {"http", "", "", "h", "", "", "q=1", ""}, "http://h?q=1"},
        {"http://h#top", {"http", "", "", "h", "", "", "", "top"}, "http://h"},
        {"", {}, ""},
        {"://", {}, ""},
        // An "@" after the authority belongs to the path or query, never to user information.
        {"http://h.test/p?mail=a@evil.test", {"http", "", "", "h.test", "", "/p", "mail=a@evil.test", ""},
         "http://h.test/p?mail=a@evil.test"},
        // Separators inside the query or the fragment do not start a path or a query.
        {"http://h?a=/b#c?d", {"http", "", "", "h", "", "", "a=/b", "c?d"}, "http://h?a=/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FWURL url(c.text);
        ExpectParts(url, c.parts);
        EXPECT_EQ(url.Text(), c.composed);
    }
}

TEST(FWURL, AuthorityAndUserInfoTexts) {
    // AuthorityText holds host and port only, never the user information.
    FWURL url("http://u:p@[::1]:8080/x?q");
    EXPECT_EQ(url.AuthorityText(), "[::1]:8080");
    EXPECT_EQ(url.UserInfoText(), "u:p");
    url.password.clear();
    EXPECT_EQ(url.UserInfoText(), "u");
    url.user.clear();
    url.password = "orphan";
    // A password without a user is not printed.
    EXPECT_EQ(url.UserInfoText(), "");
    EXPECT_EQ(url.Text(), "http://[::1]:8080/x?q");
}

TEST(FWURL, SetAuthorityReplacesOnlyTheAuthority) {
    FWURL url("https://u:p@h:1/path?q=1#f");
    url.SetAuthority("v@other:2");
    ExpectParts(url, {"https", "v", "", "other", "2", "/path", "q=1", "f"});
    url.SetAuthority("");
    ExpectParts(url, {"https", "", "", "", "", "/path", "q=1", "f"});
    // Without a ':' after the bracket, the port stays empty.
    url.SetHostPort("[fe80::1]");
    EXPECT_EQ(url.host, "fe80::1");
    EXPECT_EQ(url.port, "");
    // Only the port is checked here: 99 is taken from after the colon.
    url.SetHostPort("[fe80::1]x:99");
    EXPECT_EQ(url.port, "99");
}

TEST(FWURL, QueryMapRoundTrip) {
    FWURL url("http://h/p?b=2&a=1&b=3#f");
    std::map<std::string, std::string> map;
    // A repeated key keeps its last value (b=3). The map is sorted, so the rebuilt query lists a
    // before b.
    url.QueryToMap(map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "1"}, {"b", "3"}}));
    url.MapToQuery(map);
    EXPECT_EQ(url.query, "a=1&b=3");

    // '+' and %26 decode to a space and '&'. The empty pair between "&&" is skipped. "flag" gets
    // an empty value and "=x" an empty key.
    url.query = "os=Linux+6.1&name=a%26b&&flag&=x";
    url.QueryToMap(map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"", "x"}, {"flag", ""}, {"name", "a&b"}, {"os", "Linux 6.1"}}));
    url.MapToQuery({{"os", "Linux 6.1"}, {"v", "1.0-rc_2~x/y"}});
    // Encoding writes a space as %20 and '/' as lowercase %2f. It leaves '-', '.', '_' and '~' as
    // they are.
    EXPECT_EQ(url.Text(), "http://h/p?os=Linux%206.1&v=1.0-rc_2~x%2fy");
    url.query.clear();
    // The map is cleared first, so an empty query leaves none of the earlier entries.
    url.QueryToMap(map);
    EXPECT_TRUE(map.empty());
}
