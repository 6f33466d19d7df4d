/*
 * Tests address matching at two levels: comparing two normalized addresses, and grouping a whole
 * list into duplicate groups. Compare normalizes both addresses with the shared word table and
 * runs CompareAddresses in both orders, so every pair test also checks that swapping the pair
 * changes nothing. Pair tests expect either the text naming the one way two addresses differ, or
 * no match at all. Group tests turn addresses into ValidatorAddress records with Records and
 * check, for each record, the group index, the match kind and the reason from FindDuplicateGroups.
 * The group cases also show that the rest of the list can change the verdict on a pair, and that
 * stopping, thread count and list size must not change the groups.
 */
#include "engine/AddressNormalizer.h"
#include "engine/AddressSimilarity.h"
#include "engine/AddressWords.h"
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

/// An address as a list gives it: street line, second line, postal code, town, country.
struct Address {
    // The fields are string views, so the text they point to must outlive the Address; the thread
    // test keeps its generated lines and postal codes alive in a separate vector for this reason.
    std::string_view line1;
    std::string_view line2;
    std::string_view postalCode;
    std::string_view town;
    std::string_view country;
};

// Passes an empty argument between town and country, so that field of NormalizeAddress plays no
// part in any of these tests.
NormalizedAddress Normalized(const Address& address) {
    return NormalizeAddress(address.line1, address.line2, address.postalCode, address.town, "", address.country,
                            AddressWords::Load());
}

// Returns the forward comparison. A failed symmetry check is reported with both street lines but
// does not stop the test, so callers still get and check the forward result.
std::optional<AddressDifferences> Compare(const Address& a, const Address& b) {
    const NormalizedAddress first = Normalized(a);
    const NormalizedAddress second = Normalized(b);
    const auto forward = CompareAddresses(first.Parts(), second.Parts());
    EXPECT_EQ(forward, CompareAddresses(second.Parts(), first.Parts())) << "not symmetric: " << a.line1 << " / " << b.line1;
    return forward;
}

// A pair of addresses that must match. reason is the exact text DescribeDifferences has to return
// for their differences.
struct Pair {
    Address a;
    Address b;
    std::string_view reason;
};

