#include "engine/HouseNumberOrder.h"

#include <cctype>

#include "framework/base/FWTextDecoding.h"

namespace corvanel::resources {
extern const std::string_view kHouseNumberOrderCsv;
}

namespace {

std::optional<HouseNumberPlace> PlaceNamed(std::string_view name) {
    if (name == "before") return HouseNumberPlace::BeforeStreet;
    if (name == "after") return HouseNumberPlace::AfterStreet;
    return std::nullopt;
}

}  // namespace

HouseNumberOrder::HouseNumberOrder(std::string_view table) {
    for (const std::string& line : SplitText(NormalizeLineBreaks(table), "\n")) {
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitText(line, ",");
        if (fields.size() != 3) continue;
        const std::optional<HouseNumberPlace> place = PlaceNamed(Trim(fields[2]));
        if (!place) continue;
        const std::string key = Trim(fields[1]);
        if (fields[0] == "country") byCountry[ToUpper(key)] = *place;
        if (fields[0] == "language") byLanguage[ToLower(key)] = *place;
    }
}

const HouseNumberOrder& HouseNumberOrder::Load() {
    static const HouseNumberOrder order(corvanel::resources::kHouseNumberOrderCsv);
    return order;
}

HouseNumberPlace HouseNumberOrder::For(std::string_view countryCode, std::string_view language) const {
    if (const auto found = byCountry.find(std::string(countryCode)); found != byCountry.end()) return found->second;
    if (const auto found = byLanguage.find(ToLower(language)); found != byLanguage.end()) return found->second;
    return HouseNumberPlace::BeforeStreet;
}

std::string JoinHouseNumber(std::string_view street, std::string_view number, HouseNumberPlace place) {
    if (number.empty()) return std::string(street);
    if (street.empty()) return std::string(number);
    const std::string_view first = place == HouseNumberPlace::BeforeStreet ? number : street;
    const std::string_view second = place == HouseNumberPlace::BeforeStreet ? street : number;
    std::string line;
    line.reserve(first.size() + second.size() + 1);
    return line.append(first).append(" ").append(second);
}

std::string JoinNumberSuffix(std::string_view number, std::string_view suffix) {
    std::string joined(number);
    if (suffix.empty()) return joined;
    const bool letter = suffix.size() == 1 && std::isalpha(static_cast<unsigned char>(suffix.front())) != 0;
    if (!joined.empty() && !letter) joined += ' ';
    return joined.append(suffix);
}

std::string AddNumberSuffix(std::string_view streetLine, std::string_view suffix) {
    std::size_t numberEnd = 0;
    while (numberEnd < streetLine.size() && std::isdigit(static_cast<unsigned char>(streetLine[numberEnd])) != 0) ++numberEnd;
    if (numberEnd > 0 && numberEnd < streetLine.size() && streetLine[numberEnd] == ' ')
        return JoinNumberSuffix(streetLine.substr(0, numberEnd), suffix).append(streetLine.substr(numberEnd));
    return JoinNumberSuffix(streetLine, suffix);
}

std::string JoinBuildingParts(std::string_view secondLine, std::string_view floor, std::string_view unit) {
    std::string building(floor);
    if (!building.empty() && !unit.empty()) building += ' ';
    building.append(unit);
    std::string line(secondLine);
    if (!line.empty() && !building.empty()) line += ", ";
    return line.append(building);
}
