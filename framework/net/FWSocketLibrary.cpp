#include "framework/net/FWSocketLibrary.h"

#include "framework/base/FWException.h"
#include "framework/core/FWLogStream.h"
#include "framework/net/FWProxy.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

std::string TlsErrorText() {
    char text[512] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return text;
}

FWSocketLibrary& FWSocketLibrary::Instance() {
    static FWSocketLibrary library;
    return library;
}

namespace {

// Set-up failures are logged, not thrown: later TLS calls fail with their own messages.
void Record(FWNotification& first, const FWNotification& failure) {
    FWLogStream::Instance().Log(failure);
    if (first.GetCode() == 0) first = failure;
}

}  // namespace

// OpenSSL 3 initialises and locks itself, so only the client context is made here. It trusts
// the system's certificate store (SSL_CERT_FILE and SSL_CERT_DIR override it), verifies every
// peer, and speaks TLS 1.2 or later with OpenSSL's default ciphers.
FWSocketLibrary::FWSocketLibrary() {
    FWPlatformSocketStartup();
    context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) {
        Record(setupError, FWESocketError::Make("SSL context new", TlsErrorText()));
        return;
    }
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1)
        Record(setupError, FWESocketError::Make("SSL set min version", TlsErrorText()));
    if (SSL_CTX_set_default_verify_paths(context) != 1)
        Record(setupError, FWESocketError::Make("SSL set verify paths", TlsErrorText()));
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // A send retried after "want write" may come from a buffer that has since grown or moved.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

FWSocketLibrary::~FWSocketLibrary() {
    SSL_CTX_free(context);
}

std::string FWSocketLibrary::ProxyFromSystem(std::string_view url) const {
    return ::ProxyFromSystem(url);
}
