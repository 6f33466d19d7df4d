/*
 * Adds optional client TLS over the plain socket of FWSocketBase, using OpenSSL in blocking or
 * non-blocking mode. With TLS off every call falls through to the base; with it on, Receive and
 * Send go through SSL_read and SSL_write. A TLS operation that needs the opposite readiness
 * records itself in tlsWaitRead or tlsWaitWrite. That record makes AddReadInterest and
 * AddWriteInterest request that readiness, and makes OnReadable or OnWritable resume the operation
 * through ContinueTls. Handshake and shutdown resume the same way, and failures throw
 * FWESocketError naming the OpenSSL call.
 */
#include "framework/net/FWConnectSocket.h"

#include "framework/base/FWException.h"
#include "framework/net/FWSocketError.h"
#include "framework/net/FWSocketLibrary.h"

#include <cerrno>
#include <memory>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

// A peer that closes without a TLS close notification is reported by OpenSSL 3 as this
// protocol error; it is the same event as a plain close.
bool IsUnexpectedEof(int sslError) {
    // ERR_peek_error leaves the error on the queue; callers that treat it as a close clear it
    // afterwards.
    return sslError == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
}

bool IsAddressLiteral(const std::string& host) {
    // a2i_IPADDRESS parses IPv4 and IPv6 literals; the parsed form is freed at once because only
    // success matters.
    const std::unique_ptr<ASN1_OCTET_STRING, decltype(&ASN1_OCTET_STRING_free)> address(
        a2i_IPADDRESS(host.c_str()), ASN1_OCTET_STRING_free);
    return address != nullptr;
}

}  // namespace

FWConnectSocket::~FWConnectSocket() {
    FreeTls();
}

void FWConnectSocket::FreeTls() {
    SSL_free(tls);  // also frees the socket BIO, which leaves the handle open
    tls = nullptr;
    // All TLS state is reset together, so UsesTls's check that secure implies a TLS object holds
    // and no stale wait survives.
    secure = false;
    handshaking = false;
    tlsWaitRead = tlsWaitWrite = kTlsNone;
}

bool FWConnectSocket::UsesTls() const {
    FW_CHECK(tls != nullptr || !secure);
    return tls != nullptr;
}

void FWConnectSocket::Close() {
    FreeTls();
    // A later reconnect starts plain unless SetSecure is called again.
    secureOnConnect = false;
    FWSocketBase::Close();
}

void FWConnectSocket::SetSecure(bool on) {
    // Before connecting, the request is only stored and ConnectCompleted starts the handshake;
    // when connected with TLS already present, turning it on does nothing more.
    if (state != kSocketConnected) {
        secureOnConnect = on;
        return;
    }
    if (on && tls == nullptr) {
        StartClientTls();
    } else if (!on) {
        StopTls();
    }
}

bool FWConnectSocket::WantsRead() {
    return state == kSocketConnecting || state == kSocketConnected;
}

bool FWConnectSocket::WantsWrite() {
    return state == kSocketConnecting || state == kSocketConnected;
}

void FWConnectSocket::ConnectCompleted() {
    // Connected first: a TLS failure is no failure to connect, and leaves a connected plain socket.
    SetState(kSocketConnected);
    if (secureOnConnect) StartClientTls();
}

void FWConnectSocket::AddReadInterest(FWSocketSets& sets) {
    if (handle < 0) return;
    // A TLS operation waiting for writability takes precedence over plain reading; during a
    // handshake, plain reading is not requested because application data cannot flow yet.
    if (tlsWaitWrite != kTlsNone)
        sets.write = true;
    else if (tlsWaitRead != kTlsNone || (!handshaking && WantsRead()))
        sets.read = true;
}

void FWConnectSocket::AddWriteInterest(FWSocketSets& sets) {
    if (handle < 0) return;
    // Mirror of AddReadInterest: a TLS operation waiting for readability asks for read readiness
    // instead.
    if (tlsWaitRead != kTlsNone)
        sets.read = true;
    else if (tlsWaitWrite != kTlsNone || (!handshaking && WantsWrite()))
        sets.write = true;
}

void FWConnectSocket::OnReadable(FWSocketSets& sets) {
    if (!UsesTls()) return FWSocketBase::OnReadable(sets);
    if (tlsWaitWrite != kTlsNone && sets.write) {
        // Clearing the flag consumes this readiness, so OnWritable does not act on it again in the
        // same round.
        sets.write = false;
        ContinueTls(tlsWaitWrite);
    } else if (tlsWaitRead == kTlsWrite) {
        // a write waits for readability: OnWritable continues it
    } else if (tlsWaitRead == kTlsNone && sets.read) {
        sets.read = false;
        // No application read happens mid-handshake; the handshake resumes only through a recorded
        // wait.
        if (!handshaking) HandleRead();
    } else if (sets.read) {
        sets.read = false;
        ContinueTls(tlsWaitRead);
    }
}

