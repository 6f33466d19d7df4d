#include "framework/net/FWProxy.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr const char* kVariables[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                      "ALL_PROXY",  "no_proxy",    "NO_PROXY",    "HTTP_PROXY"};

// Sets the proxy variables named in `values` and clears all the others for the scope.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const char* name : kVariables) {
            std::optional<std::string> value;
            for (const auto& [given, text] : values)
                if (given == name) value = text;
            scopes.push_back(std::make_unique<ScopedEnvironment>(name, value));
        }
    }

private:
    std::vector<std::unique_ptr<ScopedEnvironment>> scopes;
};

}  // namespace

TEST(ProxyFromSystem, ReadsTheEnvironmentLikeCurl) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> environment;
        std::string url;
        std::string proxy;
    };
    const Case cases[] = {
        {{}, "https://up.test/", ""},
        {{{"https_proxy", "http://p.test:3128"}}, "https://up.test/", "p.test:3128"},
        {{{"HTTPS_PROXY", "p.test:3128"}}, "https://up.test/", "p.test:3128"},
        {{{"https_proxy", "http://p.test:3128"}}, "http://up.test/", ""},
        {{{"http_proxy", "http://p.test:8080/"}}, "http://up.test/", "p.test:8080"},
        {{{"HTTP_PROXY", "http://p.test:8080/"}}, "http://up.test/", ""},
        {{{"all_proxy", "http://all.test:1"}, {"http_proxy", "http://p.test:2"}}, "http://up.test/", "p.test:2"},
        {{{"ALL_PROXY", "http://all.test:1"}}, "https://up.test/", "all.test:1"},
        {{{"http_proxy", "http://u:pw@p.test"}}, "http://up.test/", "p.test:1080"},
        {{{"http_proxy", "http://[::1]:3128"}}, "http://up.test/", "[::1]:3128"},
        {{{"http_proxy", "socks5://p.test:1080"}}, "http://up.test/", ""},
        {{{"http_proxy", "http://p.test:1"}, {"no_proxy", "example.com, .up.test"}}, "http://www.up.test/", ""},
        {{{"http_proxy", "http://p.test:1"}, {"no_proxy", "up.test"}}, "http://UP.TEST/", ""},
        {{{"http_proxy", "http://p.test:1"}, {"NO_PROXY", "up.test"}}, "http://notup.test/", "p.test:1"},
        {{{"http_proxy", "http://p.test:1"}, {"no_proxy", "*"}}, "http://up.test/", ""},
        {{{"http_proxy", "http://p.test:1"}, {"https_proxy", "http://s.test:2"}}, "", "s.test:2"},
        {{{"http_proxy", "http://p.test:1"}}, "", "p.test:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " " + (c.environment.empty() ? "" : c.environment.front().second));
        const ProxyEnvironment environment(c.environment);
        EXPECT_EQ(ProxyFromSystem(c.url), c.proxy);
    }
}

TEST(ProxyCredentials, OnlyForTheProxyThatCarriesThem) {
    const ProxyEnvironment environment({{"http_proxy", "http://us%40er:p%3Aw+d@p.test:3128"},
                                        {"https_proxy", "http://s.test:1"}});
    EXPECT_EQ(ProxyCredentials("p.test:3128"), "us@er:p:w+d");
    EXPECT_EQ(ProxyCredentials("p.test:1080"), "");
    EXPECT_EQ(ProxyCredentials("s.test:1"), "");
}
