#include "engine/RowSearch.h"

#include "engine/ValidatorAddressList.h"
#include "framework/base/FWAscii.h"
#include "framework/base/FWCaseFolding.h"

#include <algorithm>
#include <string>

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

/// Finds a case-folded text in cells. Most cells are plain ASCII: those are compared with ASCII
/// letters lower-cased in place, and only the others are folded whole.
class FoldedMatcher {
public:
    explicit FoldedMatcher(std::string_view text) : folded(FoldCase(text)), asciiOnly(IsAscii(folded)) {}

    bool Matches(std::string_view cell) const {
        if (IsAscii(cell)) {
            if (!asciiOnly || cell.size() < folded.size()) return false;
            const auto same = [](char a, char b) { return AsciiLower(a) == b; };
            return std::search(cell.begin(), cell.end(), folded.begin(), folded.end(), same) != cell.end();
        }
        return FoldCase(cell).find(folded) != std::string::npos;
    }

private:
    std::string folded;
    bool asciiOnly;
};

}  // namespace

std::optional<FoundCell> FindCell(const ValidatorAddressList& list, const std::vector<std::uint32_t>& order,
                                  std::size_t start, std::string_view text, const ExtraColumns& extra) {
    if (text.empty()) return std::nullopt;
    const std::size_t count = list.GetRowCount();
    if (count == 0) return std::nullopt;
    const FoldedMatcher matcher(text);
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    start = std::min(start, count);
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t position = (start + step) % count;
        const std::size_t row = order.empty() ? position : order[position];
        const std::optional<std::size_t> record = list.GetRecordIndex(row);
        if (!record) continue;
        for (std::size_t column = 0; column < ValidatorAddressList::kColumnCount; ++column) {
            if (matcher.Matches(ValidatorAddressList::CellView(addresses[*record], column)))
                return FoundCell{position, column, start + step >= count};
        }
        for (std::size_t column = 0; column < extra.Count(); ++column) {
            if (matcher.Matches(extra.cellOf(*record, column)))
                return FoundCell{position, ValidatorAddressList::kColumnCount + column, start + step >= count};
        }
    }
    return std::nullopt;
}