// Each pair is one place written two ways. Where the only differences are spelling forms, letter
// case, abbreviations, punctuation, the order of lines or the name of the country, the expected
// reason is "written differently"; otherwise it names the single field that differs, such as a
// missing postal code or a mistyped town.
TEST(NearDuplicatesTest, SameAddressWrittenDifferentlyMatches) {
    const Pair pairs[] = {
        // German
        {{"Hauptstraße 5", "", "10115", "Berlin", "DE"}, {"Hauptstr. 5", "", "10115", "BERLIN", "DE"}, "written differently"},
        {{"Königsallee 27, 3. OG", "", "40212", "Düsseldorf", "DE"}, {"Koenigsallee 27", "3. OG", "40212", "Duesseldorf", "DE"}, "written differently"},
        {{"Schillerstraße 12", "", "04109", "Leipzig", "DE"}, {"Schillerstr. 12", "", "4109", "Leipzig", "DE"}, "postal code lost its leading zero"},
        {{"Bahnhofstraße 3", "", "80335", "München", "DE"}, {"Bahnhfstraße 3", "", "80335", "München", "DE"}, "street spelled differently"},
        {{"Bahnhofstraße 3", "", "80335", "München", "DE"}, {"Bahnhofstrase 3", "", "80335", "München", "DE"}, "written differently"},
        {{"Bahnhofstraße 3", "", "80335", "München", "DE"}, {"Bahnhofstraße 3", "", "", "München", "DE"}, "postal code missing"},
        {{"Bahnhofstraße 3", "", "80335", "München", "DE"}, {"Bahnhofstraße 3", "", "80335", "", "DE"}, "town missing"},
        {{"Bahnhofstraße 3", "", "80335", "München", "DE"}, {"Bahnhofstraße 3", "", "80335", "Münhcen", "DE"}, "town spelled differently"},
        {{"Gartenweg 7", "Hinterhaus", "50667", "Köln", "DE"}, {"Hinterhaus", "Gartenweg 7", "50667", "Köln", "DE"}, "written differently"},
        {{"Gartenweg 7", "Lindenhof", "50667", "Köln", "DE"}, {"7 Lindenhof", "Gartenweg", "50667", "Köln", "DE"}, "street in the other line"},
        {{"St.-Georg-Straße 3", "", "53757", "St. Augustin", "DE"}, {"Sankt-Georg-Str. 3", "", "53757", "Sankt Augustin", "DE"}, "written differently"},
        {{"12", "Lindenhof", "10115", "Berlin", "DE"}, {"12", "Lindenhof", "10115", "Berlni", "DE"}, "town spelled differently"},
        // English
        {{"12 Main Street", "", "62701", "Springfield", "US"}, {"12 main st", "", "62701", "Springfield", "US"}, "written differently"},
        {{"12 Main St Apt 3", "", "62701", "Springfield", "US"}, {"12 Main St", "Apt. 3", "62701", "Springfield", "US"}, "written differently"},
        {{"12 Main St", "", "02134", "Boston", "US"}, {"12 Main St", "", "2134", "Boston", "US"}, "postal code lost its leading zero"},
        {{"12 Main St", "", "02134-1234", "Boston", "US"}, {"12 Main St", "", "02134", "Boston", "US"}, "postal code without its extension"},
        {{"450 Pennsylvania Avenue", "", "20500", "Washington", "US"}, {"450 Pensylvania Ave", "", "20500", "Washington", "US"}, "street spelled differently"},
        {{"221 Baker Street", "", "NW1 6XE", "London", "GB"}, {"221 Baker St", "", "NW16XE", "london", ""}, "country missing"},
        {{"8 Victoria Road", "", "M1 1AA", "Manchester", "GB"}, {"8 Victoira Road", "", "M1 1AA", "Manchester", "GB"}, "street spelled differently"},
        {{"8 Victoria Road", "", "12345", "Manchester", "GB"}, {"8 Victoria Road", "", "12354", "Manchester", "GB"}, "postal code mistyped"},
        {{"12 St Kilda Rd", "", "3182", "St Kilda", "AU"}, {"12 Saint Kilda Road", "", "3182", "Saint Kilda", "AU"}, "written differently"},
        {{"4 St James St", "", "L1 1AA", "St Helens", "GB"}, {"4 Saint James Street", "", "L1 1AA", "St. Helens", "GB"}, "written differently"},
        // a postal code that agrees takes one more typing error in the town
        {{"45 Grund Place", "", "2167", "Munruben", "AU"}, {"45 Grund Place", "", "2167", "Munrudbn", "AU"}, "town spelled differently"},
        {{"3", "Forest Glen Resort", "3136", "Kogarah", "AU"}, {"3", "Forest Glen Resrot", "3136", "Kogarah", "AU"}, "street spelled differently"},
        // French
        {{"12 rue de la Paix", "", "75002", "Paris", "FR"}, {"12 Rue De La Paix", "", "75002", "PARIS", "FR"}, "written differently"},
        {{"4 boulevard Saint-Germain", "", "75005", "Paris", "FR"}, {"4 bd Saint Germain", "", "75005", "Paris", "FR"}, "written differently"},
        {{"8 chemin des Écoliers", "Bâtiment C", "69001", "Lyon", "FR"}, {"8 ch. des Ecoliers, Bat. C", "", "69001", "Lyon", "FR"}, "written differently"},
        {{"3 place Bellecour", "", "69002", "Lyon", "FR"}, {"3 pl. Bellecour", "", "", "Lyon", "FR"}, "postal code missing"},
        {{"5 rue St-Denis", "", "75001", "Paris", "FR"}, {"5 rue Saint Denis", "", "75001", "Paris", "FR"}, "written differently"},
        {{"3 place Bellecour", "", "69002", "Villeurbanne", "FR"}, {"3 place Bellecour", "", "69002", "Villeurbane", "FR"}, "town spelled differently"},
        {{"8 rue Ste Catherine", "", "33000", "Bordeaux", "FR"}, {"8 rue Sainte-Catherine", "", "33000", "Bordeaux", "FR"}, "written differently"},
        // Dutch
        {{"Kalverstraat 92", "", "1012 PH", "Amsterdam", "NL"}, {"Kalverstr. 92", "", "1012PH", "Amsterdam", "NL"}, "written differently"},
        {{"Prinsengracht 263", "", "1016 GV", "Amsterdam", "NL"}, {"Prinsengracht 263", "", "1016 GV", "Amsterdma", "NL"}, "town spelled differently"},
        {{"Wilhelminastraat 12", "", "2011 VM", "Haarlem", "NL"}, {"Wilhelmnastraat 12", "", "2011 VM", "Haarlem", "NL"}, "street spelled differently"},
        {{"St. Jansstraat 4", "", "2011 RV", "Haarlem", "NL"}, {"Sint Jansstraat 4", "", "2011 RV", "Haarlem", "NL"}, "written differently"},
        // punctuation, the number's place and its signs, ranges and letters written otherwise
        {{"Laubenweg, 21", "", "", "Essen", "DE"}, {"Laubenweg 21", "", "", "Essen", "DE"}, "written differently"},
        {{"21, Laubenweg", "", "", "Essen", "DE"}, {"Laubenweg 21", "", "", "Essen", "DE"}, "written differently"},
        {{"Hauptstr. Nr. 5", "", "10115", "Berlin", "DE"}, {"Hauptstraße 5", "", "10115", "Berlin", "DE"}, "written differently"},
        {{"n° 13 Avenue de Clichy", "", "75017", "Paris", "FR"}, {"13 av. de Clichy", "", "75017", "Paris", "FR"}, "written differently"},
        {{"#12 Main St", "", "62701", "Springfield", "US"}, {"12 Main Street", "", "62701", "Springfield", "US"}, "written differently"},
        {{"12-14 Main St", "", "62701", "Springfield", "US"}, {"12/14 Main St", "", "62701", "Springfield", "US"}, "written differently"},
        {{"Dorpsstraat 12 a", "", "6711 AA", "Ede", "NL"}, {"Dorpsstraat 12a", "", "6711AA", "Ede", "NL"}, "written differently"},
        {{"2 b rue de la Linière", "", "1060", "Saint-Gilles", "BE"}, {"2b Rue de la Liniere", "", "1060", "Saint-Gilles", "BE"}, "written differently"},
        {{"R. de la Victoire 11", "", "1060", "Saint-Gilles", "BE"}, {"Rue de la Victoire 11", "", "1060", "Saint-Gilles", "BE"}, "written differently"},
        // a second line moved into the first, a flat's number with or without its designator
        {{"311 San Miguel Ct, Apt 1", "", "95035", "Milpitas", "US"}, {"311 San Miguel Ct", "1", "95035", "Milpitas", "US"}, "written differently"},
        {{"Nørregade 12, 3. th", "", "1165", "København K", "DK"}, {"Nørregade 12", "3 th", "1165", "København K", "DK"}, "written differently"},
        // street types the table knows in their short forms, directionals written out
        {{"760 Lava Wy", "", "95133", "San Jose", "US"}, {"760 Lava Way", "", "95133", "San Jose", "US"}, "written differently"},
        {{"Hilversumv. 52", "", "2791", "Dragør", "DK"}, {"Hilversumvej 52", "", "2791", "Dragør", "DK"}, "written differently"},
        {{"12 N Main St", "", "62701", "Springfield", "US"}, {"12 North Main Street", "", "62701", "Springfield", "US"}, "written differently"},
        {{"Main St NW 5", "", "20001", "Washington", "US"}, {"5 Main Street Northwest", "", "20001", "Washington", "US"}, "written differently"},
        // a directional on one side only, where nothing in the list speaks against it
        {{"12 N Main St", "", "62701", "Springfield", "US"}, {"12 Main St", "", "62701", "Springfield", "US"}, "directional missing"},
        // a country in its own language, in English, as its code or its vehicle sign
        {{"Hauptstraße 5", "", "10115", "Berlin", "Deutschland"}, {"Hauptstraße 5", "", "10115", "Berlin", "DE"}, "written differently"},
        {{"Hauptstraße 5", "", "10115", "Berlin", "Allemagne"}, {"Hauptstraße 5", "", "10115", "Berlin", "D"}, "written differently"},
        {{"Storgata 1", "", "0155", "Oslo", "Norge"}, {"Storgata 1", "", "0155", "Oslo", "NO"}, "written differently"},
        {{"Storgata 1", "", "0155", "Oslo", "Norwegen"}, {"Storgata 1", "", "0155", "Oslo", "Norway"}, "written differently"},
        {{"Kalverstraat 92", "", "1012 PH", "Amsterdam", "Nederland"}, {"Kalverstraat 92", "", "1012 PH", "Amsterdam", "Pays-Bas"}, "written differently"},
        // two of these at once
        {{"Laubenweg, 21", "", "45881", "Gelsenkirchen", "Deutschland"}, {"Laubenweg 21", "", "45881", "Gelsenkirhcen", "DE"}, "town spelled differently"},
        {{"n° 13 Av. de Clichy", "", "", "Paris", "FR"}, {"13 Avenue de Clichy", "", "75017", "Paris", "France"}, "postal code missing"},
    };
    // ASSERT_TRUE ends the test at the first pair that fails to match, because dereferencing the
    // empty optional in the next check would be undefined.
    for (const Pair& pair : pairs) {
        const auto differences = Compare(pair.a, pair.b);
        ASSERT_TRUE(differences.has_value()) << pair.a.line1 << " / " << pair.b.line1;
        // The pair's street lines are streamed after each check, so a failing pair can be found
        // among the many in the table.
        EXPECT_EQ(DescribeDifferences(*differences), pair.reason) << pair.a.line1 << " / " << pair.b.line1;
    }
}

