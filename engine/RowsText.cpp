#include "engine/RowsText.h"

#include "engine/ValidatorAddressList.h"

#include <optional>
#include <string_view>

namespace {

void AppendCell(std::string_view cell, std::string& out) {
    for (const char byte : cell) out.push_back(byte == '\t' || byte == '\r' || byte == '\n' ? ' ' : byte);
}

}  // namespace

std::string RowsAsTabText(const ValidatorAddressList& list, const std::vector<std::size_t>& rows, const ExtraColumns& extra) {
    std::string out;
    const std::size_t columns = ValidatorAddressList::kColumnCount + extra.Count();
    const auto appendLine = [&out, columns](const auto& cellOf) {
        for (std::size_t column = 0; column < columns; ++column) {
            if (column > 0) out.push_back('\t');
            AppendCell(cellOf(column), out);
        }
        out.push_back('\n');
    };
    appendLine([&extra](std::size_t column) {
        return column < ValidatorAddressList::kColumnCount
                   ? ValidatorAddressList::GetColumnTitle(static_cast<std::int64_t>(column))
                   : extra.titles[column - ValidatorAddressList::kColumnCount];
    });
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    std::string extraCell;
    for (const std::size_t row : rows) {
        const std::optional<std::size_t> record = list.GetRecordIndex(row);
        if (!record) continue;
        appendLine([&](std::size_t column) -> std::string_view {
            if (column < ValidatorAddressList::kColumnCount) return ValidatorAddressList::CellView(addresses[*record], column);
            extraCell = extra.cellOf(*record, column - ValidatorAddressList::kColumnCount);
            return extraCell;
        });
    }
    return out;
}
