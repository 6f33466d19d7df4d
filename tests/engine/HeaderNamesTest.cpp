/*
 * Checks the header-name table that column detection uses: HeaderNames::Load gives the built-in
 * table, and a HeaderNames built from text gives a table of its own. FindMatch returns a Match
 * with the role, the language of the matched name, whether the role is only a fallback, and the
 * address group a qualifier names. Find returns just the role, and ExpectMatches requires the two
 * to agree. Further tests cover GivesWay between state-like columns, IsNamingWord, names cut to
 * ten bytes, and cells that must name nothing or only kOther.
 */
#include "engine/HeaderNames.h"
#include "engine/JobControl.h"
#include "tests/engine/RoleIndices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace corvanel::test::roles;

// One expected lookup: the raw header cell, the role it must map to, and the language code of the
// name it matches.
struct NameCase {
    std::string cell;
    std::size_t role;
    std::string language;
};

// An ASSERT on a missing match ends the whole test at the first unknown cell, so later cells in
// the list go unchecked until that one is found.
void ExpectMatches(const std::vector<NameCase>& cases) {
    // Fetched once and used for every cell.
    const HeaderNames& names = HeaderNames::Load();
    for (const NameCase& c : cases) {
        const std::optional<HeaderNames::Match> match = names.FindMatch(c.cell);
        ASSERT_TRUE(match.has_value()) << c.cell;
        EXPECT_EQ(match->role, c.role) << c.cell;
        EXPECT_EQ(match->language, c.language) << c.cell;
        // Find must give the same role as FindMatch, so a cell can't map one way through the full
        // match and another through the short lookup.
        EXPECT_EQ(names.Find(c.cell), c.role) << c.cell;
    }
}

// Case and spelling variants reach the same role, as STRASSE and Straße both give the street.
// Identifiers such as code_insee are known names but map to kOther, not to an address role.
TEST(HeaderNames, KnowsTheColumnsOfNationalAddressRegisters) {
    ExpectMatches({
        // France, Base Adresse Nationale
        {"numero", kNumber, "fr"}, {"nom_voie", kStreet, "fr"}, {"code_postal", kPostal, "fr"}, {"nom_commune", kCity, "fr"},
        {"code_insee", kOther, "fr"},
        // Germany
        {"Straße", kStreet, "de"}, {"STRASSE", kStreet, "de"}, {"Hausnummer", kNumber, "de"}, {"PLZ", kPostal, "de"},
        {"Ort", kCity, "de"}, {"Gemeinde", kCity, "de"}, {"Bundesland", kState, "de"},
        // Netherlands, BAG
        {"openbareruimte", kStreet, "nl"}, {"huisnummer", kNumber, "nl"}, {"woonplaats", kCity, "nl"},
        {"huisletter", kSuffix, "nl"}, {"huisnummertoevoeging", kUnit, "nl"},
        // Italy
        {"indirizzo", kStreet, "it"}, {"civico", kNumber, "it"}, {"CAP", kPostal, "it"}, {"comune", kCity, "it"},
        {"provincia", kState, "it"},
        // Spain, Portugal, Brazil
        {"Nombre vía", kStreet, "es"}, {"Número", kNumber, "es"}, {"Municipio", kCity, "es"}, {"Morada", kStreet, "pt"},
        {"Localidade", kCity, "pt"}, {"CEP", kPostal, "pt"},
        // Poland
        {"Ulica", kStreet, "pl"}, {"Numer domu", kNumber, "pl"}, {"Kod pocztowy", kPostal, "pl"},
        {"Miejscowość", kCity, "pl"}, {"Województwo", kState, "pl"},
        // Denmark, Sweden, Norway, Finland
        {"vejnavn", kStreet, "da"}, {"husnummer", kNumber, "da"}, {"Postnr.", kPostal, "da"}, {"postnrnavn", kCity, "da"},
        {"Gatuadress", kStreet, "sv"}, {"Postort", kCity, "sv"}, {"adressenavn", kStreet, "no"}, {"poststed", kCity, "no"},
        {"Katuosoite", kStreet, "fi"}, {"Postinumero", kPostal, "fi"}, {"Postitoimipaikka", kCity, "fi"},
        // Japan
        {"都道府県", kState, "ja"}, {"市区町村名", kCity, "ja"}, {"郵便番号", kPostal, "ja"}, {"住所", kStreet, "ja"},
        {"番地", kNumber, "ja"}, {"所在地_連結表記", kStreet, "ja"}, {"方書", kExtra, "ja"}, {"住所2", kExtra, "ja"},
    });
}