// Each pair is two different places, or two records with too little to place them; no pair may
// match. For example, identical street lines with no postal code and no town still stay apart, as
// do two identical records whose only line is a house number.
TEST(NearDuplicatesTest, DifferentAddressesStayApart) {
    const std::pair<Address, Address> pairs[] = {
        // two flats in one building
        {{"12 Main St", "Apt 3", "62701", "Springfield", "US"}, {"12 Main St", "Apt 4", "62701", "Springfield", "US"}},
        {{"12 Main St", "Apt 3", "62701", "Springfield", "US"}, {"12 Main St", "", "62701", "Springfield", "US"}},
        {{"Hauptstraße 5", "Wohnung 3", "10115", "Berlin", "DE"}, {"Hauptstraße 5", "Wohnung 4", "10115", "Berlin", "DE"}},
        {{"Königsallee 27, 3. OG", "", "40212", "Düsseldorf", "DE"}, {"Königsallee 27, 4. OG", "", "40212", "Düsseldorf", "DE"}},
        {{"5 rue du Rhône", "App. 5", "1204", "Genève", "CH"}, {"5 rue du Rhône", "App. 6", "1204", "Genève", "CH"}},
        {{"Rue Royale 12 bus 2", "", "1000", "Bruxelles", "BE"}, {"Rue Royale 12 bus 3", "", "1000", "Bruxelles", "BE"}},
        {{"Kalverstraat 92", "3 hoog", "1012 PH", "Amsterdam", "NL"}, {"Kalverstraat 92", "2e verdieping", "1012 PH", "Amsterdam", "NL"}},
        // neighbouring and swapped numbers, letter suffixes
        {{"12 Main Street", "", "62701", "Springfield", "US"}, {"21 Main Street", "", "62701", "Springfield", "US"}},
        {{"12 Main Street", "", "62701", "Springfield", "US"}, {"12a Main Street", "", "62701", "Springfield", "US"}},
        {{"Hauptstraße 12", "", "10115", "Berlin", "DE"}, {"Hauptstraße 12a", "", "10115", "Berlin", "DE"}},
        {{"Hauptstraße 12", "", "10115", "Berlin", "DE"}, {"Hauptstraße 12-14", "", "10115", "Berlin", "DE"}},
        {{"12 rue de la Paix", "", "75002", "Paris", "FR"}, {"12 bis rue de la Paix", "", "75002", "Paris", "FR"}},
        {{"Kalverstraat 92", "", "1012 PH", "Amsterdam", "NL"}, {"Kalverstraat 29", "", "1012 PH", "Amsterdam", "NL"}},
        // the same street name in the next town
        {{"Hauptstraße 5", "", "69117", "Heidelberg", "DE"}, {"Hauptstraße 5", "", "69151", "Neckargemünd", "DE"}},
        {{"12 Main Street", "", "62701", "Springfield", "US"}, {"12 Main Street", "", "01101", "Springfield", "US"}},
        {{"12 Main Street", "", "", "Springfield", "US"}, {"12 Main Street", "", "", "Shelbyville", "US"}},
        {{"3 place de la Mairie", "", "44000", "Nantes", "FR"}, {"3 place de la Mairie", "", "44100", "Rezé", "FR"}},
        {{"Dorpsstraat 1", "", "", "Ede", "NL"}, {"Dorpsstraat 1", "", "", "Epe", "NL"}},
        {{"Kerkstraat 10", "", "1017 GC", "Amsterdam", "NL"}, {"Kerkstraat 10", "", "2011 BE", "Haarlem", "NL"}},
        // different streets that look alike
        {{"12 Main Street", "", "62701", "Springfield", "US"}, {"12 Main Avenue", "", "62701", "Springfield", "US"}},
        {{"3 Elm Rd", "", "62701", "Springfield", "US"}, {"3 Elm Dr", "", "62701", "Springfield", "US"}},
        {{"10 5th Avenue", "", "10011", "New York", "US"}, {"10 6th Avenue", "", "10011", "New York", "US"}},
        {{"3 Oak St", "", "62701", "Springfield", "US"}, {"3 Elm St", "", "62701", "Springfield", "US"}},
        {{"Ede Weg 3", "", "6711 AA", "Ede", "NL"}, {"Epe Weg 3", "", "6711 AA", "Ede", "NL"}},
        {{"Rosenweg 4", "", "10115", "Berlin", "DE"}, {"Rosenstraße 4", "", "10115", "Berlin", "DE"}},
        {{"4 rue de la Paix", "", "75002", "Paris", "FR"}, {"4 avenue de la Paix", "", "75002", "Paris", "FR"}},
        // "St" before a name is Saint, after one the street type
        {{"12 St Kilda Rd", "", "3182", "St Kilda", "AU"}, {"12 Kilda St", "", "3182", "St Kilda", "AU"}},
        {{"5 rue Saint-Denis", "", "75001", "Paris", "FR"}, {"5 rue Denis", "", "75001", "Paris", "FR"}},
        {{"Sankt-Georg-Straße 3", "", "53757", "Sankt Augustin", "DE"}, {"Georgstraße 3", "", "53757", "Sankt Augustin", "DE"}},
        {{"St. Jansstraat 4", "", "2011 RV", "Haarlem", "NL"}, {"Jansstraat 4", "", "2011 RV", "Haarlem", "NL"}},
        // no street, the number alone in the first line and a place's name in the second
        {{"3", "Forest Glen Resort", "3136", "Kogarah", "AU"}, {"4", "Forest Glen Resort", "3136", "Kogarah", "AU"}},
        {{"3", "Forest Glen Resort", "3136", "Kogarah", "AU"}, {"3", "Pine Tree Resort", "3136", "Kogarah", "AU"}},
        {{"3", "", "3136", "Kogarah", "AU"}, {"3", "", "3136", "Kogarah", "AU"}},
        // nothing to place them, or another country
        {{"12 Main Street", "", "", "", ""}, {"12 Main Street", "", "", "", ""}},
        {{"12 Main Street", "", "62701", "", "US"}, {"12 Main Street", "", "", "Springfield", "US"}},
        {{"Hauptstraße 5", "", "1010", "Wien", "AT"}, {"Hauptstraße 5", "", "1010", "Wien", "CH"}},
        // a town with more typing errors than its length allows, without an agreeing postal code
        {{"3 place Bellecour", "", "", "Lyon", "FR"}, {"3 place Bellecour", "", "", "Lyno", "FR"}},
        {{"45 Grund Place", "", "2167", "Munruben", "AU"}, {"45 Grund Place", "", "", "Munrudbn", "AU"}},
        {{"45 Grund Place", "", "2167", "Ede", "NL"}, {"45 Grund Place", "", "2167", "Epe", "NL"}},
        // a mistyped postal code needs the same town
        {{"12 Main Street", "", "62701", "", "US"}, {"12 Main Street", "", "62702", "", "US"}},
        // directionals, in front of the name or after it, in several languages
        {{"12 N Main St", "", "62701", "Springfield", "US"}, {"12 S Main St", "", "62701", "Springfield", "US"}},
        {{"12 E 5th St", "", "10003", "New York", "US"}, {"12 W 5th St", "", "10003", "New York", "US"}},
        {{"400 Main St NW", "", "20001", "Washington", "US"}, {"400 Main St SW", "", "20001", "Washington", "US"}},
        {{"Ring Nord 5", "", "45127", "Essen", "DE"}, {"Ring Süd 5", "", "45127", "Essen", "DE"}},
        {{"Ring Ost 5", "", "45127", "Essen", "DE"}, {"Ring West 5", "", "45127", "Essen", "DE"}},
        {{"4 Boulevard Lamartine Nord", "", "69003", "Lyon", "FR"}, {"4 Boulevard Lamartine Sud", "", "69003", "Lyon", "FR"}},
        {{"Kanaalweg Noord 8", "", "2321 JM", "Leiden", "NL"}, {"Kanaalweg Zuid 8", "", "2321 JM", "Leiden", "NL"}},
        {{"Ringvej Syd 4", "", "8000", "Aarhus C", "DK"}, {"Ringvej Nord 4", "", "8000", "Aarhus C", "DK"}},
        {{"Ringvej Øst 4", "", "8000", "Aarhus C", "DK"}, {"Ringvej Vest 4", "", "8000", "Aarhus C", "DK"}},
        // names of five letters or fewer take no typing error, nor a first letter that differs
        {{"9 Mill Lane", "", "", "Springfield", "US"}, {"9 Hill Lane", "", "", "Springfield", "US"}},
        {{"120 Grand Ave", "", "62701", "Springfield", "US"}, {"120 Grant Ave", "", "62701", "Springfield", "US"}},
        {{"Bergstraße 5", "", "10115", "Berlin", "DE"}, {"Burgstraße 5", "", "10115", "Berlin", "DE"}},
        {{"Eibergweg 9", "", "", "Essen", "DE"}, {"Leibergweg 9", "", "", "Essen", "DE"}},
        {{"3 rue Roux", "", "75014", "Paris", "FR"}, {"3 rue Rous", "", "75014", "Paris", "FR"}},
        {{"Beekweg 4", "", "6711 AA", "Ede", "NL"}, {"Berkweg 4", "", "6711 AA", "Ede", "NL"}},
        {{"Skovvej 6", "", "2670", "Greve", "DK"}, {"Skolevej 6", "", "2670", "Greve", "DK"}},
        {{"Brosweg 44", "", "", "Essen", "DE"}, {"Borsweg 44", "", "", "Essen", "DE"}},
        {{"45 Grund Place", "", "2167", "Lyon", "FR"}, {"45 Grund Place", "", "2167", "Lyno", "FR"}},
        // names two letters apart are taken for typing errors only from twelve letters on
        {{"Hamborner Str. 6", "", "", "Essen", "DE"}, {"Hamburger Str. 6", "", "", "Essen", "DE"}},
        {{"Brinkmannstr. 10", "", "", "Essen", "DE"}, {"Bruckmannstr. 10", "", "", "Essen", "DE"}},
        // a street type the table does not know is still a type
        {{"2655 Washington Cm", "", "94539", "Fremont", "US"}, {"2655 Washington Bl", "", "94539", "Fremont", "US"}},
        // letters, floors and doors of one house
        {{"Dorpsstraat 12a", "", "6711 AA", "Ede", "NL"}, {"Dorpsstraat 12b", "", "6711 AA", "Ede", "NL"}},
        {{"Dorpsstraat 12", "2", "6711 AA", "Ede", "NL"}, {"Dorpsstraat 12", "", "6711 AA", "Ede", "NL"}},
        {{"Nørregade 12", "3 th", "1165", "København K", "DK"}, {"Nørregade 12", "3 tv", "1165", "København K", "DK"}},
        {{"Nørregade 12", "st", "1165", "København K", "DK"}, {"Nørregade 12", "1", "1165", "København K", "DK"}},
        {{"2 rue de la Linière", "", "1060", "Saint-Gilles", "BE"}, {"2 b rue de la Linière", "", "1060", "Saint-Gilles", "BE"}},
        // two countries
        {{"Hauptstraße 5", "", "1010", "Wien", "Österreich"}, {"Hauptstraße 5", "", "1010", "Wien", "Deutschland"}},
    };
    // Compare also checks that the result is the same in both orders, so each pair here is checked
    // for symmetry as well.
    for (const auto& [a, b] : pairs)
        EXPECT_FALSE(Compare(a, b).has_value()) << a.line1 << " " << a.line2 << " / " << b.line1 << " " << b.line2;
}

