#pragma once

#include "tests/support/TestSupport.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvanel::test {

/// A child process started for a test and ended (by its own process id) when the object goes.
class ChildProcess {
public:
    /// Starts `arguments` (the first is looked up on PATH); with `captureOutput` its standard
    /// output can be read with ReadLine.
    ChildProcess(const std::vector<std::string>& arguments, bool captureOutput);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// One line of the child's output, waiting at most `milliseconds`; empty on time-out.
    std::string ReadLine(int milliseconds);

private:
    int pid = -1;
    int output = -1;
};

/// The canned-answer server of http_test_server.py on 127.0.0.1, in one of its modes:
/// "http", "tls" (with a certificate and key), "close" or "silent".
class TestServer {
public:
    explicit TestServer(std::string_view mode, const std::string& certificate = {}, const std::string& key = {});

    int Port() const { return port; }
    /// "scheme://127.0.0.1:port" followed by `path`.
    std::string Url(std::string_view path, std::string_view scheme = "http") const;

private:
    ChildProcess process;
    int port = 0;
};

/// A tinyproxy forward proxy on a free loopback port; with `user` it asks for Basic credentials.
class TestProxy {
public:
    explicit TestProxy(const std::string& user = {}, const std::string& password = {});

    int Port() const { return port; }
    /// "127.0.0.1:port", the form a proxy setting takes.
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port); }

private:
    TempDir folder;
    int port = 0;
    std::unique_ptr<ChildProcess> process;
};

/// Certificates made with the openssl command: a test authority that SSL_CERT_FILE names (set
/// before any test runs), and server certificates signed by it.
struct TestCertificates {
    std::string trusted, trustedKey;      // 127.0.0.1 and localhost
    std::string expired, expiredKey;      // 127.0.0.1, no longer valid
    std::string otherHost, otherHostKey;  // other.test only
    std::string selfSigned, selfSignedKey;
};
const TestCertificates& Certificates();

/// A listening TCP socket on 127.0.0.1 for tests that play the server themselves.
class LoopbackListener {
public:
    /// Holds at most `backlog` connections that are not yet accepted (one more with 0).
    explicit LoopbackListener(int backlog = 4);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return port; }
    /// The next connection's descriptor (the caller closes it); -1 after 5 s without one.
    int Accept();

private:
    int handle = -1;
    int port = 0;
};

/// A port on 127.0.0.1 where a connection attempt neither succeeds nor fails, as behind a
/// broken route: its listen queue is already full, so the system drops further requests.
class UnansweredLoopbackPort {
public:
    UnansweredLoopbackPort();
    ~UnansweredLoopbackPort();
    UnansweredLoopbackPort(const UnansweredLoopbackPort&) = delete;
    UnansweredLoopbackPort& operator=(const UnansweredLoopbackPort&) = delete;

    int Port() const { return listener.Port(); }

private:
    LoopbackListener listener{0};
    int filler = -1;
};

/// A TCP port on 127.0.0.1 that nothing listens on at the moment of the call.
int FreeLoopbackPort();

}  // namespace corvanel::test
