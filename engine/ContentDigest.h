#pragma once

#include "engine/ValidatorAddress.h"

#include <string_view>

/// The SHA-1 digest of `bytes` (OpenSSL's one-shot EVP digest). Thread-safe.
ValidatorHashKey Sha1Digest(std::string_view bytes);
