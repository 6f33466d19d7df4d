#include "framework/base/FWURL.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FWURL url(text);
    const std::string composed = url.Text();
    url.SetAuthority(url.UserInfoText() + "@" + url.AuthorityText());
    FWURL again(composed);
    static_cast<void>(again.Text());
    return 0;
}
