/*
 * Tests the guessing of address roles for the columns of sample rows, and the helpers it relies
 * on. Guessed runs GuessColumnRoles with no role taken and turns the result into a role-to-column
 * map, so each case is compared as one whole guess. An empty expected map means no role may be
 * guessed at all. The other tests check four things: that taken roles and columns are skipped,
 * that ValuesContradictRole rejects a role its values never fit, that PlaceNameColumn picks a
 * naming column as the city only under narrow conditions, and that HoldsTypedValue and the
 * single-value shape tests sort values as expected.
 */
#include "engine/ColumnGuess.h"
#include "engine/HeaderNames.h"
#include "engine/HeaderRowGuess.h"
#include "engine/JobControl.h"
#include "engine/PlaceNameGuess.h"
#include "engine/ValueShapes.h"
#include "tests/engine/RoleIndices.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace corvanel::test::roles;

/// The guessed roles of `rows` with nothing taken, as role -> 0-based column.
std::map<std::size_t, std::int32_t> Guessed(const SampleRows& rows) {
    // Keyed by role, so if GuessColumnRoles returned one role twice, the later column would
    // overwrite the earlier one in the map.
    std::map<std::size_t, std::int32_t> roles;
    // A vector of kAllRoleCount entries, all -1, marks every role as not yet assigned, so the
    // guesser may use any role and any column.
    for (const ColumnRoleGuess& guess : GuessColumnRoles(rows, std::vector<std::int32_t>(kAllRoleCount, -1)))
        roles[guess.role] = guess.column;
    return roles;
}

// One table row of the test below: `what` is printed on failure, `rows` is the headerless sample,
// and `roles` is the complete expected role-to-column map.
struct GuessCase {
    std::string what;
    SampleRows rows;
    std::map<std::size_t, std::int32_t> roles;
};

