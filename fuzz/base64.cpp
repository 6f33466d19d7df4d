#include "framework/base/FWMime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static_cast<void>(Base64Decode(bytes));
    // Whatever is encoded decodes back to the same bytes.
    if (!bytes.empty() && Base64Decode(Base64Encode(bytes)) != bytes) std::abort();
    return 0;
}
