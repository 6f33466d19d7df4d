/*
 * Encodes and decodes standard Base64 through a 64-character alphabet and a reverse table built at
 * compile time. Decoding reports its few failures by returning MimeError text rather than
 * throwing, so the result's type alone does not tell failure text from decoded bytes.
 */
#include "framework/base/FWMime.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each 7-bit character; characters outside the alphabet ("=" included) read as 0.
constexpr std::array<std::uint8_t, 128> kReverse = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    // Exact output length: every started 3-byte group becomes 4 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    // A tail of one or two bytes is padded with zero bits; for example "M" (0x4D) gives group
    // 0x4D0000, whose top two 6-bit fields, 19 and 16, write "TQ" before the "==".
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    text += '=';
    return text;
}

std::string Base64Decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return MimeError("base-64 decode failed");
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 128) return MimeError("base-64 decode failed");

    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        // Four 6-bit values fill 24 bits, which always yield three bytes, padding included.
        for (std::size_t k = 0; k < 4; ++k) group = group << 6 | kReverse[static_cast<unsigned char>(text[i + k])];
        bytes += static_cast<char>(group >> 16 & 0xFF);
        bytes += static_cast<char>(group >> 8 & 0xFF);
        bytes += static_cast<char>(group & 0xFF);
    }
    // Each trailing '=' stands for one zero byte to drop: "TQ==" decodes to 0x4D 0x00 0x00 and
    // loses two, leaving "M". The length check above guarantees that text[size - 2] exists.
    if (text.back() == '=') {
        bytes.pop_back();
        if (text[text.size() - 2] == '=') bytes.pop_back();
    }
    return bytes;
}

std::string MimeError(std::string_view message) {
    std::string text = "<MIME error: ";
    text += message;
    text += '>';
    return text;
}
