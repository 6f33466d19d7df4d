#include "engine/ContentDigest.h"

#include "framework/base/FWException.h"

#include <openssl/evp.h>

namespace {

/// The SHA-1 implementation, fetched once: fetching it by name on every call would cost
/// more than the digest of a short address.
const EVP_MD* Sha1() {
    static const EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

}  // namespace

ValidatorHashKey Sha1Digest(std::string_view bytes) {
    ValidatorHashKey digest{};
    unsigned int size = 0;
    FW_CHECK(Sha1() != nullptr && EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, Sha1(), nullptr) == 1 &&
             size == digest.size());
    return digest;
}