// Each case names every role it expects, and nothing more. Because whole maps are compared, a role
// guessed for a name, phone, date or record-number column fails the case just as a missed role
// does. For example, the first case expects nothing for the name column 0.
TEST(ColumnGuess, GuessesTheAddressPartsOfListsWithoutAHeader) {
    const std::vector<GuessCase> cases = {
        {"US list: a column of one repeated country code is the country, not the state",
         {{"Ann Lee", "12 Oak St", "Austin", "TX", "73301", "US"},
          {"Bo Diaz", "9 Elm Ave", "Boston", "MA", "02108", "US"},
          {"Cy Moon", "400 Pine Rd", "Denver", "CO", "80202", "US"}},
         {{kStreet, 1}, {kCity, 2}, {kState, 3}, {kPostal, 4}, {kCountry, 5}}},
        {"European list: ISO country codes, the town right of the postal code",
         {{"Hauptstraße 5", "10115", "Berlin", "DE"},
          {"12 rue de la Paix", "75002", "Paris", "FR"},
          {"Kerkstraat 8", "1017 GC", "Amsterdam", "NL"},
          {"Via Roma 10", "00184", "Roma", "IT"}},
         {{kStreet, 0}, {kPostal, 1}, {kCity, 2}, {kCountry, 3}}},
        {"a numeric customer number left of the address does not beat the ZIP",
         {{"40213", "Ann Lee", "12 Oak St", "Austin", "TX", "73301"},
          {"51877", "Bo Diaz", "9 Elm Ave", "Boston", "MA", "02108"},
          {"60342", "Cy Moon", "400 Pine Rd", "Denver", "CO", "80202"}},
         {{kStreet, 2}, {kCity, 3}, {kState, 4}, {kPostal, 5}}},
        {"a phone number beside the street is no postal code",
         {{"Ann Lee", "555-1234", "12 Oak St", "Austin", "TX", "73301"},
          {"Bo Diaz", "555-9876", "9 Elm Ave", "Boston", "MA", "02108"},
          {"Cy Moon", "555-4567", "400 Pine Rd", "Denver", "CO", "80202"}},
         {{kStreet, 2}, {kCity, 3}, {kState, 4}, {kPostal, 5}}},
        {"apartments and suites right of the street are its second line",
         {{"Ann Lee", "12 Oak St", "Apt 4", "Austin", "TX", "73301"},
          {"Bo Diaz", "9 Elm Ave", "", "Boston", "MA", "02108"},
          {"Cy Moon", "400 Pine Rd", "Ste. 200", "Denver", "CO", "80202"}},
         {{kStreet, 1}, {JobControl::Address2Column, 2}, {kCity, 3}, {kState, 4}, {kPostal, 5}}},
        {"running record numbers and years are no postal codes",
         {{"10001", "1998", "12 Oak St", "Austin", "TX", "73301"},
          {"10002", "2004", "9 Elm Ave", "Boston", "MA", "02108"},
          {"10003", "2011", "400 Pine Rd", "Denver", "CO", "80202"},
          {"10004", "1987", "7 Bay Dr", "Miami", "FL", "33101"}},
         {{kStreet, 2}, {kCity, 3}, {kState, 4}, {kPostal, 5}}},
        {"ZIPs that lost their leading zero",
         {{"12 Oak St", "Hartford", "CT", "6103"},
          {"9 Elm Ave", "Springfield", "MA", "1105"},
          {"400 Pine Rd", "Trenton", "NJ", "8608"},
          {"7 Bay Dr", "Austin", "TX", "73301"}},
         {{kStreet, 0}, {kCity, 1}, {kState, 2}, {kPostal, 3}}},
        {"Danish postal codes, one of which lost its leading zero",
         {{"Allegade 3", "800", "Høje Taastrup"},
          {"Storgade 5", "2630", "Taastrup"},
          {"Torvet 1", "9000", "Aalborg"},
          {"Vestergade 2", "5000", "Odense C"},
          {"Nørregade 7", "8000", "Aarhus C"}},
         {{kStreet, 0}, {kPostal, 1}, {kCity, 2}}},
        {"street lines written as JSON lists by a shop export",
         {{"[\"6146 Honey Bluff Parkway\",\"\"]", "Calder", "MI", "49628"},
          {"[\"7 Oak St\",\"Apt 2\"]", "Austin", "TX", "73301"},
          {"[\"1 Bay Dr\",\"\"]", "Miami", "FL", "33101"}},
         {{kStreet, 0}, {kCity, 1}, {kState, 2}, {kPostal, 3}}},
        {"Brazilian postal codes with and without the hyphen",
         {{"Rua Augusta 100", "01305-000", "São Paulo", "SP"},
          {"Avenida Atlântica 5", "22021001", "Rio de Janeiro", "RJ"},
          {"Rua da Bahia 20", "30160-011", "Belo Horizonte", "MG"}},
         {{kStreet, 0}, {kPostal, 1}, {kCity, 2}, {kState, 3}}},
        {"a house number column beside a street name column, the town right of the postal code",
         {{"Hauptstraße", "5", "10115", "Berlin"},
          {"Lindenallee", "12a", "50968", "Köln"},
          {"Am Mühlweg", "3-5", "80331", "München"}},
         {{kStreet, 0}, {kNumber, 1}, {kPostal, 2}, {kCity, 3}}},
        {"the house number before the street name, a city left of the street",
         {{"Paris", "12", "rue de la Paix"}, {"Lyon", "4 bis", "place Bellecour"}, {"Nice", "8", "avenue Jean Médecin"}},
         {{kCity, 0}, {kNumber, 1}, {kStreet, 2}}},
        {"a table of counts holds no postal codes; Dutch postal codes need no other address part",
         {{"2012-06-22", "15955", "144"}, {"2012-06-23", "15981", "148"}, {"2012-06-24", "15998", "153"}},
         {}},
        {"Dutch postal codes alone", {{"1017 GC", "8"}, {"2514 EA", "12"}, {"3011 AD", "1"}}, {{kPostal, 0}}},
        {"country names beside country codes are no city",
         {{"Germany", "DE"}, {"France", "FR"}, {"Japan", "JP"}}, {{kCountry, 1}}},
        {"a place left of a street line only when places repeat",
         {{"Wien", "Stephansplatz 1"}, {"Wien", "Kärntner Straße 5"}, {"Graz", "Herrengasse 16"}, {"Wien", "Graben 21"}},
         {{kCity, 0}, {kStreet, 1}}},
        {"names left of a street line are no city",
         {{"Acme", "12 Oak St"}, {"Initech", "9 Elm Ave"}, {"Umbrella", "400 Pine Rd"}}, {{kStreet, 1}}},
        {"a state left of the city left of the street",
         {{"Bayern", "München", "Marienplatz", "8"},
          {"Bayern", "Nürnberg", "Königstraße", "1"},
          {"Hessen", "Frankfurt", "Zeil", "27"},
          {"Hessen", "Kassel", "Wilhelmshöher Allee", "19"}},
         {{kState, 0}, {kCity, 1}, {kStreet, 2}, {kNumber, 3}}},
        {"a postal-code dump: the repeated country code, the place beside the code, the states by name",
         {{"DE", "80331", "München", "Bayern", "BY", "48.1372", "11.5755"},
          {"DE", "50667", "Köln", "Nordrhein-Westfalen", "NW", "50.9384", "6.9599"},
          {"DE", "80997", "München", "Bayern", "BY", "48.1803", "11.4922"},
          {"DE", "01067", "Dresden", "Sachsen", "SN", "51.0577", "13.7322"}},
         {{kCountry, 0}, {kPostal, 1}, {kCity, 2}, {kState, 3}}},
        {"Australian record-linkage rows: place names between street and suburb, state codes in lower case, "
         "dates of birth no postcode",
         {{"michaela", "neumann", "8", "stanley street", "miami", "winston hills", "4223", "nsw", "19151111", "5304218"},
          {"courtney", "painter", "12", "pinkerton circuit", "", "richlands", "4560", "vic", "19161214", "4066625"},
          {"charles", "green", "38", "salkauskas crescent", "kela", "dapto", "4566", "nsw", "19480930", "4365168"},
          {"vanessa", "parr", "905", "macquoid place", "", "south grafton", "2135", "sa", "19951119", "9239102"},
          {"mikayla", "malloney", "37", "randwick road", "avalind", "hoppers crossing", "4552", "qld", "19860208", "7207688"}},
         {{kNumber, 2}, {kStreet, 3}, {kExtra, 4}, {kCity, 5}, {kPostal, 6}, {kState, 7}}},
        {"Dutch register rows: street names without a street-type word, house numbers with additions",
         {{"Coolsingel", "40-2", "3011 AD", "Rotterdam"},
          {"Lange Voorhout", "34A", "2514 EG", "Den Haag"},
          {"Grote Markt", "1", "9711 LV", "Groningen"},
          {"Binnenhof", "157bis", "2513 AA", "Den Haag"}},
         {{kStreet, 0}, {kNumber, 1}, {kPostal, 2}, {kCity, 3}}},
        {"Dutch register rows with mostly empty house-letter and addition columns",
         {{"Coolsingel", "40", "", "2", "3011 AD", "Rotterdam"},
          {"Lange Voorhout", "34", "A", "", "2514 EG", "Den Haag"},
          {"Grote Markt", "1", "", "", "9711 LV", "Groningen"},
          {"Binnenhof", "157", "", "", "2513 AA", "Den Haag"}},
         {{kStreet, 0}, {kNumber, 1}, {kPostal, 4}, {kCity, 5}}},
        {"a code list of locations: the name right of the country and its codes, the subdivision its state; "
         "dates, statuses and functions are no postal code, state or country",
         {{"", "AD", "ALV", "Andorra la Vella", "Andorra la Vella", "", "--34-6--", "AI", "0601", "4230N 00131E"},
          {"", "AD", "CAN", "Canillo", "Canillo", "", "--3-----", "RL", "0307", "4234N 00135E"},
          {"", "AD", "ENC", "Encamp", "Encamp", "", "--3-----", "RL", "0307", "4232N 00132E"},
          {"", "AD", "ORD", "Ordino", "Ordino", "", "--3-----", "RL", "0307", "4234N 00133E"},
          {"", "AD", "SJL", "Sant Julià de Lòria", "Sant Julia de Loria", "", "--3-----", "RL", "0603", "4228N 00129E"},
          {"", "AE", "AUH", "Abu Dhabi", "Abu Dhabi", "AZ", "1-345---", "AI", "0307", "2428N 05422E"},
          {"", "AE", "AJM", "Ajman", "Ajman", "AJ", "1-3-----", "AI", "0307", "2525N 05527E"},
          {"", "AE", "DXB", "Dubai", "Dubai", "DU", "1-345---", "AI", "0307", "2515N 05516E"},
          {"", "AE", "FJR", "Fujairah", "Fujairah", "FU", "1-3-----", "AI", "0307", "2507N 05620E"},
          {"", "AE", "SHJ", "Sharjah", "Sharjah", "SH", "1-3-----", "AI", "0307", "2521N 05523E"}},
         {{kCountry, 1}, {kCity, 3}, {kState, 5}}},
        {"a district between the house number and the town is the second line",
         {{"Rua Augusta", "100", "Consolação", "São Paulo", "SP"},
          {"Avenida Atlântica", "5", "Copacabana", "Rio de Janeiro", "RJ"},
          {"Rua da Bahia", "20", "Centro", "Belo Horizonte", "MG"}},
         {{kStreet, 0}, {kNumber, 1}, {kExtra, 2}, {kCity, 3}, {kState, 4}}},
        {"two columns between the street and the town are no second line",
         {{"12 Oak St", "Acme", "555-0100", "Austin", "TX", "73301"},
          {"9 Elm Ave", "Initech", "555-0101", "Boston", "MA", "02108"},
          {"400 Pine Rd", "Umbrella", "555-0102", "Denver", "CO", "80202"}},
         {{kStreet, 0}, {kCity, 3}, {kState, 4}, {kPostal, 5}}},
        {"names and ages before a postal code are no street and house numbers",
         {{"Ann Lee", "34", "Austin"}, {"Bo Diaz", "41", "Boston"}, {"Cy Moon", "29", "Denver"}},
         {}},
    };
    // Maps are compared with operator==, so both an extra guess and a wrong column fail, and
    // `c.what` identifies which case failed.
    for (const GuessCase& c : cases) EXPECT_EQ(Guessed(c.rows), c.roles) << c.what;
}

