#include "framework/base/FWInflate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLimit = 64 * 1024;
    if (size == 0) return 0;
    const bool gzip = (data[0] & 1) != 0;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string output;
    const FWInflateResult result = Inflate(stream, gzip, kLimit, output);
    if (output.size() > kLimit) std::abort();
    if (result == FWInflateResult::kLimitExceeded && output.size() != kLimit) std::abort();
    return 0;
}
