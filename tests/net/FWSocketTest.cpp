#include "framework/base/FWException.h"
#include "framework/net/FWBufferedSocket.h"
#include "framework/net/FWSocketError.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using corvanel::test::FreeLoopbackPort;
using corvanel::test::LoopbackListener;

namespace {

class EventLog : public FWSubscriber {
public:
    void Notify(const FWNotification& notification, FWPublisher*) override { codes.push_back(notification.GetCode()); }
    std::vector<int> codes;
};

FWSocketAddress Loopback(int port) {
    FWSocketAddress address;
    EXPECT_TRUE(Resolve(address, "127.0.0.1", std::to_string(port), kProtocolTCP, kFamilyAny));
    return address;
}

template <typename Exception, typename Action>
std::string ThrownText(Action action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.GetText();
    }
    return "nothing thrown";
}

}  // namespace

TEST(SocketErrorText, KeyedByErrnoAndResolverCodes) {
    const std::pair<int, std::string> errors[] = {
        {ECONNREFUSED, "Connection refused"}, {EWOULDBLOCK, "Operation would block"},
        {ETIMEDOUT, "Connection timed out"},  {EBADF, "WSAEBADF"},
        {ECONNRESET, "Connection reset by peer"}, {0, "No error"}, {ENOENT, "No error"}, {99999, "No error"},
    };
    for (const auto& [code, text] : errors) {
        SCOPED_TRACE(code);
        EXPECT_EQ(SocketErrorText(code), text);
    }
    const std::pair<int, std::string> resolver[] = {
        {EAI_NONAME, "Authoritative answer: Host not found"},
        {EAI_AGAIN, "Non-authoritative: Host not found or server down"},
        {EAI_SERVICE, "Authoritative answer: Service not found"},
        {EAI_FAIL, "Non recoverable error"},
        {EAI_SYSTEM, "Connection refused"},
    };
    for (const auto& [code, text] : resolver) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ResolverErrorText(code, ECONNREFUSED), text);
    }
}

TEST(Resolve, FillsAddressOrRecordsTheFailure) {
    FWSocketAddress address;
    ASSERT_TRUE(Resolve(address, "127.0.0.1", "8080", kProtocolTCP, kFamilyAny));
    EXPECT_TRUE(address.valid);
    EXPECT_EQ(NumericText(address), "127.0.0.1");
    ASSERT_TRUE(Resolve(address, "::1", "", kProtocolTCP, kFamilyAny));
    EXPECT_EQ(NumericText(address), "::1");

    FWSocketAddress missing;
    EXPECT_FALSE(Resolve(missing, "no-such-host.invalid", "80", kProtocolTCP, kFamilyAny));
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(NumericText(missing), "");
    EXPECT_EQ(missing.error.GetCode(), FWESocketError::kCode);
    const std::string text = missing.error.GetText();
    EXPECT_TRUE(text == "(getaddrinfo no-such-host.invalid:80) Authoritative answer: Host not found" ||
                text == "(getaddrinfo no-such-host.invalid:80) Non-authoritative: Host not found or server down")
        << text;
}

TEST(FWSocket, RefusedConnectionThrowsForConnectOrConnecting) {
    const int port = FreeLoopbackPort();
    FWBufferedSocket blockingSocket;
    blockingSocket.Create(kProtocolTCP, Loopback(port).Family(), true);
    EXPECT_EQ(ThrownText<FWESocketError>([&] { blockingSocket.Connect(Loopback(port)); }),
              "(connect) Connection refused");

    FWBufferedSocket socket;
    socket.Create(kProtocolTCP, Loopback(port).Family(), false);
    socket.Connect(Loopback(port));
    EXPECT_EQ(socket.GetState(), kSocketConnecting);
    EXPECT_EQ(ThrownText<FWESocketError>([&] { socket.Wait(5000); }), "(connecting) Connection refused");
    EXPECT_EQ(socket.GetState(), kSocketCreated);
}

TEST(FWSocket, WaitWithNothingToWaitForSleepsThenTimesOut) {
    FWBufferedSocket socket;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ThrownText<FWESocketError>([&] { socket.Wait(150); }), "(select) timed out waiting for peer");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
    socket.throwOnTimeout = false;
    EXPECT_FALSE(socket.Wait(10));
    EXPECT_FALSE(socket.Wait(0));
}

TEST(FWSocket, MisuseThrows) {
    FWBufferedSocket socket;
    socket.Create(kProtocolTCP, Loopback(1).Family(), false);
    try {
        socket.Create(kProtocolTCP, Loopback(1).Family(), false);
        FAIL() << "second Create did not throw";
    } catch (const FWEOperationNotAvailable& error) {
        EXPECT_EQ(error.GetText(), "Operation create not available");
    }
    try {
        socket.Consume(1);
        FAIL() << "Consume did not throw";
    } catch (const FWESizeExceeded& error) {
        EXPECT_EQ(error.GetText(), "Size exceeded (recv buffer size)");
    }
}

TEST(FWSocket, ExchangesDataAndPublishesEvents) {
    LoopbackListener listener;
    FWBufferedSocket socket;
    EventLog log;
    Attach(&socket, &log);
    socket.Create(kProtocolTCP, Loopback(listener.Port()).Family(), false);
    socket.Connect(Loopback(listener.Port()));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    socket.Queue("ping");
    for (int i = 0; i < 20 && socket.WantsWrite(); ++i) socket.Wait(1000);
    char received[8] = {};
    ASSERT_EQ(::read(peer, received, 4), 4);
    EXPECT_EQ(std::string(received, 4), "ping");

    ASSERT_EQ(::write(peer, "pong", 4), 4);
    for (int i = 0; i < 20 && socket.Available() < 4; ++i) socket.Wait(1000);
    EXPECT_EQ(socket.TakeReceived(), "pong");
    EXPECT_EQ(socket.Available(), 0u);
    socket.Close();
    ::close(peer);
    EXPECT_EQ(log.codes, (std::vector<int>{kSocketEventConnected, kSocketEventSent, kSocketEventReceived,
                                           kSocketEventClosed}));
}

TEST(FWSocket, PeerCloseDuringRead) {
    for (const bool throwOnClose : {false, true}) {
        SCOPED_TRACE(throwOnClose);
        LoopbackListener listener;
        FWBufferedSocket socket;
        EventLog log;
        Attach(&socket, &log);
        socket.throwOnClose = throwOnClose;
        socket.Create(kProtocolTCP, Loopback(listener.Port()).Family(), true);
        socket.Connect(Loopback(listener.Port()));
        ::close(listener.Accept());
        if (throwOnClose) {
            EXPECT_EQ(ThrownText<FWESocketError>([&] { socket.Wait(5000); }), "(read) connection closed by peer");
        } else {
            socket.Wait(5000);
        }
        EXPECT_EQ(socket.GetState(), kSocketPeerClosed);
        EXPECT_EQ(log.codes.back(), kSocketEventPeerClosed);
    }
}
