#include "engine/RowSort.h"

#include "engine/ValidatorAddressList.h"
#include "framework/base/FWAscii.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <compare>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <string_view>

namespace {

unsigned char Folded(char byte) { return static_cast<unsigned char>(AsciiLower(byte)); }

/// The first bytes of a text, ASCII letters lower-cased, as numbers that order as the bytes do
/// (shorter texts padded with zeros). Most address texts fit whole, so most comparisons read
/// nothing but the keys, which lie next to each other in memory.
constexpr std::size_t kWords = 3;
constexpr std::size_t kInlineBytes = kWords * 8;

/// <0, 0 or >0 as `left` sorts before, with or after `right`, by their folded bytes.
std::weak_ordering CompareFolded(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t index = 0; index < common; ++index) {
        const unsigned char a = Folded(left[index]);
        const unsigned char b = Folded(right[index]);
        if (a != b) return a <=> b;
    }
    return left.size() <=> right.size();
}

struct SortKey {
    std::array<std::uint64_t, kWords> prefix{};
    std::uint32_t row = 0;
};

SortKey KeyOf(std::string_view text, std::uint32_t row) {
    SortKey key;
    key.row = row;
    for (std::size_t index = 0; index < kInlineBytes; ++index) {
        std::uint64_t& word = key.prefix[index / 8];
        word = (word << 8) | (index < text.size() ? Folded(text[index]) : 0U);
    }
    return key;
}

bool AllAscii(const std::vector<std::string_view>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    });
}

/// The rows in the order the user's language gives their texts (ICU's collator of the default
/// locale, letters in either case alike, accents after the base letters: "İstanbul" among the
/// I, "São Paulo" among the S), rows with equal texts in their order; none when ICU has no
/// collator, and the caller orders by bytes.
std::optional<std::vector<std::uint32_t>> CollatedRows(const std::vector<std::string_view>& texts, bool descending) {
    // The C locale (ICU's en_US_POSIX) orders every capital before every small letter; a user
    // who chose no language gets the common order of all languages instead.
    const icu::Locale& language = icu::Locale::getDefault();
    const bool chosen = std::strcmp(language.getVariant(), "POSIX") != 0;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(chosen ? language : icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !collator) return std::nullopt;
    collator->setStrength(icu::Collator::SECONDARY);
    // Every text's sort key, one after another in one buffer: the sort compares bytes only.
    std::string keys;
    std::vector<std::pair<std::size_t, std::size_t>> ranges(texts.size());
    std::vector<std::uint8_t> key(64);
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const icu::UnicodeString text =
            icu::UnicodeString::fromUTF8(icu::StringPiece(texts[row].data(), static_cast<std::int32_t>(texts[row].size())));
        auto length = static_cast<std::size_t>(collator->getSortKey(text, key.data(), static_cast<std::int32_t>(key.size())));
        if (length > key.size()) {
            key.resize(length);
            length = static_cast<std::size_t>(collator->getSortKey(text, key.data(), static_cast<std::int32_t>(key.size())));
        }
        ranges[row] = {keys.size(), length};
        keys.append(reinterpret_cast<const char*>(key.data()), length);
    }
    std::vector<std::uint32_t> rows(texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) rows[row] = static_cast<std::uint32_t>(row);
    const auto keyOf = [&](std::uint32_t row) { return std::string_view(keys).substr(ranges[row].first, ranges[row].second); };
    std::sort(rows.begin(), rows.end(), [&](std::uint32_t left, std::uint32_t right) {
        const int order = keyOf(left).compare(keyOf(right));
        if (order == 0) return left < right;
        return descending ? order > 0 : order < 0;
    });
    return rows;
}

}  // namespace

std::vector<std::uint32_t> SortedRows(const ValidatorAddressList& list, std::size_t column, bool descending,
                                      const ExtraColumns& extra) {
    const std::size_t count = list.GetRowCount();
    std::vector<std::string_view> texts(count);
    std::vector<SortKey> keys(count);
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    // An extra column's texts are made, not read from the list: they are kept here.
    const bool extraColumn = column >= ValidatorAddressList::kColumnCount;
    std::vector<std::string> extraTexts(extraColumn ? count : 0);
    for (std::size_t row = 0; row < count; ++row) {
        const std::optional<std::size_t> record = list.GetRecordIndex(row);
        if (record && !extraColumn) texts[row] = ValidatorAddressList::CellView(addresses[*record], column);
        if (record && extraColumn && column - ValidatorAddressList::kColumnCount < extra.Count())
            texts[row] = extraTexts[row] = extra.cellOf(*record, column - ValidatorAddressList::kColumnCount);
        keys[row] = KeyOf(texts[row], static_cast<std::uint32_t>(row));
    }
    if (!AllAscii(texts))
        if (std::optional<std::vector<std::uint32_t>> collated = CollatedRows(texts, descending)) return std::move(*collated);
    // The row decides between equal texts, so an unstable sort gives the stable order.
    const auto before = [&texts, descending](const SortKey& left, const SortKey& right) {
        std::weak_ordering order = left.prefix <=> right.prefix;
        if (order == 0) {
            const std::string_view a = texts[left.row];
            const std::string_view b = texts[right.row];
            order = CompareFolded(a.substr(std::min(a.size(), kInlineBytes)), b.substr(std::min(b.size(), kInlineBytes)));
        }
        if (order == 0) return left.row < right.row;
        return descending ? order > 0 : order < 0;
    };
    std::sort(keys.begin(), keys.end(), before);
    std::vector<std::uint32_t> rows(count);
    std::transform(keys.begin(), keys.end(), rows.begin(), [](const SortKey& key) { return key.row; });
    return rows;
}
