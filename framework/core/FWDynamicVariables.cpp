/*
 * Stores and looks up named text values in the map; its std::less<> comparator lets find take a
 * string_view directly, so a std::string is built only on insertion.
 */
#include "framework/core/FWDynamicVariables.h"

std::pair<bool, std::string> FWDynamicVariables::Get(std::string_view name) const {
    const auto found = variables.find(name);
    if (found == variables.end()) return {false, std::string()};
    return {true, found->second};
}

void FWDynamicVariables::Set(std::string_view name, std::string value) {
    const auto found = variables.find(name);
    if (found != variables.end()) {
        found->second = std::move(value);
    } else {
        variables.emplace(std::string(name), std::move(value));
    }
}
