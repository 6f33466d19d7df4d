#include "engine/RowsText.h"

#include "engine/ValidatorAddressList.h"

#include <optional>
#include <string_view>

namespace {

void AppendCell(std::string_view cell, std::string& out) {
    for (const char byte : cell) out.push_back(byte == '\t' || byte == '\r' || byte == '\n' ? ' ' : byte);
}

}  // namespace

std::string RowsAsTabText(const ValidatorAddressList& list, const std::vector<std::size_t>& rows) {
    std::string out;
    const auto appendLine = [&out](const auto& cellOf) {
        for (std::size_t column = 0; column < ValidatorAddressList::kColumnCount; ++column) {
            if (column > 0) out.push_back('\t');
            AppendCell(cellOf(column), out);
        }
        out.push_back('\n');
    };
    appendLine([](std::size_t column) { return ValidatorAddressList::GetColumnTitle(static_cast<std::int64_t>(column)); });
    const std::vector<ValidatorAddress>& addresses = list.GetAddresses();
    for (const std::size_t row : rows) {
        const std::optional<std::size_t> record = list.GetRecordIndex(row);
        if (!record) continue;
        appendLine([&](std::size_t column) { return ValidatorAddressList::CellView(addresses[*record], column); });
    }
    return out;
}