void FWConnectSocket::OnWritable(FWSocketSets& sets) {
    if (!UsesTls()) return FWSocketBase::OnWritable(sets);
    if (tlsWaitRead != kTlsNone && sets.read) {
        sets.read = false;
        // A write-wait here is served from readability, which is why OnReadable leaves kTlsWrite
        // alone.
        ContinueTls(tlsWaitRead);
    } else if (tlsWaitWrite == kTlsRead) {
        // a read waits for writability: OnReadable continues it
    } else if (tlsWaitWrite == kTlsNone && sets.write) {
        sets.write = false;
        if (!handshaking) HandleWrite();
    } else if (sets.write) {
        sets.write = false;
        ContinueTls(tlsWaitWrite);
    }
}

// Resumes whichever operation recorded the wait; a handshake goes through StartClientTls, which
// reuses the existing TLS object.
void FWConnectSocket::ContinueTls(int operation) {
    switch (operation) {
        case kTlsConnect: StartClientTls(); break;
        case kTlsRead: HandleRead(); break;
        case kTlsWrite: HandleWrite(); break;
        case kTlsShutdown: StopTls(); break;
        default: break;
    }
}

void FWConnectSocket::PrepareTls() {
    // Without a name to check, any certificate from any trusted authority would pass.
    if (tlsHost.empty()) FW_THROW(FWESocketError, "SSL_new", "no host name to verify");
    ssl_ctx_st* context = FWSocketLibrary::Instance().TlsContext();
    if (context == nullptr) FW_THROW(FWESocketError, "SSL_new", FWSocketLibrary::Instance().SetupError().GetText());
    // BIO_NOCLOSE keeps the handle owned by the socket rather than by OpenSSL.
    BIO* bio = BIO_new_socket(handle, BIO_NOCLOSE);
    if (bio == nullptr) FW_THROW(FWESocketError, "BIO_new_socket", TlsErrorText());
    // Matches the socket's mode, so in non-blocking mode SSL calls return WANT_READ or WANT_WRITE
    // instead of blocking.
    BIO_set_nbio(bio, blocking ? 0 : 1);
    tls = SSL_new(context);
    if (tls == nullptr) {
        // Until SSL_set_bio runs, the BIO is still this code's to free.
        BIO_free(bio);
        FW_THROW(FWESocketError, "SSL_new", TlsErrorText());
    }
    // One BIO serves both directions; from here the SSL object owns it, so later throws leave it
    // to FreeTls.
    SSL_set_bio(tls, bio, bio);
    // Keeps a blocking read from returning early with WANT_READ after records that carry no
    // application data.
    if (blocking) SSL_set_mode(tls, SSL_MODE_AUTO_RETRY);
    // Server names are sent for host names only; addresses are checked but never sent.
    if (!IsAddressLiteral(tlsHost) && SSL_set_tlsext_host_name(tls, tlsHost.c_str()) != 1)
        FW_THROW(FWESocketError, "SSL_new", TlsErrorText());
    // The handshake then fails unless the certificate matches tlsHost, whether it is a name or an
    // address.
    if (SSL_set1_host(tls, tlsHost.c_str()) != 1) FW_THROW(FWESocketError, "SSL_new", TlsErrorText());
}

void FWConnectSocket::StartClientTls() {
    try {
        // tls already exists when a handshake is resumed, so preparation runs once per connection.
        if (tls == nullptr) PrepareTls();
        ContinueClientHandshake();
    } catch (...) {
        // Any failure drops TLS and leaves the connected socket plain, with secure false.
        FreeTls();
        throw;
    }
}

void FWConnectSocket::ContinueClientHandshake() {
    // Waits are cleared first; only the result below may set one again.
    tlsWaitRead = tlsWaitWrite = kTlsNone;
    handshaking = true;
    // Clearing the error queue and errno first means what SSL_get_error and errno report belongs
    // to this call.
    ERR_clear_error();
    errno = 0;
    const int result = SSL_connect(tls);
    if (result == 1) {
        handshaking = false;
        secure = true;
        return;
    }
    const int error = SSL_get_error(tls, result);
    // errno is saved at once, before other calls may change it.
    const int systemError = errno;
    if (error == SSL_ERROR_WANT_READ) {
        tlsWaitRead = kTlsConnect;
    } else if (error == SSL_ERROR_WANT_WRITE) {
        tlsWaitWrite = kTlsConnect;
    } else if ((error == SSL_ERROR_SYSCALL && systemError == 0) || error == SSL_ERROR_ZERO_RETURN ||
               IsUnexpectedEof(error)) {
        ERR_clear_error();
        FW_THROW(FWESocketError, "SSL_connect", kConnectionClosedByPeer);
    } else if (error == SSL_ERROR_SYSCALL) {
        ERR_clear_error();
        FW_THROW(FWESocketError, "SSL_connect", SocketErrorText(systemError));
    } else {
        std::string reason = TlsErrorText();
        const long verified = SSL_get_verify_result(tls);
        // A certificate rejection adds the verifier's reason, such as a host name mismatch, to the
        // OpenSSL error text.
        if (verified != X509_V_OK) reason += std::string(" (") + X509_verify_cert_error_string(verified) + ")";
        FW_THROW(FWESocketError, "SSL_connect", reason);
    }
}