// A role already taken from elsewhere must not be guessed again, and its column must not be handed
// to another role.
TEST(ColumnGuess, ATakenRoleAndItsColumnAreLeftAlone) {
    const SampleRows rows = {{"12 Oak St", "Austin", "TX", "73301"}, {"9 Elm Ave", "Boston", "MA", "02108"}};
    std::vector<std::int32_t> taken(kAllRoleCount, -1);
    // City is pinned to column 2, which holds state codes. The guess may therefore contain neither
    // kCity nor column 2, not even as kState.
    taken[kCity] = 2;
    // Only the absence of the taken role and column is checked here; the other guesses are not
    // asserted.
    for (const ColumnRoleGuess& guess : GuessColumnRoles(rows, taken)) {
        EXPECT_NE(guess.role, kCity);
        EXPECT_NE(guess.column, 2);
    }
    // A taken column beyond the sample's width (a header wider than its rows) is no column to look at.
    std::vector<std::int32_t> wide(kAllRoleCount, -1);
    // Column 3 lies beyond these one-column rows, so the taken entry points outside the sample.
    wide[kCity] = 3;
    const SampleRows streets = {{"12 Oak St"}, {"9 Elm Ave"}, {"400 Pine Rd"}};
    const std::vector<ColumnRoleGuess> guessed = GuessColumnRoles(streets, wide);
    // Exactly one guess, street in column 0: the out-of-range taken column neither blocks that
    // guess nor adds another.
    ASSERT_EQ(guessed.size(), 1U);
    EXPECT_EQ(guessed[0].role, kStreet);
}

