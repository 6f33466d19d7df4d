#pragma once

#include "framework/net/FWSocketBase.h"

#include <string>

struct ssl_st;

/// The TLS operation that waits for the socket to become readable or writable.
enum FWTlsOperation : int {
    kTlsNone = 0,
    kTlsAccept = 1,
    kTlsConnect = 2,
    kTlsRead = 3,
    kTlsWrite = 4,
    kTlsShutdown = 5,
};

/// A stream socket that can carry TLS. The handshake verifies the server's certificate
/// against the trusted store and checks that it names `tlsHost`, which is also sent as the
/// server name. Failures throw FWESocketError named after the TLS function ("SSL_connect",
/// "SSL_read", ...). The socket is secure only once a handshake has succeeded; a set-up or
/// handshake that fails leaves it without TLS and not secure, and while TLS is being set up
/// or is on, no byte goes out or comes in as plain text.
class FWConnectSocket : public FWSocketBase {
public:
    FWConnectSocket() = default;
    /// Frees the TLS connection, then closes as the base does.
    ~FWConnectSocket() override;

    /// Frees the TLS connection without a TLS shutdown, then closes the handle.
    void Close() override;
    /// On a connected socket switches TLS on (runs or starts the client handshake) or off
    /// (TLS shutdown); on any other socket only records the wish for the connect.
    virtual void SetSecure(bool on);
    /// Whether TLS carries the connection: a handshake has succeeded and no shutdown finished.
    bool IsSecure() const { return secure; }
    /// Whether a TLS handshake has started and not yet finished.
    bool IsHandshaking() const { return handshaking; }

    /// Whether the socket wants to read or write now; here: while connecting or connected.
    virtual bool WantsRead();
    virtual bool WantsWrite();

    /// The host name (or address) the server's certificate must name.
    std::string tlsHost;

protected:
    void AddReadInterest(FWSocketSets& sets) override;
    void AddWriteInterest(FWSocketSets& sets) override;
    void OnReadable(FWSocketSets& sets) override;
    void OnWritable(FWSocketSets& sets) override;
    void ConnectCompleted() override;
    std::size_t Receive(char* data, std::size_t capacity, bool& closed) override;
    std::size_t Send(std::string_view buffer, std::size_t offset, bool& closed) override;

    /// Runs or continues the client handshake. A failure frees the TLS connection before it
    /// propagates, so the socket is left plain and not secure.
    void StartClientTls();
    /// Runs or continues the TLS shutdown; once done, TLS is off. A handshake still under way
    /// is dropped at once; without TLS it does nothing.
    void StopTls();

    /// Set only while a TLS connection exists and its handshake has succeeded.
    bool secure = false;
    /// TLS is wanted once the connection is established.
    bool secureOnConnect = false;
    int tlsWaitRead = kTlsNone;
    int tlsWaitWrite = kTlsNone;

private:
    void PrepareTls();
    void ContinueClientHandshake();
    void ContinueTls(int operation);
    /// Whether reads and writes must go through TLS; a secure socket without a TLS connection
    /// is an internal error, never plain text.
    bool UsesTls() const;
    void FreeTls();
    ssl_st* tls = nullptr;
    bool handshaking = false;
};