// Builds one record per address in the same order, so a record's index equals its index in the
// list; every expected group vector below relies on this. Each record gets the same first argument
// and empty values in the positions that Address does not fill.
std::vector<ValidatorAddress> Records(const std::vector<Address>& list) {
    std::vector<ValidatorAddress> records(list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Address& address = list[index];
        records[index].Set("i", address.line1, address.line2, address.postalCode, address.town, "", address.country, "");
    }
    return records;
}

// The first record of a group has match First, and its own index is the group's number. Exact
// copies get Exact and the reason "exact", near copies get Near and the reason from their
// comparison, and a first record's reason is empty. Record 4 is an exact copy of record 2, a near
// copy of 0, so it goes to group 0 and is not the start of a group of its own. Record 5 differs by
// its flat, matches nothing, keeps its own index 5 with match None, and does not count toward
// GroupCount, which is 2.
TEST(DuplicateGroupsTest, GroupsExactAndNearCopiesUnderTheirFirstRecord) {
    const std::vector<ValidatorAddress> records = Records({
        {"Hauptstraße 5", "", "10115", "Berlin", "DE"},   // 0 first
        {"12 Main St", "", "62701", "Springfield", "US"},  // 1 first
        {"Hauptstr. 5", "", "10115", "Berlin", "DE"},      // 2 near 0
        {"Hauptstraße 5", "", "10115", "Berlin", "DE"},    // 3 exact 0
        {"Hauptstr. 5", "", "10115", "Berlin", "DE"},      // 4 exact copy of 2: group 0
        {"12 Main St", "Apt 3", "62701", "Springfield", "US"},  // 5 alone
        {"12 Main Street", "", "62701", "Sprinfield", "US"},   // 6 near 1
    });
    // The second argument is the thread count, as the last test shows by comparing the results for
    // 1 and 3 threads.
    const DuplicateGroups groups = FindDuplicateGroups(records, 1);
    const std::vector<std::uint32_t> expectedGroups = {0, 1, 0, 0, 0, 5, 1};
    const std::vector<DuplicateMatch> expectedMatches = {DuplicateMatch::First, DuplicateMatch::First, DuplicateMatch::Near,
                                                         DuplicateMatch::Exact, DuplicateMatch::Exact, DuplicateMatch::None,
                                                         DuplicateMatch::Near};
    EXPECT_EQ(groups.group, expectedGroups);
    EXPECT_EQ(groups.match, expectedMatches);
    EXPECT_EQ(groups.Reason(2), "written differently");
    EXPECT_EQ(groups.Reason(3), "exact");
    EXPECT_EQ(groups.Reason(6), "town spelled differently");
    EXPECT_EQ(groups.Reason(0), "");
    // Only groups 0 and 1 are counted. Record 5 stands alone, so its own index does not count as a
    // group.
    EXPECT_EQ(groups.GroupCount(), 2U);
}

