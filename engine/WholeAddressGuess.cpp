#include "engine/WholeAddressGuess.h"

#include "engine/ValueShapes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

/// Bytes of letters an address holds at least: two characters beyond ASCII, or six letters.
constexpr std::size_t kFewestLetterBytes = 6;

/// Full-width digits (U+FF10..U+FF19) and the Japanese words for a block and a lot, which
/// number a place where other addresses write a house number.
constexpr std::array<std::string_view, 2> kBlockWords = {"\xE4\xB8\x81\xE7\x9B\xAE", "\xE7\x95\xAA\xE5\x9C\xB0"};

bool HasFullWidthDigit(std::string_view value) {
    for (std::size_t at = 0; at + 2 < value.size(); ++at)
        if (value[at] == '\xEF' && value[at + 1] == '\xBC' && static_cast<unsigned char>(value[at + 2]) >= 0x90U &&
            static_cast<unsigned char>(value[at + 2]) <= 0x99U)
            return true;
    return false;
}

bool IsWholeAddress(std::string_view value) {
    const bool numbered = HasDigit(value) || HasFullWidthDigit(value) ||
                          std::any_of(kBlockWords.begin(), kBlockWords.end(),
                                      [value](std::string_view word) { return value.find(word) != std::string_view::npos; });
    const auto letters = static_cast<std::size_t>(std::count_if(value.begin(), value.end(), [](char byte) {
        return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || static_cast<unsigned char>(byte) >= 0x80U;
    }));
    return numbered && letters >= kFewestLetterBytes && !IsTypedValue(value);
}

}  // namespace

bool IsWholeAddressColumn(const SampleRows& rows, std::string& why) {
    if (std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.size() != 1; })) return false;
    const ColumnValueList values = ColumnValues(rows, 0, 0);
    const double share = Share(values, IsWholeAddress);
    if (values.size() < kFewestJudgedValues || share < kTypedShare) return false;
    why = Percent(share) + " of its values are whole addresses: words with a house or block number";
    return true;
}