// Besides plain names, lookup must see through the addr: prefix, qualifiers such as Billing or
// Home, slash-joined synonyms, naming words before or after the part, and blanks, no-break spaces
// and quotes around the cell.
TEST(HeaderNames, KnowsOpenDataTagsAndContactExportColumns) {
    ExpectMatches({
        // OpenAddresses and OpenStreetMap
        {"NUMBER", kNumber, "en"}, {"STREET", kStreet, "en"}, {"POSTCODE", kPostal, "en"}, {"REGION", kState, "en"},
        {"addr:housenumber", kNumber, "en"}, {"addr:street", kStreet, "en"}, {"addr:postcode", kPostal, "en"},
        {"addr:city", kCity, "en"}, {"addr:country", kCountry, "en"},
        // vCard parts and the qualified columns of contact and order exports
        {"Extended Address", kExtra, "en"}, {"Locality", kCity, "en"}, {"Delivery Address", kStreet, "en"},
        {"invoice_zipcode", kPostal, "en"}, {"Office Town", kCity, "en"}, {"Billing City", kCity, "en"},
        {"mailing_postal_code", kPostal, "en"}, {"Home Address 2", kExtra, "en"}, {"Ship_City", kCity, "en"},
        {"Lieferadresse", kStreet, "de"},
        // abbreviations and synonyms joined by a slash
        {"Zip/Postal", kPostal, "en"}, {"Post code", kPostal, "en"}, {"City/Town", kCity, "en"},
        {"State/Province/Region", kState, "en"}, {"Postal/Zip Code", kPostal, "en"}, {"Nr.", kNumber, "de"},
        {"N°", kNumber, "fr"}, {"Nº", kNumber, "es"},
        {"Suburb/Town", kCity, "en"}, {"Billing Province Code", kState, "en"},
        // naming words before and after the part
        {"City Name", kCity, "en"}, {"Town Name", kCity, "en"}, {"nombre_municipio", kCity, "es"},
        {"nome_comune", kCity, "it"}, {"Stadtname", kCity, "de"},
        {"Postleitzahl (PLZ)", kPostal, "de"}, {"Address 1 - City", kCity, "en"},
        // blanks and quotes around the name
        {"City\u00A0", kCity, "en"}, {" \"City\"", kCity, "en"}, {"\u00A0PLZ", kPostal, "de"},
    });
}

