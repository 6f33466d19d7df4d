/*
 * Decompresses a zlib or gzip buffer with zlib's inflate, holding the stream in a small owner so
 * every return path ends it. Input is handed over in slices of at most UINT_MAX bytes, and output
 * is drained through a 100000-byte chunk into the caller's string, which is cut off at the limit.
 */
#include "framework/base/FWInflate.h"

#include <zlib.h>

#include <algorithm>
#include <vector>
#include <climits>

namespace {

constexpr std::size_t kChunkBytes = 100000;
constexpr int kZlibWindowBits = MAX_WBITS;
// Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of a zlib one.
constexpr int kGzipWindowBits = MAX_WBITS + 16;

// Owns an inflate stream for the duration of one call.
class InflateStream {
public:
    // When inflateInit2 fails, ready stays false, so the destructor skips inflateEnd.
    explicit InflateStream(bool gzip) { ready = inflateInit2(&stream, gzip ? kGzipWindowBits : kZlibWindowBits) == Z_OK; }
    ~InflateStream() {
        if (ready) inflateEnd(&stream);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    bool Ready() const { return ready; }
    z_stream& Get() { return stream; }

private:
    z_stream stream{};
    bool ready = false;
};

}  // namespace

FWInflateResult Inflate(std::string_view data, bool gzip, std::size_t outputLimit, std::string& output) {
    output.clear();
    InflateStream inflater(gzip);
    if (!inflater.Ready()) return FWInflateResult::kBadData;
    z_stream& stream = inflater.Get();
    std::vector<unsigned char> chunk(kChunkBytes);
    std::size_t consumed = 0;
    while (true) {
        // zlib counts input in 32-bit units; larger input is fed in slices.
        if (stream.avail_in == 0 && consumed < data.size()) {
            const std::size_t slice = std::min<std::size_t>(data.size() - consumed, UINT_MAX);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // output.size() never passes outputLimit, so this subtraction cannot wrap; with a limit of
        // 0, any produced byte ends the call here with empty output.
        if (produced > outputLimit - output.size()) {
            output.append(reinterpret_cast<const char*>(chunk.data()), outputLimit - output.size());
            return FWInflateResult::kLimitExceeded;
        }
        output.append(reinterpret_cast<const char*>(chunk.data()), produced);
        if (status == Z_STREAM_END) return FWInflateResult::kComplete;
        // Z_BUF_ERROR by itself only means no progress was possible; once all input has been
        // handed over, it means the stream was cut short, so empty data also gives kBadData.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == data.size()) return FWInflateResult::kBadData;
        if (status != Z_OK && status != Z_BUF_ERROR) return FWInflateResult::kBadData;
    }
}