// ValuesContradictRole judges whether the values of a column rule out a role that a header name
// suggests. These cases show it accepts values of the right shape, and also values that are too
// few to judge.
TEST(ColumnGuess, ValuesContradictANameWhoseRoleTheyNeverHave) {
    struct Case {
        std::string what;
        std::vector<std::string> values;
        std::size_t role;
        bool contradicts;
    };
    // Number cases: record numbers and customer numbers that are all of one length contradict
    // kNumber. House numbers of one length still pass when they repeat, as "12" does.
    const std::vector<Case> cases = {
        {"record states under State", {"active", "closed", "active", "pending"}, kState, true},
        {"state codes under State", {"CA", "NY", "TX"}, kState, false},
        {"state names under State", {"Bayern", "Hessen", "Berlin"}, kState, false},
        {"surnames under Land", {"Smith", "Jones", "Miller", "Brown"}, kCountry, true},
        {"country names under Land", {"Deutschland", "Deutschland", "Österreich", "Deutschland"}, kCountry, false},
        {"country codes under Country", {"DE", "FR", "NL"}, kCountry, false},
        {"country codes in lower case under Country", {"us", "de", "fr"}, kCountry, false},
        {"words under a postal code", {"yes", "no", "yes"}, kPostal, true},
        {"British postcodes", {"SW1A 1AA", "EC1A 1BB", "M1 1AE"}, kPostal, false},
        {"dates under City", {"2020-01-02", "2021-03-04", "2019-12-31"}, kCity, true},
        {"house numbers", {"5", "12a", "3-5"}, kNumber, false},
        {"record numbers under Nummer", {"1001", "1002", "1003", "1004"}, kNumber, true},
        {"customer numbers of one length under Nr", {"4417", "2093", "7731", "5208"}, kNumber, true},
        {"house numbers of one length that repeat", {"12", "12", "40", "15"}, kNumber, false},
        {"too few values to judge", {"active", "closed"}, kState, false},
        {"postal codes that lost leading zeros", {"800", "2630", "9000", "555"}, kPostal, false},
        {"street lines as JSON lists", {"[\"6146 Honey Bluff Parkway\",\"\"]", "[\"12\",\"\"]", "[\"1 Bay Dr\"]"}, kStreet, false},
    };
    for (const Case& c : cases) {
        // Row 0 stands in for the header row. Each value goes into column 1 beside a filler "x",
        // so column 1 is the only column under test.
        SampleRows rows = {{"Name", "Header"}};
        for (const std::string& value : c.values) rows.push_back({"x", value});
        // Both the column and the row argument are 1: the tested column, and the rows below the
        // header.
        EXPECT_EQ(ValuesContradictRole(rows, 1, 1, c.role), c.contradicts) << c.what;
    }
}