// A record without a house number matches both "12" and "14" of its street; "14" must not
// join the group of "12" through it.
TEST(DuplicateGroupsTest, ChainsNeverJoinDifferentAddresses) {
    // Record 1 has no house number, so it matches both other records. Records 0 and 2 do not match
    // each other because their numbers differ.
    const std::vector<ValidatorAddress> records = Records({
        {"12 Main St", "", "62701", "Springfield", "US"},
        {"Main St", "", "62701", "Springfield", "US"},
        {"14 Main St", "", "62701", "Springfield", "US"},
    });
    // Record 1 joins group 0, the earlier record it matches, with the reason for the number it
    // lacks.
    const DuplicateGroups groups = FindDuplicateGroups(records, 1);
    EXPECT_EQ(groups.group[1], 0U);
    EXPECT_EQ(groups.Reason(1), "house number missing");
    // Record 2 matches record 1 but is kept out of group 0, so group membership is not carried
    // from one pair to the next: record 2 keeps its own index and match None.
    EXPECT_EQ(groups.group[2], 2U);
    EXPECT_EQ(groups.match[2], DuplicateMatch::None);
}

// What the rest of the list says decides where the pair alone cannot: a spelling that recurs
// in its place with other numbers is a street of its own, as a town that recurs without an
// agreeing postal code is; a directional on one side only matches when no record of that
// street and number has another.
TEST(DuplicateGroupsTest, TheListTellsRealStreetsTownsAndDirectionalsApart) {
    // what labels the scenario in failure output, and groups is the expected group index of each
    // record in list, by position.
    struct Case {
        std::string what;
        std::vector<Address> list;
        std::vector<std::uint32_t> groups;
    };
    // Traced examples: in "both spellings recur", Hillcrist appears with numbers 12 and 14 and
    // Hillcrest with 12 and 30, so each spelling counts as its own street and no record joins
    // another, giving {0, 1, 2, 3}. In "the original recurs, the copy does not", only Hillcrest
    // appears with a second number, so the Hillcrist record at index 2 joins group 0. In the
    // Bruxelles case the mistyped town recurs, but record 1 still joins 0 because postal code 1000
    // agrees. Records 2 and 3 have different house numbers, so they stay apart.
    const std::vector<Case> cases = {
        {"a misspelt street met once is a copy",
         {{"Hillcrest Ave 12", "", "62701", "Springfield", "US"}, {"Hillcrist Ave 12", "", "62701", "Springfield", "US"}},
         {0, 0}},
        {"both spellings recur in the town: two streets",
         {{"Hillcrest Ave 12", "", "62701", "Springfield", "US"}, {"Hillcrist Ave 12", "", "62701", "Springfield", "US"},
          {"Hillcrist Ave 14", "", "62701", "Springfield", "US"}, {"Hillcrest Ave 30", "", "62701", "Springfield", "US"}},
         {0, 1, 2, 3}},
        {"the original recurs, the copy does not",
         {{"Hillcrest Ave 12", "", "62701", "Springfield", "US"}, {"Hillcrest Ave 30", "", "62701", "Springfield", "US"},
          {"Hillcrist Ave 12", "", "62701", "Springfield", "US"}},
         {0, 1, 0}},
        {"a directional on one side only, alone",
         {{"12 N Main St", "", "62701", "Springfield", "US"}, {"12 Main St", "", "62701", "Springfield", "US"}},
         {0, 0}},
        {"another directional of that street and number in the town",
         {{"12 N Main St", "", "62701", "Springfield", "US"}, {"12 Main St", "", "62701", "Springfield", "US"},
          {"12 S Main St", "", "62701", "Springfield", "US"}},
         {0, 1, 2}},
        {"both streets recur, with and without the directional",
         {{"999 Evelyn Ter E", "", "94086", "Sunnyvale", "US"}, {"999 Evelyn Ter", "", "94086", "Sunnyvale", "US"},
          {"12 Evelyn Ter E", "", "94086", "Sunnyvale", "US"}, {"14 Evelyn Ter", "", "94086", "Sunnyvale", "US"}},
         {0, 1, 2, 3}},
        {"two towns that both recur, without postal codes",
         {{"Bahnhofstraße 3", "", "", "Dortmund", "DE"}, {"Bahnhofstraße 3", "", "", "Dortmunt", "DE"},
          {"Hauptstraße 9", "", "", "Dortmund", "DE"}, {"Hauptstraße 9", "", "", "Dortmunt", "DE"}},
         {0, 1, 2, 3}},
        {"a misspelt town that recurs, where the postal code agrees",
         {{"Rue Haute 300", "", "1000", "Bruxelles", "BE"}, {"Rue Haute 300", "", "1000", "Bruxellles", "BE"},
          {"Rue des Ménages 25", "", "1000", "Bruxellles", "BE"}, {"Rue des Ménages 27", "", "1000", "Bruxelles", "BE"}},
         {0, 0, 2, 3}},
    };
    // SCOPED_TRACE attaches the case's label to any failure inside this iteration. Each case
    // builds its own records, so no list sees another case's records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindDuplicateGroups(Records(c.list), 1).group, c.groups);
    }
}

