#include "engine/CountryNames.h"

#include "engine/AddressText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// The languages whose country names lists write: those of the European and North American
// lists the program meets most, and the scripts of the larger others.
constexpr std::array<const char*, 30> kLanguages = {
    "en", "de", "fr", "es", "it", "nl", "pt", "da", "sv", "nb", "nn", "fi", "is", "pl", "cs",
    "sk", "sl", "hr", "hu", "ro", "et", "lv", "lt", "el", "tr", "ru", "uk", "ja", "zh", "ko"};

// The distinguishing signs of vehicles in international traffic that differ from the country's
// ISO code (the UN's list under the 1949 and 1968 road traffic conventions), which lists in
// Europe write as the country ("D", "A", "CH"): the European ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kVehicleSigns = {{
    {"a", "at"}, {"b", "be"}, {"d", "de"}, {"e", "es"}, {"f", "fr"}, {"h", "hu"}, {"i", "it"}, {"l", "lu"}, {"m", "mt"},
    {"n", "no"}, {"p", "pt"}, {"s", "se"}, {"est", "ee"}, {"fin", "fi"}, {"irl", "ie"}, {"slo", "si"}, {"v", "va"},
}};

std::string FoldedName(const icu::UnicodeString& name) {
    std::string text;
    name.toUTF8String(text);
    std::string folded = FoldAddressText(text);
    std::erase_if(folded, [](char byte) { return byte == ' ' || byte == '-' || byte == '/'; });
    return folded;
}

/// Every language's name of every country and the vehicle signs; a name that two countries
/// share is kept with an empty code, so that it gives none.
std::unordered_map<std::string, std::string> BuildNames() {
    std::unordered_map<std::string, std::string> names;
    for (const auto& [sign, code] : kVehicleSigns) names.emplace(sign, code);
    for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code) {
        std::string lower(*code);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char byte) {
            return static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        });
        const icu::Locale country("", *code);
        for (const char* language : kLanguages) {
            icu::UnicodeString display;
            country.getDisplayCountry(icu::Locale(language), display);
            const std::string folded = FoldedName(display);
            // ICU gives the code itself for a country it has no name of.
            if (folded.empty() || folded == lower) continue;
            const auto [entry, added] = names.emplace(folded, lower);
            if (!added && entry->second != lower) entry->second.clear();
        }
    }
    return names;
}

}  // namespace

std::string_view CountryCodeOfName(std::string_view folded) {
    static const std::unordered_map<std::string, std::string> names = BuildNames();
    const auto found = names.find(std::string(folded));
    return found == names.end() ? std::string_view() : std::string_view(found->second);
}
