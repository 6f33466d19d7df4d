#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Size and CRC-32 of a file's bytes: tells cheaply whether a file still holds the bytes a
/// list was loaded from, without keeping those bytes.
struct ListFingerprint {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;

    bool operator==(const ListFingerprint&) const = default;

    /// The fingerprint of bytes in memory, worked out on up to `threads` threads.
    static ListFingerprint Of(std::string_view bytes, unsigned threads = 1);
    /// The fingerprint of the file at `path`, read in chunks; false when it cannot be read.
    static bool OfFile(const std::string& path, ListFingerprint& fingerprint);
};