// A qualifier may stand before the name (Billing Street) or after it (Straße geschäftlich), and
// both reach the same role. The two GeoNames admin levels split between kState and kOther.
TEST(HeaderNames, KnowsRegisterShopAndCrmExportColumns) {
    ExpectMatches({
        // France, Base Adresse Locale
        {"voie_nom", kStreet, "fr"}, {"commune_nom", kCity, "fr"}, {"suffixe", kSuffix, "fr"},
        {"commune_deleguee_nom", kOther, "fr"}, {"cle_interop", kOther, "fr"},
        // GeoNames postal codes and cities, Data Packages world cities
        {"place name", kCity, "en"}, {"admin name1", kState, "en"}, {"admin code1", kState, "en"},
        {"admin name2", kOther, "en"}, {"country code", kCountry, "en"}, {"subcountry", kState, "en"},
        {"geonameid", kOther, "en"},
        // Magento and Adobe Commerce, PrestaShop and thirty bees
        {"country_id", kCountry, "en"}, {"region", kState, "en"}, {"_address_street", kStreet, "en"},
        {"_address_postcode", kPostal, "en"}, {"Address (2)", kExtra, "en"}, {"Zip/postal code", kPostal, "en"},
        // Danish address and postal lists
        {"gadenavn", kStreet, "da"}, {"gadeadresse", kStreet, "da"}, {"husnr", kNumber, "da"}, {"postnr", kPostal, "da"},
        {"postnrnavn", kCity, "da"}, {"bynavn", kCity, "da"},
        // Salesforce, HubSpot, Google and Outlook contacts
        {"Billing Street", kStreet, "en"}, {"Billing State/Province", kState, "en"},
        {"Billing Zip/Postal Code", kPostal, "en"}, {"Mailing Country", kCountry, "en"}, {"State/Region", kState, "en"},
        {"Country/Region", kCountry, "en"}, {"Address 1 - Street", kStreet, "en"}, {"Business Street 2", kExtra, "en"},
        {"Home Postal Code", kPostal, "en"}, {"Business Country/Region", kCountry, "en"},
        // Zoho CRM and Shopify customer exports
        {"Billing Code", kPostal, "en"}, {"Shipping Code", kPostal, "en"}, {"Default Address Address1", kStreet, "en"},
        {"Default Address Address2", kExtra, "en"}, {"Default Address Province Code", kState, "en"},
        {"Default Address Zip", kPostal, "en"}, {"Billing Country/Territory", kCountry, "en"},
        // German Outlook contacts: the qualifier after the name
        {"Straße geschäftlich", kStreet, "de"}, {"Postleitzahl privat", kPostal, "de"},
        {"Land/Region geschäftlich", kCountry, "de"},
    });
}

// Markers such as *, (required), - obligatoire or [optional] are set aside before lookup. Numbered
// groups like Address 1 are read as a qualifier, so Address 1 Street 2 is the second street line
// while Address 2 City is still a city.
TEST(HeaderNames, ReadsNamesBehindFormMarkersAddressGroupsAndJoinedQualifiers) {
    ExpectMatches({
        // required-field markers
        {"City*", kCity, "en"}, {"*Zip", kPostal, "en"}, {"Street *", kStreet, "en"}, {"State (required)", kState, "en"},
        {"Country (optional)", kCountry, "en"}, {"PLZ*", kPostal, "de"}, {"City - required", kCity, "en"},
        {"Zip [optional]", kPostal, "en"}, {"PLZ (Pflichtfeld)", kPostal, "de"}, {"Ville - obligatoire", kCity, "fr"},
        {"Billing City (required)", kCity, "en"},
        // numbered and labelled address groups
        {"Address 1 Street", kStreet, "en"}, {"Address 1 Street 2", kExtra, "en"}, {"Address 2 City", kCity, "en"},
        {"Address 1 Zip/Postal code", kPostal, "en"}, {"Addresses 1 Street 2", kExtra, "en"},
        {"Billing Address Street", kStreet, "en"}, {"Shipping Address City", kCity, "en"},
        {"Address 1 Country ISO2 code", kCountry, "en"}, {"country_alpha2", kCountry, "en"},
        // names cut at the dBase limit of shapefile attribute tables
        {"commune_no", kCity, "fr"},
        // a qualifier joined to the name in lower case
        {"companycity", kCity, "en"}, {"companystate", kState, "en"}, {"customerzip", kPostal, "en"},
        {"billingpostcode", kPostal, "en"}, {"companystreet", kStreet, "en"},
    });
    // The marker and qualifier rules must not make a name out of nothing: a bare marker, a group
    // label without a part, or a qualifier alone finds no city.
    const HeaderNames& names = HeaderNames::Load();
    for (const char* cell : {"Address 12", "Address Type", "*", "(required)", "Company"})
        EXPECT_NE(names.Find(cell), std::optional<std::size_t>(kCity)) << cell;
    EXPECT_EQ(names.Find("Address 12"), std::nullopt);
    EXPECT_EQ(names.Find("*"), std::nullopt);
    // The marker word alone is no name.
    EXPECT_EQ(names.Find("required"), std::nullopt);
    // Setting aside the optional marker leaves Amount, which names no role.
    EXPECT_EQ(names.Find("Amount (optional)"), std::nullopt);
    // commune_no is accepted as the first ten bytes of commune_nom, the dBase field-name limit; a
    // nine-byte prefix is no such cut and finds nothing.
    EXPECT_EQ(names.Find("commune_n"), std::nullopt);   // nine bytes: no cut name
    // STREETADDR is ten bytes that could begin names of two different roles, so the cut is
    // ambiguous and finds nothing.
    EXPECT_EQ(names.Find("STREETADDR"), std::nullopt);  // cut from names of two roles
}

