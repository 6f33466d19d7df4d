#include "engine/AddressNormalizer.h"
#include "engine/AddressSimilarity.h"
#include "engine/AddressWords.h"
#include "engine/DuplicateGroups.h"
#include "engine/ValidatorAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// An address as a list gives it: street line, second line, postal code, town, country.
struct Address {
    std::string_view line1;
    std::string_view line2;
    std::string_view postalCode;
    std::string_view town;
    std::string_view country;
};

NormalizedAddress Normalized(const Address& address) {
    return NormalizeAddress(address.line1, address.line2, address.postalCode, address.town, "", address.country,
                            AddressWords::Load());
}

std::optional<AddressDifferences> Compare(const Address& a, const Address& b) {
    const NormalizedAddress first = Normalized(a);
    const NormalizedAddress second = Normalized(b);
    const auto forward = CompareAddresses(first.Parts(), second.Parts());
    EXPECT_EQ(forward, CompareAddresses(second.Parts(), first.Parts())) << "not symmetric: " << a.line1 << " / " << b.line1;
    return forward;
}

struct Pair {
    Address a;
    Address b;
    std::string_view reason;
};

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
    };
    for (const Pair& pair : pairs) {
        const auto differences = Compare(pair.a, pair.b);
        ASSERT_TRUE(differences.has_value()) << pair.a.line1 << " / " << pair.b.line1;
        EXPECT_EQ(DescribeDifferences(*differences), pair.reason) << pair.a.line1 << " / " << pair.b.line1;
    }
}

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
    };
    for (const auto& [a, b] : pairs)
        EXPECT_FALSE(Compare(a, b).has_value()) << a.line1 << " " << a.line2 << " / " << b.line1 << " " << b.line2;
}

std::vector<ValidatorAddress> Records(const std::vector<Address>& list) {
    std::vector<ValidatorAddress> records(list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Address& address = list[index];
        records[index].Set("i", address.line1, address.line2, address.postalCode, address.town, "", address.country, "");
    }
    return records;
}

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
    EXPECT_EQ(groups.GroupCount(), 2U);
}

// A record without a house number matches both "12" and "14" of its street; "14" must not
// join the group of "12" through it.
TEST(DuplicateGroupsTest, ChainsNeverJoinDifferentAddresses) {
    const std::vector<ValidatorAddress> records = Records({
        {"12 Main St", "", "62701", "Springfield", "US"},
        {"Main St", "", "62701", "Springfield", "US"},
        {"14 Main St", "", "62701", "Springfield", "US"},
    });
    const DuplicateGroups groups = FindDuplicateGroups(records, 1);
    EXPECT_EQ(groups.group[1], 0U);
    EXPECT_EQ(groups.Reason(1), "house number missing");
    EXPECT_EQ(groups.group[2], 2U);
    EXPECT_EQ(groups.match[2], DuplicateMatch::None);
}

// A list long enough to be split between threads, with copies spread far apart and blocks
// larger than the ones compared whole: any thread count gives the same groups.
TEST(DuplicateGroupsTest, SameGroupsOnOneThreadAndSeveral) {
    const std::vector<std::string> streets = {"Hauptstraße", "Bahnhofstr.", "Main Street", "rue de la Paix", "Kalverstraat"};
    const std::vector<std::string> towns = {"Berlin", "Hamburg", "Springfield", "Paris", "Amsterdam"};
    std::vector<std::string> texts;
    std::vector<Address> list;
    constexpr std::size_t kRecords = 60000;
    texts.reserve(kRecords * 2);
    for (std::size_t index = 0; index < kRecords; ++index) {
        const std::size_t number = (index * 7919) % 400 + 1;
        const std::string& street = streets[index % streets.size()];
        texts.push_back(index % 3 == 0 ? street + " " + std::to_string(number) : std::to_string(number) + " " + street);
        texts.push_back(std::to_string(10000 + (index % 5) * 1000 + number % 3));
        list.push_back({texts[texts.size() - 2], index % 11 == 0 ? "Apt 1" : "", texts.back(), towns[(index / 5) % towns.size()], ""});
    }
    const std::vector<ValidatorAddress> records = Records(list);
    const DuplicateGroups one = FindDuplicateGroups(records, 1);
    const DuplicateGroups several = FindDuplicateGroups(records, 3);
    EXPECT_GT(one.GroupCount(), 100U);
    EXPECT_EQ(one.group, several.group);
    EXPECT_EQ(one.match, several.match);
    EXPECT_EQ(one.differences, several.differences);
}

}  // namespace
