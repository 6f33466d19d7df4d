#include "engine/ListFingerprint.h"

#include "framework/os/FWFile.h"

#include <algorithm>
#include <zlib.h>

namespace {

std::uint32_t Extend(std::uint32_t crc, std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

constexpr std::uint32_t kChunkSize = 1U << 20;

}  // namespace

ListFingerprint ListFingerprint::Of(std::string_view bytes) {
    return {bytes.size(), Extend(0, bytes)};
}

bool ListFingerprint::OfFile(const std::string& path, ListFingerprint& fingerprint) {
    FWFile file(path, FWFile::kModeRead, false);
    fingerprint = {};
    std::string chunk;
    chunk.reserve(kChunkSize);
    while (true) {
        chunk.clear();
        if (!file.Read(chunk, kChunkSize, FWStream::kCurrentPosition)) return false;
        fingerprint.size += chunk.size();
        fingerprint.crc = Extend(fingerprint.crc, chunk);
        if (chunk.size() < kChunkSize) return true;
    }
}
