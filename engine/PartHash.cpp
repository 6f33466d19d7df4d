#include "engine/PartHash.h"

#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

template <typename Word>
std::uint64_t Load(const char* bytes) {
    Word word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> 29);
}

}  // namespace

std::uint32_t PartHash(std::string_view text) {
    const std::size_t size = text.size();
    if (size == 0) return 0;
    // Whole words of eight bytes, the last one overlapping the one before; a shorter text in
    // two overlapping halves or three of its bytes. The length goes in first, so texts that
    // share their bytes this way still differ. Parts are short: a multiplication for every
    // byte would make each wait for the one before.
    const char* const bytes = text.data();
    std::uint64_t hash = size * kMultiplier;
    if (size >= 8) {
        for (std::size_t position = 0; position + 8 < size; position += 8) hash = Mix(hash, Load<std::uint64_t>(bytes + position));
        hash = Mix(hash, Load<std::uint64_t>(bytes + size - 8));
    } else if (size >= 4) {
        hash = Mix(hash, Load<std::uint32_t>(bytes) | (Load<std::uint32_t>(bytes + size - 4) << 32));
    } else {
        const auto byte = [bytes](std::size_t index) { return std::uint64_t{static_cast<unsigned char>(bytes[index])}; };
        hash = Mix(hash, byte(0) | (byte(size / 2) << 8) | (byte(size - 1) << 16));
    }
    hash *= 0xBF58476D1CE4E5B9ULL;
    const auto folded = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    return folded == 0 ? 1 : folded;
}