// A search asked to stop ends without groups; one never asked finds them.
TEST(DuplicateGroupsTest, AStoppedSearchFindsNoGroups) {
    // Hauptstraße 5 and Hauptstr. 5 at one postal code and town form one group when the search
    // runs to its end.
    const std::vector<ValidatorAddress> records =
        Records({{"Hauptstraße 5", "", "10115", "Berlin", "DE"}, {"Hauptstr. 5", "", "10115", "Berlin", "DE"}});
    // With the flag already set before the call, the search returns an empty optional rather than
    // partial groups. The overload that takes a stop flag returns an optional, while the
    // two-argument form used elsewhere returns the groups directly.
    std::atomic<bool> stop = true;
    EXPECT_FALSE(FindDuplicateGroups(records, 2, &stop).has_value());
    // The same records and the same flag, now cleared, give the full result, so the empty result
    // above comes from the flag alone.
    stop = false;
    const std::optional<DuplicateGroups> found = FindDuplicateGroups(records, 2, &stop);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->GroupCount(), 1U);
}

// A list long enough to be split between threads, with copies spread far apart and blocks
// larger than the ones compared whole: any thread count gives the same groups.
TEST(DuplicateGroupsTest, SameGroupsOnOneThreadAndSeveral) {
    // The five streets mix written-out and abbreviated types and put the house number both before
    // and after the name, so exact and near copies arise across the list.
    const std::vector<std::string> streets = {"Hauptstraße", "Bahnhofstr.", "Main Street", "rue de la Paix", "Kalverstraat"};
    const std::vector<std::string> towns = {"Berlin", "Hamburg", "Springfield", "Paris", "Amsterdam"};
    // Holds the generated street lines and postal codes that the Address views point into.
    // Reserving room for all of them up front is required: a reallocation would move the strings,
    // and views of short strings stored inside them could dangle.
    std::vector<std::string> texts;
    std::vector<Address> list;
    // Sixty thousand records make the list long enough to be split between threads.
    constexpr std::size_t kRecords = 60000;
    texts.reserve(kRecords * 2);
    for (std::size_t index = 0; index < kRecords; ++index) {
        // The house number runs from 1 to 400 and repeats with a stride that spreads equal numbers
        // far apart. For example, index 1 gives 7919 % 400 + 1 = 319 + 1 = 320.
        const std::size_t number = (index * 7919) % 400 + 1;
        const std::string& street = streets[index % streets.size()];
        // One record in three puts the number after the street and the rest put it before, so the
        // same address appears in both layouts.
        texts.push_back(index % 3 == 0 ? street + " " + std::to_string(number) : std::to_string(number) + " " + street);
        // Postal code from the street's position and the number. Index 1 gives 10000 + 1 * 1000 +
        // 320 % 3 = 11002, so records with equal streets and numbers often share a code.
        texts.push_back(std::to_string(10000 + (index % 5) * 1000 + number % 3));
        // The town changes every fifth record, independent of street and number, and every
        // eleventh record gets a second line "Apt 1". The last two strings pushed to texts are the
        // street line and postal code this record points into.
        list.push_back({texts[texts.size() - 2], index % 11 == 0 ? "Apt 1" : "", texts.back(), towns[(index / 5) % towns.size()], ""});
    }
    const std::vector<ValidatorAddress> records = Records(list);
    const DuplicateGroups one = FindDuplicateGroups(records, 1);
    const DuplicateGroups several = FindDuplicateGroups(records, 3);
    // More than a hundred groups show the list holds many copies, so equal results across thread
    // counts are a meaningful check, not two empty results.
    EXPECT_GT(one.GroupCount(), 100U);
    // Group indices, match kinds and per-record differences must all be identical for one thread
    // and for three.
    EXPECT_EQ(one.group, several.group);
    EXPECT_EQ(one.match, several.match);
    EXPECT_EQ(one.differences, several.differences);
}

}  // namespace
