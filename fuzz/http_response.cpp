#include "framework/net/FWHTTPMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Parses the input as a response, whole and then line by line as it would arrive, and reads
// every derived value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FWHTTPMessage whole;
    whole.maxLineLength = 4096;
    whole.Parse(text);
    static_cast<void>(whole.StatusCode());
    static_cast<void>(whole.ReasonPhrase());
    static_cast<void>(whole.ContentLength());
    static_cast<void>(whole.HasNoBody());
    static_cast<void>(whole.DecodedBody());

    FWHTTPMessage incremental;
    incremental.maxLineLength = 4096;
    std::size_t position = 0;
    for (std::size_t available = 0; available <= text.size() && !incremental.headerError; available += 7) {
        std::size_t next = position;
        while (!incremental.headerComplete && !incremental.headerError &&
               incremental.ParseLine(text.substr(0, available), position, next, false, false)) {
            if (next <= position || next > available) std::abort();
            position = next;
        }
    }
    if (incremental.headerComplete && !incremental.headerError && whole.headerError) std::abort();
    return 0;
}
