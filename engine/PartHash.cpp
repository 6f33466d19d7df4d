#include "engine/PartHash.h"

#include <cstring>

std::uint32_t PartHash(std::string_view text) {
    if (text.empty()) return 0;
    // Eight bytes at a time, each word mixed in by a multiplication: the parts are short, and
    // a byte at a time would make each byte wait for the multiplication before it.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = text.size() * kMultiplier;
    std::size_t position = 0;
    for (; position + sizeof(std::uint64_t) <= text.size(); position += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + position, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (position < text.size()) {
        std::uint64_t word = 0;
        for (std::size_t index = position; index < text.size(); ++index)
            word |= std::uint64_t{static_cast<unsigned char>(text[index])} << (8 * (index - position));
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    hash *= 0xBF58476D1CE4E5B9ULL;
    const auto folded = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    return folded == 0 ? 1 : folded;
}
