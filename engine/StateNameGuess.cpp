#include "engine/StateNameGuess.h"

#include "engine/ValueShapes.h"
#include "framework/base/FWFieldScanner.h"

#include <map>
#include <string_view>

namespace {

/// True when `pairs` maps every key to one value only; records the pair.
bool Pairs(std::map<std::string_view, std::string_view>& pairs, std::string_view key, std::string_view value) {
    const auto [at, added] = pairs.emplace(key, value);
    return added || at->second == value;
}

}  // namespace

bool NamesTheStatesOf(const SampleRows& rows, std::size_t names, std::size_t codes) {
    const ColumnValueList nameValues = ColumnValues(rows, 0, names);
    const ColumnValueList codeValues = ColumnValues(rows, 0, codes);
    if (Share(nameValues, IsWords) < kTypedShare || DistinctShare(codeValues) >= 1.0) return false;
    std::map<std::string_view, std::string_view> nameOfCode;
    std::map<std::string_view, std::string_view> codeOfName;
    for (const auto& row : rows) {
        if (names >= row.size() || codes >= row.size()) continue;
        const std::string_view name = TrimView(row[names]);
        const std::string_view code = TrimView(row[codes]);
        if (name.empty() || code.empty()) continue;
        if (!Pairs(nameOfCode, code, name) || !Pairs(codeOfName, name, code)) return false;
    }
    return !nameOfCode.empty();
}
