/*
 * Checks how FWHTTPClientSocket connects when given several addresses. It tries them in order and
 * moves on after a refusal or after a connect that gets no answer within the wait for each
 * address. When every address fails, it reports the error from the last one. Each case records
 * either the peer it reached or the FWESocketError text and must finish within three seconds. A
 * final fetch through HTTPGet with localhost checks the same fallback end to end against the test
 * server.
 */
#include "framework/base/FWException.h"
#include "framework/net/FWHTTPClient.h"
#include "framework/net/FWHTTPClientSocket.h"
#include "framework/net/FWHTTPMessage.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using corvanel::test::FreeLoopbackPort;
using corvanel::test::TestServer;
using corvanel::test::UnansweredLoopbackPort;

namespace {

// Resolves a numeric host and port to a TCP address; a failed resolve is recorded by EXPECT_TRUE,
// but the address is still returned.
FWSocketAddress Address(const std::string& host, int port) {
    FWSocketAddress address;
    EXPECT_TRUE(Resolve(address, host, std::to_string(port), kProtocolTCP, kFamilyAny));
    return address;
}

}  // namespace

TEST(FWHTTPClientSocket, TriesEachAddressInTurnAndReportsTheLastFailure) {
    const TestServer server("http");  // on 127.0.0.1 only, so ::1 refuses
    const UnansweredLoopbackPort unanswered;
    const FWSocketAddress serverV6 = Address("::1", server.Port());
    const FWSocketAddress serverV4 = Address("127.0.0.1", server.Port());
    const FWSocketAddress silent = Address("127.0.0.1", unanswered.Port());
    const FWSocketAddress refused = Address("127.0.0.1", FreeLoopbackPort());
    struct Case {
        std::string name;
        std::vector<FWSocketAddress> addresses;
        bool blocking;
        std::string outcome;
    };
    // The reported error names the step that failed on the last address, which depends on whether
    // it refused or stayed silent and on blocking mode.
    const Case cases[] = {
        {"refused IPv6, then IPv4", {serverV6, serverV4}, false, "connected to 127.0.0.1"},
        {"refused IPv6, then IPv4, blocking", {serverV6, serverV4}, true, "connected to 127.0.0.1"},
        {"unanswered, then IPv4", {silent, serverV4}, false, "connected to 127.0.0.1"},
        {"unanswered, then refused", {silent, refused}, false, "(connecting) Connection refused"},
        {"refused, then unanswered", {refused, silent}, false, "(select) timed out waiting for peer"},
        {"all refused, blocking", {serverV6, refused}, true, "(connect) Connection refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = FWHTTPClientSocket::Clock::now();
        FWHTTPClientSocket socket;
        std::string outcome;
        try {
            socket.ConnectTo(c.addresses, false, c.blocking);
            // A five-second overall deadline; the three-second bound below means a silent address
            // must be abandoned well before it.
            socket.WaitConnected(start + std::chrono::seconds(5), 300);
            outcome = "connected to " + NumericText(PeerAddress(socket.Handle()));
        } catch (const FWESocketError& error) {
            outcome = error.GetText();
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_LT(FWHTTPClientSocket::Clock::now() - start, std::chrono::seconds(3));
    }

    // Where "localhost" names ::1 before 127.0.0.1, the fetch gets through on the second address.
    FWHTTPMessage answer;
    // The test server's /ok path answers with the body checked on the next line.
    EXPECT_FALSE(answer.Parse(HTTPGet("http://localhost:" + std::to_string(server.Port()) + "/ok", {}, 1 << 20)));
    EXPECT_EQ(answer.body, "1.0.1.3:update text");
}