void FWConnectSocket::StopTls() {
    if (tls == nullptr) return;
    // A handshake still under way has nothing to close politely.
    if (handshaking) return FreeTls();
    tlsWaitRead = tlsWaitWrite = kTlsNone;
    ERR_clear_error();
    errno = 0;
    int result = SSL_shutdown(tls);
    // The first SSL_shutdown returns 0 once this side's close notification is sent; the second
    // waits for the peer's, and 1 means both are done.
    if (result == 0) result = SSL_shutdown(tls);
    if (result == 1) return FreeTls();
    const int error = SSL_get_error(tls, result);
    const int systemError = errno;
    if (error == SSL_ERROR_WANT_READ) {
        // Resumed through ContinueTls(kTlsShutdown), which calls StopTls again.
        tlsWaitRead = kTlsShutdown;
    } else if (error == SSL_ERROR_WANT_WRITE) {
        tlsWaitWrite = kTlsShutdown;
    } else if ((error == SSL_ERROR_SYSCALL && systemError == 0) || error == SSL_ERROR_ZERO_RETURN ||
               IsUnexpectedEof(error)) {
        ERR_clear_error();
        // A peer that just closes ends the shutdown as a peer close; the TLS state stays until
        // Close frees it.
        SetState(kSocketPeerClosed);
        if (throwOnClose) FW_THROW(FWESocketError, "SSL_shutdown", kConnectionClosedByPeer);
    } else if (error == SSL_ERROR_SYSCALL) {
        ERR_clear_error();
        FW_THROW(FWESocketError, "SSL_shutdown", SocketErrorText(systemError));
    } else {
        FW_THROW(FWESocketError, "SSL_shutdown", TlsErrorText());
    }
}

std::size_t FWConnectSocket::Receive(char* data, std::size_t capacity, bool& closed) {
    if (!UsesTls()) return FWSocketBase::Receive(data, capacity, closed);
    closed = false;
    tlsWaitRead = tlsWaitWrite = kTlsNone;
    ERR_clear_error();
    errno = 0;
    // The length is capped at receiveChunk before the conversion to SSL_read's int parameter.
    const int result = SSL_read(tls, data, static_cast<int>(std::min<std::size_t>(capacity, receiveChunk)));
    if (result > 0) return static_cast<std::size_t>(result);
    const int error = SSL_get_error(tls, result);
    const int systemError = errno;
    switch (error) {
        // Nothing decrypted yet: 0 bytes and no recorded wait, because ordinary read interest
        // already asks for readability.
        case SSL_ERROR_WANT_READ: return 0;
        // The read must write first: the record makes AddReadInterest ask for writability and
        // OnReadable resume HandleRead then.
        case SSL_ERROR_WANT_WRITE: tlsWaitWrite = kTlsRead; return 0;
        // The peer sent a TLS close notification.
        case SSL_ERROR_ZERO_RETURN: closed = true; return 0;
        case SSL_ERROR_SYSCALL:
            ERR_clear_error();
            if (systemError != 0) FW_THROW(FWESocketError, "SSL_read", SocketErrorText(systemError));
            // SYSCALL with errno 0 is an end of file without a close notification.
            closed = true;
            return 0;
        default:
            if (IsUnexpectedEof(error)) {
                ERR_clear_error();
                closed = true;
                return 0;
            }
            FW_THROW(FWESocketError, "SSL_read", TlsErrorText());
    }
}

std::size_t FWConnectSocket::Send(std::string_view buffer, std::size_t offset, bool& closed) {
    if (!UsesTls()) return FWSocketBase::Send(buffer, offset, closed);
    closed = false;
    // With nothing left to send the call returns early, so SSL_write is never asked for zero
    // bytes.
    if (offset >= buffer.size()) return 0;
    tlsWaitRead = tlsWaitWrite = kTlsNone;
    ERR_clear_error();
    errno = 0;
    const int result = SSL_write(tls, buffer.data() + offset,
                                 static_cast<int>(std::min<std::size_t>(buffer.size() - offset, sendChunk)));
    if (result > 0) return static_cast<std::size_t>(result);
    const int error = SSL_get_error(tls, result);
    const int systemError = errno;
    switch (error) {
        // A write that must read first is recorded, so OnWritable resumes HandleWrite once the
        // socket is readable.
        case SSL_ERROR_WANT_READ: tlsWaitRead = kTlsWrite; return 0;
        case SSL_ERROR_WANT_WRITE: return 0;
        case SSL_ERROR_SYSCALL:
            ERR_clear_error();
            // EPIPE, like errno 0, means the peer is gone and is reported as a close rather than
            // as an error.
            if (systemError != 0 && systemError != EPIPE)
                FW_THROW(FWESocketError, "SSL_write", SocketErrorText(systemError));
            closed = true;
            return 0;
        default: FW_THROW(FWESocketError, "SSL_write", TlsErrorText());
    }
}
