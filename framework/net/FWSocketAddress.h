#pragma once

#include "framework/base/FWNotification.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Protocol numbers and address families as the socket calls take them.
inline constexpr int kProtocolICMP = 1;
inline constexpr int kProtocolTCP = 6;
inline constexpr int kProtocolUDP = 17;
inline constexpr int kFamilyAny = 0;

/// A network address of any family, or the failure that kept it from being found.
struct FWSocketAddress {
    /// A socket address of any family; the first 16-bit field is the family.
    alignas(8) std::array<unsigned char, 128> storage{};
    /// Bytes of `storage` in use.
    std::uint32_t length = 0;
    /// Filled when resolution fails (code 0 and level 3 while fresh).
    FWNotification error;
    bool valid = false;

    int Family() const;
};

/// Every address `host` and `service` resolve to (an empty text is passed as absent) for
/// `protocol` in `family`, in the resolver's order of preference. Never throws: on failure
/// returns no address and leaves an FWESocketError record for "getaddrinfo host:service" in
/// `error`.
std::vector<FWSocketAddress> ResolveAll(std::string_view host, std::string_view service, int protocol, int family,
                                        FWNotification& error);

/// ResolveAll keeping the first address found. Never throws: on failure returns false and
/// leaves the failure in address.error.
bool Resolve(FWSocketAddress& address, std::string_view host, std::string_view service, int protocol, int family);

/// Resolve with an empty service, protocol 0 and any family; used for a local bind address.
bool ResolveHost(FWSocketAddress& address, std::string_view host);

/// The numeric host text of a valid address; empty for an invalid one.
std::string NumericText(const FWSocketAddress& address);

/// The connected peer of socket `handle`. Throws FWESocketError for "getpeername".
FWSocketAddress PeerAddress(int handle);