// PlaceNameColumn returns the column of a naming header that holds place names, or nullopt. The
// second argument gives one column per role, with -1 for none.
TEST(ColumnGuess, ANameColumnIsTheCityOnlyInAListOfPlacesWithoutStreets) {
    const std::vector<std::string> places = {"Berlin", "München", "Köln", "Frankfurt am Main"};
    const std::vector<std::string> people = {"Ann Lee", "Bo Diaz", "Cy Moon", "Dee Ray"};
    // columns per role: street, second line, postal code, city, state, country, locale
    const std::vector<std::int32_t> countryOnly = {-1, -1, -1, -1, -1, 1, -1};
    // Builds rows with the given header over column 0 and a "Country" column filled with "DE".
    const auto rowsOf = [](const std::string& header, const std::vector<std::string>& values) {
        SampleRows rows = {{header, "Country"}};
        for (const std::string& value : values) rows.push_back({value, "DE"});
        return rows;
    };
    // Both the lowercase "name" and "Navn" count as naming words here.
    EXPECT_EQ(PlaceNameColumn(rowsOf("name", places), countryOnly), 0U);
    EXPECT_EQ(PlaceNameColumn(rowsOf("Navn", places), countryOnly), 0U);
    // The same header over people's names gives no place column, so the values are judged and not
    // just the header.
    EXPECT_EQ(PlaceNameColumn(rowsOf("Name", people), countryOnly), std::nullopt) << "persons' names";
    EXPECT_EQ(PlaceNameColumn(rowsOf("Title", places), countryOnly), std::nullopt) << "no naming word";
    std::vector<std::int32_t> withStreet = countryOnly;
    // A street assigned to column 2, even though these rows have only two columns, is enough to
    // rule the name column out.
    withStreet[kStreet] = 2;
    EXPECT_EQ(PlaceNameColumn(rowsOf("name", places), withStreet), std::nullopt) << "a list with streets";
    std::vector<std::int32_t> withCity = countryOnly;
    withCity[kCity] = 2;
    EXPECT_EQ(PlaceNameColumn(rowsOf("name", places), withCity), std::nullopt) << "a city column";
    // With no address column assigned, plain place names are not taken as cities; compare the
    // place-code case further down.
    EXPECT_EQ(PlaceNameColumn(rowsOf("name", places), std::vector<std::int32_t>(7, -1)), std::nullopt) << "no address column";

    // Of two name columns beside the postal code, the one with the more distinct values names the place.
    std::vector<std::int32_t> postalOnly(7, -1);
    postalOnly[kPostal] = 1;
    // Columns 0 and 2 are both headed "Navn". Column 0 has 2 distinct values (the regions), column
    // 2 has 4, so column 2 is expected.
    const SampleRows twoNames = {{"Navn", "Postnr", "Navn"},
                                 {"Hovedstaden", "1000", "København K"},
                                 {"Hovedstaden", "2630", "Taastrup"},
                                 {"Midtjylland", "8000", "Aarhus C"},
                                 {"Midtjylland", "8600", "Silkeborg"}};
    EXPECT_EQ(PlaceNameColumn(twoNames, postalOnly), 2U);
    // A place code beside the name anchors it when no address column is named.
    const SampleRows coded = {{"kode", "navn"}, {"0101", "København"}, {"0147", "Frederiksberg"}, {"0751", "Aarhus"}};
    // The codes "0101", "0147" and "0751" anchor column 1 as a place name even though every role
    // is -1.
    EXPECT_EQ(PlaceNameColumn(coded, std::vector<std::int32_t>(7, -1)), 1U);
    const SampleRows numbered = {{"nr", "navn"}, {"1", "Jens"}, {"2", "Mette"}, {"3", "Ole"}};
    // The sequential numbers "1", "2", "3" do not anchor the names the way place codes do.
    EXPECT_EQ(PlaceNameColumn(numbered, std::vector<std::int32_t>(7, -1)), std::nullopt) << "record numbers are no place codes";
}

