#include "app/gui/EncodingChoices.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 20> kCommonEncodings = {
    "utf-8",        "utf-16le",     "utf-16be",    "utf-32le",  "utf-32be", "windows-1252", "iso-8859-1",
    "iso-8859-15",  "windows-1250", "windows-1251", "iso-8859-2", "shift_jis", "euc-jp",     "gb18030",
    "big5",         "euc-kr",       "koi8-r",       "macintosh",  "ibm850",   "ibm437"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::vector<std::string> MakeChoices() {
    std::vector<std::string> names(kCommonEncodings.begin(), kCommonEncodings.end());
    std::set<std::string> seen(names.begin(), names.end());
    std::vector<std::string> others;
    const std::int32_t count = ucnv_countAvailable();
    for (std::int32_t index = 0; index < count; ++index) {
        const char* name = ucnv_getAvailableName(index);
        if (name == nullptr) continue;
        UErrorCode status = U_ZERO_ERROR;
        const char* iana = ucnv_getStandardName(name, "IANA", &status);
        const std::string shown = U_SUCCESS(status) && iana != nullptr ? iana : name;
        if (seen.insert(Lower(shown)).second) others.push_back(shown);
    }
    std::sort(others.begin(), others.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    names.insert(names.end(), others.begin(), others.end());
    return names;
}

}  // namespace

const std::vector<std::string>& EncodingChoices() {
    static const std::vector<std::string> choices = MakeChoices();
    return choices;
}
