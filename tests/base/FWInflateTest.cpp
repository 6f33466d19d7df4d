#include "framework/base/FWInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

// `text` compressed as a zlib stream, or a gzip stream when `gzip` is set.
std::string Deflate(const std::string& text, bool gzip) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? MAX_WBITS + 16 : MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    std::string compressed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return compressed;
}

std::string Sample(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i) + "\n";
    text.resize(size);
    return text;
}

}  // namespace

TEST(Inflate, ZlibAndGzipAcrossChunks) {
    for (const bool gzip : {false, true}) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{11}, std::size_t{100000}, std::size_t{350001}}) {
            SCOPED_TRACE(std::string(gzip ? "gzip " : "zlib ") + std::to_string(size));
            const std::string text = Sample(size);
            std::string output = "stale";
            EXPECT_EQ(Inflate(Deflate(text, gzip), gzip, 1 << 20, output), FWInflateResult::kComplete);
            EXPECT_EQ(output, text);
        }
    }
}

TEST(Inflate, StopsAtTheOutputLimit) {
    const std::string text(1000000, 'a');  // deflates to about a kilobyte
    const std::string compressed = Deflate(text, true);
    std::string output;
    EXPECT_EQ(Inflate(compressed, true, 250000, output), FWInflateResult::kLimitExceeded);
    EXPECT_EQ(output, text.substr(0, 250000));
    EXPECT_EQ(Inflate(compressed, true, 999999, output), FWInflateResult::kLimitExceeded);
    EXPECT_EQ(output.size(), 999999u);
    EXPECT_EQ(Inflate(compressed, true, 1000000, output), FWInflateResult::kComplete);
    EXPECT_EQ(output, text);
    EXPECT_EQ(Inflate(compressed, true, 0, output), FWInflateResult::kLimitExceeded);
    EXPECT_EQ(output, "");
}

TEST(Inflate, CorruptAndTruncatedStreamsKeepWhatWasProduced) {
    const std::string text = Sample(300000);
    const std::string zlib = Deflate(text, false);
    std::string output;

    // Truncated: the data inflated so far is kept.
    EXPECT_EQ(Inflate(zlib.substr(0, zlib.size() / 2), false, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_GT(output.size(), 0u);
    EXPECT_EQ(output, text.substr(0, output.size()));

    // A damaged checksum: all the data, but the stream failed.
    std::string damaged = zlib;
    damaged.back() = static_cast<char>(damaged.back() ^ 0x55);
    EXPECT_EQ(Inflate(damaged, false, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_EQ(output, text);

    // The wrong format, garbage and nothing at all.
    EXPECT_EQ(Inflate(zlib, true, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_EQ(output, "");
    EXPECT_EQ(Inflate(Deflate(text, true), false, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_EQ(Inflate("not compressed at all", false, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_EQ(Inflate("", true, 1 << 20, output), FWInflateResult::kBadData);
    EXPECT_EQ(output, "");
}
