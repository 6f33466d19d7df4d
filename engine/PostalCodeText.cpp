#include "engine/PostalCodeText.h"

#include <algorithm>

namespace {

constexpr std::size_t kZipLength = 5;
constexpr std::size_t kZipPlusFourLength = 9;

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

}  // namespace

std::string_view PostalCodeWithoutLeadingZeros(std::string_view code) {
    const std::size_t first = code.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : code.substr(first);
}

bool ExtendsZipCode(std::string_view longer, std::string_view shorter) {
    return shorter.size() == kZipLength && longer.size() == kZipPlusFourLength && AllDigits(longer) &&
           longer.starts_with(shorter);
}

std::string_view PostalCodeForBlocks(std::string_view code) {
    if (code.size() == kZipPlusFourLength && AllDigits(code)) code = code.substr(0, kZipLength);
    return PostalCodeWithoutLeadingZeros(code);
}
