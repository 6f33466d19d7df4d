#include "framework/base/FWException.h"
#include "framework/net/FWBufferedSocket.h"
#include "framework/net/FWSocketError.h"
#include "tests/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using corvanel::test::Certificates;
using corvanel::test::FreeLoopbackPort;
using corvanel::test::LoopbackListener;
using corvanel::test::TestServer;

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

// Opens the protected TLS controls to the tests.
class TlsProbe : public FWBufferedSocket {
public:
    using FWConnectSocket::StopTls;
    void ClaimSecureWithoutTls() { secure = true; }
};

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

    FWNotification error;
    const std::vector<FWSocketAddress> all = ResolveAll("localhost", "80", kProtocolTCP, kFamilyAny, error);
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& a) { return NumericText(a) == "127.0.0.1"; }));
    EXPECT_TRUE(ResolveAll("no-such-host.invalid", "80", kProtocolTCP, kFamilyAny, error).empty());
    EXPECT_EQ(error.GetCode(), FWESocketError::kCode);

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

    // A negative time is no wait at all, even on a connected socket with nothing arriving.
    LoopbackListener listener;
    FWBufferedSocket connected;
    connected.Create(kProtocolTCP, Loopback(listener.Port()).Family(), true);
    connected.Connect(Loopback(listener.Port()));
    connected.throwOnTimeout = false;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(connected.Wait(-1));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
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

TEST(FWSocket, FailedTlsSetUpLeavesAConnectedPlainSocketThatSaysSo) {
    const auto& certificates = Certificates();
    const TestServer selfSigned("tls", certificates.selfSigned, certificates.selfSignedKey);
    LoopbackListener nameless;
    LoopbackListener plain;
    struct Case {
        std::string name;
        int port;
        std::string tlsHost;
        bool blocking;
        std::string error;
    };
    const Case cases[] = {
        {"no name to check", nameless.Port(), "", true, "(SSL_new) no host name to verify"},
        {"untrusted certificate", selfSigned.Port(), "127.0.0.1", true,
         "(SSL_connect) error:0A000086:SSL routines::certificate verify failed (self-signed certificate)"},
        {"plain text peer", plain.Port(), "127.0.0.1", false, "(SSL_connect) error:0A00010B:SSL routines::wrong version number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TlsProbe socket;
        socket.tlsHost = c.tlsHost;
        socket.Create(kProtocolTCP, Loopback(c.port).Family(), c.blocking);
        socket.SetSecure(true);
        EXPECT_FALSE(socket.IsSecure());  // only wished for until a handshake succeeds
        const std::string error = ThrownText<FWESocketError>([&] {
            socket.Connect(Loopback(c.port));
            if (c.port == plain.Port()) {
                const int peer = plain.Accept();
                ASSERT_EQ(::write(peer, "HTTP/1.0 400 Bad Request\r\n\r\n", 28), 28);
                ::close(peer);
            }
            for (int i = 0; i < 20; ++i) socket.Wait(1000);
        });
        EXPECT_EQ(error, c.error);
        // The caller keeps the socket: it is connected, plain and says so; switching TLS off is harmless.
        EXPECT_EQ(socket.GetState(), kSocketConnected);
        EXPECT_FALSE(socket.IsSecure());
        EXPECT_FALSE(socket.IsHandshaking());
        EXPECT_NO_THROW(socket.StopTls());
        EXPECT_NO_THROW(socket.SetSecure(false));
        EXPECT_FALSE(socket.IsSecure());
    }
}

TEST(FWSocket, SecureWithoutTlsIsAnInternalErrorNeverPlainText) {
    LoopbackListener listener;
    TlsProbe socket;
    socket.Create(kProtocolTCP, Loopback(listener.Port()).Family(), true);
    socket.Connect(Loopback(listener.Port()));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    socket.ClaimSecureWithoutTls();
    socket.Queue("secret");
    EXPECT_THROW(socket.Wait(1000), FWEInternal);
    char received[8];
    EXPECT_EQ(::recv(peer, received, sizeof received, MSG_DONTWAIT), -1);  // nothing went out
    ::close(peer);
}
