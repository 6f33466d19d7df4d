#include "framework/base/FWEscaping.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool HasControlBytes(std::string_view text, std::string_view allowed) {
    return std::any_of(text.begin(), text.end(), [allowed](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 || byte == 0x7F) && allowed.find(c) == std::string_view::npos;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static_cast<void>(DecodeJSON(text));
    static_cast<void>(DecodeXML(text));
    static_cast<void>(DecodeURI(text));

    // Encoding and decoding again gives back the text wherever the encoding keeps every byte.
    if (DecodeURI(EncodeURI(text, ".-_~")) != text) std::abort();
    if (!HasControlBytes(text, "\t\n\r") && DecodeXML(EncodeXML(text)) != text) std::abort();
    if (!HasControlBytes(text, "\b\t\n\f\r\x7F") && DecodeJSON(EncodeJSON(text)) != text) std::abort();
    return 0;
}