// GivesWay(cell, match) tells whether a column named cell yields to a column already matched as
// match: province, region and state-code columns yield both to State and to admin name1.
TEST(HeaderNames, AProvinceRegionOrStateCodeGivesTheStateRoleToAStateName) {
    const HeaderNames& names = HeaderNames::Load();
    const HeaderNames::Match state = *names.FindMatch("State");
    const HeaderNames::Match stateName = *names.FindMatch("admin name1");
    for (const char* cell : {"Province", "Region", "State Code", "Province Code", "admin code1", "admin1 code"}) {
        EXPECT_TRUE(names.GivesWay(cell, state)) << cell;
        EXPECT_TRUE(names.GivesWay(cell, stateName)) << cell;
    }
    // State names themselves and unrelated names don't yield to State.
    for (const char* cell : {"State", "Bundesland", "provincia", "City"}) EXPECT_FALSE(names.GivesWay(cell, state)) << cell;
    // A Region cell does not yield to a Province match: between two fallback names neither
    // displaces the other, and the first one stays.
    EXPECT_FALSE(names.GivesWay("Region", *names.FindMatch("Province"))) << "two fallbacks: the first stays";
}

// Separates no match (nullopt) from kOther: County, Last Name and addr:suburb are known names that
// take no address role, while Amount or Home are not in the table at all.
TEST(HeaderNames, OrdinaryWordsAndNearbyPartsNameNoAddressRole) {
    const HeaderNames& names = HeaderNames::Load();
    // Short names such as St and By match only as the whole cell: ST alone is the state, but Home
    // St, Ship By and By Name find nothing.
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        // a short name matches only a whole cell, never behind a qualifier
        {"Home St", std::nullopt}, {"Ship Via", std::nullopt}, {"Ship By", std::nullopt},
        {"Customer Number", std::nullopt}, {"ST", kState}, {"Land", kCountry}, {"Last Name", kOther},
        {"Company Name", kOther}, {"Vejnavn", kStreet}, {"By Name", std::nullopt},
        // the county is no state; OpenStreetMap's suburb is a district of the city
        {"County", kOther}, {"addr:suburb", kOther},
        // slash-joined names that disagree name nothing
        {"City/State", std::nullopt},
        {"Amount", std::nullopt}, {"", std::nullopt}, {"Home", std::nullopt}, {"\"\"", std::nullopt},
    };
    // Find returns an optional, so each expected nullopt checks that no role at all comes back.
    for (const auto& [cell, role] : cases) EXPECT_EQ(names.Find(cell), role) << cell;
}

TEST(HeaderNames, KnowsAustralianRecordLinkageUnitAndMunicipalityNames) {
    // Snake_case record-linkage names, secondary unit designators and municipality names in
    // several languages. Suburb maps to the city here, and the check below shows it is only a
    // fallback.
    ExpectMatches({
        // Australia Post and snake_case record-linkage columns
        {"suburb", kCity, "en"}, {"street_number", kNumber, "en"}, {"address_1", kStreet, "en"},
        {"address_2", kExtra, "en"}, {"postcode", kPostal, "en"}, {"State/Territory", kState, "en"},
        // USPS secondary unit designators
        {"Apt/Suite", kExtra, "en"}, {"Suite #", kExtra, "en"}, {"Apartment", kExtra, "en"}, {"Address Line 2", kExtra, "en"},
        // municipality registers
        {"Nome_Município", kCity, "pt"}, {"nome do município", kCity, "pt"}, {"nom de la commune", kCity, "fr"},
        {"codigo_ibge", kOther, "pt"}, {"code_insee", kOther, "fr"},
    });
    const HeaderNames& names = HeaderNames::Load();
    // Because Suburb is a fallback, a City column beside it takes the role, as the suburb case of
    // the detection tests expects.
    EXPECT_TRUE(names.FindMatch("Suburb")->fallback) << "a suburb gives way to a city column";
    // IsNamingWord accepts the bare word for a name in several languages, whatever its case, as
    // Nome and nom show.
    for (const char* cell : {"nom", "Nome", "nombre", "navn", "Name"}) EXPECT_TRUE(names.IsNamingWord(cell)) << cell;
}

