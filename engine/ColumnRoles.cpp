#include "engine/ColumnRoles.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, 9> kAddress1Keywords = {
    "address", "addressline", "address1", "addressline1", "street", "street1", "streetline1", "streetaddress",
    "streetaddress1"};
constexpr std::array<std::string_view, 5> kAddress2Keywords = {"address2", "addressline2", "street2", "streetline2",
                                                               "streetaddress2"};
constexpr std::array<std::string_view, 8> kPostalCodeKeywords = {
    "zip", "zipcode", "postalcode", "postcode", "zip/postalcode", "postalcode/zip", "zip/postcode", "postcode/zip"};
constexpr std::array<std::string_view, 2> kCityKeywords = {"city", "town"};
constexpr std::array<std::string_view, 5> kStateKeywords = {"st", "state", "province", "state/province",
                                                            "province/state"};
constexpr std::array<std::string_view, 4> kCountryKeywords = {"country", "countrycode", "countryname", "iso2"};
constexpr std::array<std::string_view, 1> kLocaleKeywords = {"locale"};

template <typename Field>
std::optional<std::size_t> FindRole(std::string_view wanted, Field field) {
    const auto found = std::find_if(kColumnRoles.begin(), kColumnRoles.end(),
                                    [&](const ColumnRoleEntry& role) { return role.*field == wanted; });
    if (wanted.empty() || found == kColumnRoles.end()) return std::nullopt;
    return static_cast<std::size_t>(found - kColumnRoles.begin());
}

}  // namespace

const std::array<ColumnRoleEntry, kAllRoleCount> kColumnRoles = {{
    {"address1", "Address1Column", kAddress1Keywords},
    {"address2", "Address2Column", kAddress2Keywords},
    {"postalcode", "PostalCodeColumn", kPostalCodeKeywords},
    {"city", "CityColumn", kCityKeywords},
    {"state", "StateColumn", kStateKeywords},
    {"country", "CountryCodeColumn", kCountryKeywords},
    {"locale", "LocaleColumn", kLocaleKeywords},
    // The validation service knows none of the parts below: the parse joins the house number
    // and its suffix to the street line, and the floor and the unit to the second line.
    {"housenumber", "HouseNumberColumn", {}},
    {"housenumbersuffix", "HouseNumberSuffixColumn", {}},
    {"floor", "FloorColumn", {}},
    {"unit", "UnitColumn", {}},
}};

std::optional<std::size_t> RoleOfUserName(std::string_view name) { return FindRole(name, &ColumnRoleEntry::userName); }

std::optional<std::size_t> RoleOfSettingKey(std::string_view key) { return FindRole(key, &ColumnRoleEntry::settingKey); }
