#include "engine/CountryTable.h"

#include "framework/base/FWAscii.h"
#include "framework/base/FWNumberParsing.h"
#include "framework/base/FWTextDecoding.h"

#include <vector>

namespace corvanel::resources {
extern const std::string_view kCountriesCsv;
}

namespace {

constexpr std::size_t kFieldCount = 4;

}  // namespace

std::size_t CountryTable::NameHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a over the lower-cased bytes
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool CountryTable::NameEqual::operator()(std::string_view left, std::string_view right) const {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (AsciiLower(left[i]) != AsciiLower(right[i])) return false;
    }
    return true;
}

CountryTable::CountryTable(std::string_view tableBytes) {
    const std::string text = NormalizeLineBreaks(DecodeText(tableBytes));
    std::vector<std::string> fields;
    for (const std::string& line : SplitText(text, "\n")) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        SplitFields(line, ',', fields);
        if (fields.size() != kFieldCount) continue;
        const std::string& iso2 = fields[0];
        const std::string& iso3 = fields[1];
        const std::uint64_t number = ParseUnsignedLong(fields[2]);
        const std::string& name = fields[3];
        // The header, rows without codes and rows without a number all fail here.
        if (iso2.size() != 2 || iso3.size() != 3 || number < 1 || number >= kNumberLimit || name.empty()) {
            continue;
        }
        byAlpha3.insert_or_assign(iso3, iso2);
        alpha2Codes.insert(iso2);
        byNumber[number] = iso2;
        byName.insert_or_assign(name, iso2);
        ++rowCount;
    }
}

const CountryTable& CountryTable::Load() {
    static const CountryTable table(corvanel::resources::kCountriesCsv);
    return table;
}

std::string CountryTable::Normalize(std::string_view text) const {
    if (text.size() == 2) {
        std::string code = ToUpper(text);
        return code == "UK" ? "GB" : code;
    }
    if (text.size() == 3) {
        const std::uint64_t number = ParseUnsignedLong(text);
        if (number != 0) return number < kNumberLimit ? byNumber[number] : std::string();
        const auto found = byAlpha3.find(ToUpper(text));
        return found != byAlpha3.end() ? found->second : std::string();
    }
    const auto found = byName.find(text);
    return found != byName.end() ? found->second : std::string();
}

std::string NormalizeCountry(std::string_view text) { return CountryTable::Load().Normalize(text); }