// group is the qualifier in lower case with its blanks and dashes dropped: Address 1 - Country
// gives address1 and Shipping Address City gives shippingaddress. An unqualified name gives the
// empty group, and letters such as ä in geschäftlich are kept.
TEST(HeaderNames, TellsTheAddressGroupANameStandsIn) {
    const HeaderNames& names = HeaderNames::Load();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Billing Country", "billing"},        {"Billing Zip/Postal Code", "billing"}, {"Address 1 - Country", "address1"},
        {"Address 2 - Street", "address2"},    {"Business Country/Region", "business"}, {"Shipping Address City", "shippingaddress"},
        {"Home Postal Code", "home"},          {"mailing_postal_code", "mailing"},      {"Country", ""},
        {"Primary Street", "primary"},         {"Other City", "other"},                 {"Default Address City", "defaultaddress"},
        {"Ort geschäftlich", "geschäftlich"},
    };
    for (const auto& [cell, group] : cases) {
        const auto match = names.FindMatch(cell);
        // ASSERT so that a cell without a match stops the test before match is dereferenced.
        ASSERT_TRUE(match.has_value()) << cell;
        EXPECT_EQ(match->group, group) << cell;
    }
}

// ZIP+4 names are postal codes but only as a fallback, so a plain Zip column beside one keeps the
// role, while a ZIP+4 column alone is still the postal code.
TEST(HeaderNames, AZipPlusFourColumnGivesWayToAZipColumn) {
    const HeaderNames& names = HeaderNames::Load();
    for (const char* cell : {"zip4", "ZIP+4", "Zip Plus 4"}) {
        const auto match = names.FindMatch(cell);
        ASSERT_TRUE(match.has_value()) << cell;
        EXPECT_EQ(match->role, kPostal) << cell;
        EXPECT_TRUE(match->fallback) << cell;
    }
    // Dereferenced without a check, so Zip Code must be in the table.
    EXPECT_FALSE(names.FindMatch("Zip Code")->fallback);
}

// The text form: lines starting with # are skipped, a row is role,name or role,language,name, a
// fourth field whole limits the name to whole cells, a prefix row adds a qualifier, and a row with
// an unknown role is ignored.
TEST(HeaderNames, ReadsATableOfItsOwnInEitherForm) {
    const HeaderNames own(
        "# mine\n"
        "city,Bourg\n"
        "city,fr,Bourgade\n"
        "state,en,Ct,whole\n"
        "state,de,Bourg\n"
        "nonsense,x\n"
        "prefix,Alt\n");
    // Lookup ignores case, and the first Bourg row, with no language, wins over the later
    // state,de,Bourg row.
    EXPECT_EQ(own.FindMatch("bourg"), (HeaderNames::Match{kCity, "", false, ""}));
    EXPECT_EQ(own.FindMatch("Bourgade"), (HeaderNames::Match{kCity, "fr", false, ""}));
    // The prefix row lets Alt stand before a name, as Billing does in the built-in table.
    EXPECT_EQ(own.Find("Alt Bourg"), kCity);
    EXPECT_EQ(own.Find("Ct"), kState);
    // Ct was marked whole, so the Alt prefix can't stand before it.
    EXPECT_EQ(own.Find("Alt Ct"), std::nullopt);
    // x appears only in the row with the unknown role nonsense, which added nothing.
    EXPECT_EQ(own.Find("x"), std::nullopt);
}

}  // namespace
