#pragma once

#include <cstdint>
#include <string_view>

/// A 32-bit hash of a part of an address (a folded name, number or code), 0 only for an
/// empty text. Blocks, prefilters and caches of near-duplicate finding key on it.
std::uint32_t PartHash(std::string_view text);
