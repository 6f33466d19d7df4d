#include "framework/base/FWStringConverter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::string_view, 6> kOrders = {"", "mdy", "dmy", "ymd", "YMD", "xdq"};
    if (size == 0) return 0;
    const std::string_view order = kOrders[data[0] % kOrders.size()];
    const bool utc = (data[0] & 0x80) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const FWStringConverter& converter = FWPortableConverter();
    const std::int64_t time = converter.ParseTime(text, order, utc);
    static_cast<void>(converter.FormatTime(time, "%c %O", utc));
    static_cast<void>(converter.DateOrderOf(text));
    return 0;
}
