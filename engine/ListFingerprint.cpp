#include "engine/ListFingerprint.h"

#include "engine/ParallelWork.h"
#include "framework/os/FWFile.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

namespace {

std::uint32_t Extend(std::uint32_t crc, std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

constexpr std::uint32_t kChunkSize = 1U << 20;

}  // namespace

ListFingerprint ListFingerprint::Of(std::string_view bytes, unsigned threads) {
    // Each part of the bytes gets its own CRC on its own thread; zlib joins them into the
    // CRC of the whole.
    constexpr std::size_t kSmallestPart = std::size_t{4} << 20;
    const auto parts = static_cast<unsigned>(std::clamp<std::size_t>(bytes.size() / kSmallestPart, 1, std::max(threads, 1U)));
    std::vector<std::uint32_t> crcs(parts);
    const std::size_t partSize = bytes.size() / parts;
    const auto part = [&](unsigned index) {
        return bytes.substr(index * partSize, index + 1 == parts ? std::string_view::npos : partSize);
    };
    RunInParallel(parts, [&](unsigned index) { crcs[index] = Extend(0, part(index)); });
    std::uint32_t crc = crcs[0];
    for (unsigned index = 1; index < parts; ++index)
        crc = static_cast<std::uint32_t>(crc32_combine(crc, crcs[index], static_cast<z_off_t>(part(index).size())));
    return {bytes.size(), crc};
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
