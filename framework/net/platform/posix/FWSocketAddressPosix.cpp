// Name resolution with getaddrinfo, keeping its addresses in the order it gives them.
#include "framework/net/FWSocketAddress.h"

#include "framework/base/FWException.h"
#include "framework/net/FWSocketError.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netdb.h>
#include <sys/socket.h>

// The family is read as the first 16-bit field of the stored sockaddr. memcpy avoids a type-punned
// or unaligned read of the byte array.
int FWSocketAddress::Family() const {
    std::uint16_t family = 0;
    std::memcpy(&family, storage.data(), sizeof family);
    return family;
}

// Copies every getaddrinfo result, in the order it returns them, into an FWSocketAddress. On
// failure it fills `error` and returns an empty vector, so an empty result always means the lookup
// failed.
std::vector<FWSocketAddress> ResolveAll(std::string_view host, std::string_view service, int protocol, int family,
                                        FWNotification& error) {
    const std::string hostText(host);
    const std::string serviceText(service);
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_protocol = protocol;
    // Socket type 0 accepts every type, so with protocol 0 one address can come back several
    // times, once per socket type; a protocol narrows this.
    hints.ai_socktype = 0;
    if (!host.empty()) {
        in_addr literal{};
        if (inet_pton(AF_INET, hostText.c_str(), &literal) == 1) hints.ai_flags |= AI_NUMERICHOST;
    } else {
        // With no host, AI_PASSIVE asks for the wildcard address to bind to. kFamilyAny is
        // narrowed to AF_INET, so that wildcard is the IPv4 one.
        hints.ai_flags |= AI_PASSIVE;
        if (family == kFamilyAny) hints.ai_family = AF_INET;
    }

    addrinfo* results = nullptr;
    const int code = getaddrinfo(host.empty() ? nullptr : hostText.c_str(),
                                 service.empty() ? nullptr : serviceText.c_str(), &hints, &results);
    if (code != 0 || results == nullptr) {
        error = FWESocketError::Make("getaddrinfo " + hostText + ":" + serviceText, ResolverErrorText(code, errno));
        return {};
    }
    // The result list is freed on every exit from here on, including when emplace_back throws.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(results, freeaddrinfo);
    std::vector<FWSocketAddress> addresses;
    for (const addrinfo* result = results; result != nullptr; result = result->ai_next) {
        FWSocketAddress& address = addresses.emplace_back();
        // The copy is clamped to the storage size, so an oversized sockaddr is truncated rather
        // than written past the array.
        address.length = static_cast<std::uint32_t>(std::min<std::size_t>(result->ai_addrlen, address.storage.size()));
        std::memcpy(address.storage.data(), result->ai_addr, address.length);
        address.valid = true;
    }
    return addresses;
}

// Keeps only the first resolved address. On failure the resolver's notification lands in
// `address.error` and the address is marked invalid.
bool Resolve(FWSocketAddress& address, std::string_view host, std::string_view service, int protocol, int family) {
    const std::vector<FWSocketAddress> addresses = ResolveAll(host, service, protocol, family, address.error);
    if (addresses.empty()) {
        address.valid = false;
        return false;
    }
    address.storage = addresses.front().storage;
    address.length = addresses.front().length;
    address.valid = true;
    return true;
}

bool ResolveHost(FWSocketAddress& address, std::string_view host) {
    // With no service, the resolved address carries port 0.
    return Resolve(address, host, {}, 0, kFamilyAny);
}

std::string NumericText(const FWSocketAddress& address) {
    if (!address.valid) return {};
    // The buffer has room for NI_MAXHOST (1025) bytes, the longest host text getnameinfo writes.
    char text[1025] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(address.storage.data()), address.length, text, sizeof text,
                    nullptr, 0, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    return text;
}

FWSocketAddress PeerAddress(int handle) {
    // Throws rather than returning an invalid address. On success the length is whatever the
    // kernel reports for the peer.
    FWSocketAddress address;
    socklen_t length = static_cast<socklen_t>(address.storage.size());
    if (getpeername(handle, reinterpret_cast<sockaddr*>(address.storage.data()), &length) != 0)
        FW_THROW(FWESocketError, "getpeername", SocketErrorText(errno));
    address.length = static_cast<std::uint32_t>(length);
    address.valid = true;
    return address;
}
