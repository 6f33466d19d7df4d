#include "engine/ContentDigest.h"

#include "framework/base/FWException.h"

#include <openssl/evp.h>

#include <memory>

namespace {

/// The SHA-1 implementation, fetched once: fetching it by name on every call would cost
/// more than the digest of a short address.
const EVP_MD* Sha1() {
    static const EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

}  // namespace

ValidatorHashKey Sha1Digest(std::string_view bytes) {
    // One context per thread, reused: setting one up and tearing it down costs more than the
    // digest of a short address.
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    ValidatorHashKey digest{};
    unsigned int size = 0;
    FW_CHECK(Sha1() != nullptr && context != nullptr && EVP_DigestInit_ex2(context.get(), Sha1(), nullptr) == 1 &&
             EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
             EVP_DigestFinal_ex(context.get(), digest.data(), &size) == 1 && size == digest.size());
    return digest;
}
