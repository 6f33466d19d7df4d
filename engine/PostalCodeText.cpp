#include "engine/PostalCodeText.h"

#include <algorithm>

namespace {

constexpr std::size_t kZipLength = 5;
constexpr std::size_t kZipPlusFourLength = 9;

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

/// One changed character, or two neighbours swapped, between texts of the same length.
bool OneTypingErrorApart(std::string_view a, std::string_view b) {
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) ++first;
    if (first == a.size()) return true;
    const bool swapped = first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first];
    return a.substr(first + (swapped ? 2 : 1)) == b.substr(first + (swapped ? 2 : 1));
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

PostalRelation ComparePostalCodes(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return PostalRelation::Missing;
    if (a == b) return PostalRelation::Same;
    if (PostalCodeWithoutLeadingZeros(a) == PostalCodeWithoutLeadingZeros(b)) return PostalRelation::LeadingZero;
    if (ExtendsZipCode(a, b) || ExtendsZipCode(b, a)) return PostalRelation::Extension;
    if (a.size() == b.size() && OneTypingErrorApart(a, b)) return PostalRelation::Mistyped;
    return PostalRelation::Different;
}
