#include "engine/RowSort.h"

#include "engine/ValidatorAddressList.h"
#include "framework/base/FWAscii.h"

#include <algorithm>
#include <string_view>

namespace {

unsigned char Folded(char byte) { return static_cast<unsigned char>(AsciiLower(byte)); }

/// The first eight bytes of `text`, ASCII letters lower-cased, as a number that orders as the
/// bytes do (shorter texts padded with zeros), so most comparisons need no text at all.
std::uint64_t PrefixOf(std::string_view text) {
    std::uint64_t prefix = 0;
    for (std::size_t index = 0; index < 8; ++index)
        prefix = (prefix << 8) | (index < text.size() ? Folded(text[index]) : 0U);
    return prefix;
}

/// <0, 0 or >0 as `left` sorts before, with or after `right`: by folded bytes, then exactly.
int CompareTexts(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < common; ++index) {
        const unsigned char a = Folded(left[index]);
        const unsigned char b = Folded(right[index]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

struct SortKey {
    std::uint64_t prefix;
    std::uint32_t row;
};

}  // namespace

std::vector<std::uint32_t> SortedRows(const ValidatorAddressList& list, std::size_t column, bool descending) {
    const std::size_t count = list.GetRowCount();
    std::vector<std::string_view> texts(count);
    std::vector<SortKey> keys(count);
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    for (std::size_t row = 0; row < count; ++row) {
        const std::optional<std::size_t> record = list.GetRecordIndex(row);
        if (record) texts[row] = ValidatorAddressList::CellView(addresses[*record], column);
        keys[row] = {PrefixOf(texts[row]), static_cast<std::uint32_t>(row)};
    }
    // The row decides between equal texts, so an unstable sort gives the stable order.
    const auto before = [&texts, descending](const SortKey& left, const SortKey& right) {
        int order = left.prefix == right.prefix ? CompareTexts(texts[left.row], texts[right.row])
                                                : (left.prefix < right.prefix ? -1 : 1);
        if (descending) order = -order;
        return order != 0 ? order < 0 : left.row < right.row;
    };
    std::sort(keys.begin(), keys.end(), before);
    std::vector<std::uint32_t> rows(count);
    std::transform(keys.begin(), keys.end(), rows.begin(), [](const SortKey& key) { return key.row; });
    return rows;
}