TEST(ColumnGuess, ALineWithANumberDateOrPostalCodeIsData) {
    // One typed value makes the whole line data: here "10115", even though "Land" reads like a
    // header word.
    EXPECT_TRUE(HoldsTypedValue({"Land", "Main St 5", "10115"}));
    EXPECT_TRUE(HoldsTypedValue({"City", "2024-05-01"}));
    // Words only, even ones naming address parts, do not make a data line.
    EXPECT_FALSE(HoldsTypedValue({"Address 1", "Zip/Postal", "Home St"}));
}

TEST(ValueShapes, TellsAddressPartsByTheirShape) {
    // House numbers may carry a letter, a space and a letter, a range, a slash or "bis" after the
    // digits.
    for (const char* value : {"12", "12a", "12 B", "3-5", "7/1", "4 bis"}) EXPECT_TRUE(IsHouseNumber(value)) << value;
    // A leading letter, six digits, or a full street line is not a house number.
    for (const char* value : {"", "a12", "123456", "12 Main St"}) EXPECT_FALSE(IsHouseNumber(value)) << value;
    for (const char* value : {"NSW", "vic", "qld", "TX", "on"}) EXPECT_TRUE(IsStateCodeInAnyCase(value)) << value;
    // "FR" is rejected although it has two letters, so the check is not on length and letters
    // alone. One letter, four letters and a state name are rejected too.
    for (const char* value : {"FR", "nswx", "n", "Bayern"}) EXPECT_FALSE(IsStateCodeInAnyCase(value)) << value;
    // The leap day 20240229 counts as a compact date.
    for (const char* value : {"19151111", "20240229"}) EXPECT_TRUE(IsCompactDate(value)) << value;
    // Eight digits alone do not make a compact date; the dashed form and seven digits are rejected
    // as well.
    for (const char* value : {"01310100", "19155000", "2024-02-29", "1915111"}) EXPECT_FALSE(IsCompactDate(value)) << value;
    for (const char* value : {"Hauptstraße", "Jefferson St.", "rue de la Paix", "Storgatan", "Kerkstraat", "Via Roma",
                              "ul. Marszałkowska", "al. Jerozolimskie"})
        EXPECT_TRUE(IsStreetName(value)) << value;
    // "Al Ain" and "Ul Qaiwain" begin like the "al." and "ul." street prefixes accepted above, yet
    // must not count as streets.
    for (const char* value : {"Berlin", "Stockholm", "Ann Lee", "Al Ain", "Ul Qaiwain"}) EXPECT_FALSE(IsStreetName(value)) << value;
    // Postal shapes span hyphenated, compact, four-digit, alphanumeric and digits-plus-letters
    // forms.
    for (const char* value : {"01305-000", "22021001", "8075", "SW1A 1AA", "1017 GC", "00-950", "1000-001"})
        EXPECT_TRUE(IsPostalShape(value)) << value;
    EXPECT_EQ(FirstListElement("[\"6146 Honey Bluff Parkway\",\"\"]"), "6146 Honey Bluff Parkway");
    // Anything that is not a list of strings comes back unchanged: a numeric list, an unterminated
    // list, plain text, or a quoted bracket.
    for (const char* value : {"[1,2]", "[\"", "12 Oak St", "\"[x]\""}) EXPECT_EQ(FirstListElement(value), value) << value;
    EXPECT_TRUE(IsCountryCode("DE"));
    // "TX" is a state code and not a country code, and "FR" the reverse, so the two code sets are
    // told apart.
    EXPECT_FALSE(IsCountryCode("TX"));
    EXPECT_TRUE(IsKnownStateCode("TX"));
    EXPECT_FALSE(IsKnownStateCode("FR"));
}

}  // namespace
