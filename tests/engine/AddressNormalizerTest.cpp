/*
 * Checks the address engine with the bundled word tables. FoldAddressText lowers case, spells out
 * accented Latin letters and turns punctuation into single spaces. NormalizeAddress splits address
 * lines into street name, street type, house number and unit designators. ComparePostalCodes
 * classes how two postal codes differ, and AddressWords reads its comma-separated tables and finds
 * street-type endings.
 */
#include "engine/AddressNormalizer.h"
#include "engine/AddressText.h"
#include "engine/AddressWords.h"
#include "engine/PostalCodeText.h"

#include <gtest/gtest.h>

namespace {

// Normalises only the address lines and leaves postal code, town, state and country empty, since
// these tests look at the street fields.
NormalizedAddress Street(std::string_view line1, std::string_view line2 = {}) {
    return NormalizeAddress(line1, line2, "", "", "", "", AddressWords::Load());
}

// Umlauts and similar letters become two letters (ö gives oe, å gives aa), other accents are
// dropped (é gives e), sharp s becomes ss, apostrophes vanish, and other punctuation becomes one
// space, with runs and edges trimmed. A hyphen between digits stays (12-14), a letter next to a
// digit gets a space between them, # becomes a word of its own, Greek only changes case, and
// Chinese text is unchanged.
TEST(AddressTextTest, FoldsCaseAccentsAndPunctuation) {
    const struct {
        std::string_view text;
        std::string_view folded;
    } cases[] = {
        {"Königsallee", "koenigsallee"},
        {"HAUPTSTRASSE", "hauptstrasse"},
        {"Hauptstraße", "hauptstrasse"},
        {"Düsseldorf", "duesseldorf"},
        {"Ålesund", "aalesund"},
        {"Tromsø", "tromsoe"},
        {"Saint-Étienne", "saint etienne"},
        {"Rue de l'Église", "rue de leglise"},
        {"  Main   St.,  ", "main st"},
        {"12-14", "12-14"},
        {"12 - 14", "12 14"},
        {"#4", "# 4"},
        {"Hauptstr.5", "hauptstr 5"},
        {"Hauptstraße5", "hauptstrasse 5"},
        {"Cañon City", "canon city"},
        {"MÜNCHEN", "muenchen"},
        {"ŁÓDŹ", "lodz"},
        {"ΑΘΉΝΑ", "αθήνα"},
        {"STRAẞE", "strasse"},
        {"北京", "北京"},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(FoldAddressText(text), folded) << text;
}

// Invalid bytes are kept as they are rather than all replaced by one marker, so two texts that
// differ in one such byte still fold to different texts.
TEST(AddressTextTest, KeepsBytesThatAreNotUtf8) {
    EXPECT_NE(FoldAddressText("K\xF6ln"), FoldAddressText("K\xFCln"));
}

// Each family of street-type words reduces to one form, written apart or joined to the name.
TEST(AddressNormalizerTest, ReducesStreetTypeWordsToOneForm) {
    // Each inner list is one street in several spellings, with the first as reference. Every
    // spelling must give the same street, type and house number, whether the type word is
    // abbreviated, in capitals, hyphenated, written apart or joined to the name.
    const std::vector<std::vector<std::string_view>> families = {
        {"Hauptstraße 5", "Hauptstr. 5", "Haupt Straße 5", "HAUPTSTRASSE 5", "Haupt-Str. 5", "Hauptstr 5"},
        {"Gartenweg 3", "Garten Weg 3", "Garten-Weg 3"},
        {"Marktplatz 1", "Markt Platz 1"},
        {"Friedrich-Ebert-Allee 9", "Friedrich Ebert Allee 9"},
        {"Getreidegasse 9", "Getreide Gasse 9"},
        {"Kurfürstendamm 21", "Kurfuerstendamm 21"},
        {"12 Main Street", "12 main st", "12 MAIN ST.", "12 Main Str"},
        {"12 Oak Avenue", "12 Oak Ave", "12 Oak Av."},
        {"7 Sunset Boulevard", "7 Sunset Blvd"},
        {"3 Church Lane", "3 Church Ln"},
        {"9 Victoria Road", "9 Victoria Rd"},
        {"12 avenue des Champs", "12 av. des Champs", "12 Av des Champs"},
        {"4 boulevard Saint-Germain", "4 bd Saint Germain"},
        {"8 chemin des Écoliers", "8 ch. des Ecoliers"},
        {"Calle Mayor 5", "C/ Mayor 5", "Cl. Mayor 5"},
        {"Avenida de la Constitución 3", "Avda. de la Constitucion 3"},
        {"Piazza San Marco 1", "P.zza San Marco 1"},
        {"Corso Vittorio Emanuele 2", "C.so Vittorio Emanuele 2"},
        {"Kalverstraat 92", "Kalver Straat 92", "Kalverstr. 92"},
        {"Prinsengracht 263", "Prinsen Gracht 263"},
        {"Rua Augusta 10", "R. Augusta 10"},
        {"Nørregade 7", "Noerregade 7", "Nørre Gade 7"},
        {"Storgata 1", "Stor gata 1"},
        {"Drottninggatan 5", "Drottning Gatan 5"},
    };
    for (const auto& family : families) {
        const NormalizedAddress first = Street(family.front());
        // A non-empty reference street keeps a family from passing because every spelling reduced
        // to nothing.
        EXPECT_FALSE(first.street.empty()) << family.front();
        for (const std::string_view spelling : family) {
            const NormalizedAddress other = Street(spelling);
            EXPECT_EQ(other.street, first.street) << spelling << " / " << family.front();
            EXPECT_EQ(other.streetType, first.streetType) << spelling << " / " << family.front();
            EXPECT_EQ(other.houseNumber, first.houseNumber) << spelling;
        }
    }
}

// "St" is Saint before a name at the start of a street or after a type word, and the street
// type after a name; Saint, Sankt and Sint are one title.
TEST(AddressNormalizerTest, ReadsStByItsPlace) {
    // A Saint title joins the following name into one word, e.g. St Kilda gives saintkilda, while
    // Sainte stays apart as sainte. A direction word such as North or N is dropped from both
    // street and type. German Straße and Dutch straat both give st, like Street.
    const struct {
        std::vector<std::string_view> spellings;
        std::string_view street;
        std::string_view type;
    } families[] = {
        {{"12 St Kilda Rd", "12 Saint Kilda Road", "12 St. Kilda Road", "12 ST KILDA RD"}, "saintkilda", "rd"},
        {{"12 Main St", "12 Main Street", "12 Main St."}, "main", "st"},
        {{"4 St James St", "4 Saint James Street", "4 St. James St."}, "saintjames", "st"},
        {{"12 Main St North", "12 Main Street North", "12 N Main St"}, "main", "st"},
        {{"5 rue St Denis", "5 rue Saint-Denis", "5 r. St-Denis"}, "saintdenis", "rue"},
        {{"8 Ste Catherine", "8 Sainte-Catherine"}, "saintecatherine", ""},
        {{"Sankt-Georg-Straße 3", "St.-Georg-Str. 3", "St. Georg Straße 3"}, "saintgeorg", "st"},
        {{"Sint Jansstraat 4", "St. Jansstraat 4", "Sint-Jansstraat 4"}, "saintjans", "st"},
    };
    for (const auto& family : families) {
        for (const std::string_view spelling : family.spellings) {
            const NormalizedAddress address = Street(spelling);
            EXPECT_EQ(address.street, family.street) << spelling;
            EXPECT_EQ(address.streetType, family.type) << spelling;
        }
    }
    // Towns are read the same way: St before a name is taken as Saint.
    const auto town = [](std::string_view city) { return NormalizeAddress("", "", "", city, "", "", AddressWords::Load()).town; };
    EXPECT_EQ(town("St Albans"), "saintalbans");
    EXPECT_EQ(town("Saint-Albans"), "saintalbans");
    EXPECT_EQ(town("Sankt Augustin"), town("St. Augustin"));
    EXPECT_EQ(town("Ste-Foy"), "saintefoy");
    EXPECT_EQ(town("Ste"), "ste");  // no name after it
}

// Each case gives the house number, the units as kind and value joined by |, and the street name
// without its type. A letter or bis after a number joins it (12 a gives 12a) and a range stays
// 12-14. Apt, Flat, Suite, Wohnung, App. and bus give unit, and OG, étage, sal and hoog give
// floor; OG without a number gives nothing. Either line may hold the street, and a number inside a
// name, as in Straße des 17. Juni or 5th Avenue, is not a house number.
TEST(AddressNormalizerTest, ParsesHouseNumbersAndDesignators) {
    const struct {
        std::string_view line1;
        std::string_view line2;
        std::string_view number;
        std::string_view units;
        std::string_view street;
    } cases[] = {
        {"12 Main St", "", "12", "", "main"},
        {"12a Main St", "", "12a", "", "main"},
        {"Hauptstraße 12 a", "", "12a", "", "haupt"},
        {"Hauptstraße 12-14", "", "12-14", "", "haupt"},
        {"12 bis rue de la Paix", "", "12bis", "", "delapaix"},
        {"Rue de la Paix 12 bis", "", "12bis", "", "delapaix"},
        {"12 Main St Apt 3", "", "12", "unit 3", "main"},
        {"12 Main St", "Apt 3", "12", "unit 3", "main"},
        {"12 Main St #4", "", "12", "unit 4", "main"},
        {"Flat 2, 12 Main St", "", "12", "unit 2", "main"},
        {"12 Main St", "Suite 100", "12", "unit 100", "main"},
        {"Königsallee 27, 3. OG", "", "27", "floor 3", "koenigs"},
        {"Königsallee 27", "3. OG", "27", "floor 3", "koenigs"},
        {"3. OG", "Königsallee 27", "27", "floor 3", "koenigs"},
        {"Königsallee 27 3. OG", "", "27", "floor 3", "koenigs"},
        {"Hauptstraße 27 OG", "", "27", "", "haupt"},
        {"Hauptstraße 5", "Wohnung 3", "5", "unit 3", "haupt"},
        {"Rue du Rhône 5", "App. 5", "5", "unit 5", "durhone"},
        {"Rue du Rhône 5", "2e étage", "5", "floor 2", "durhone"},
        {"Rue Royale 12 bus 2", "", "12", "unit 2", "royale"},
        {"Building 4, Apartment 17", "1 Main St", "1", "bldg 4|unit 17", "main"},
        {"Acme GmbH", "Hauptstraße 5", "5", "", "haupt"},
        {"Landstraßer Gürtel 3", "Stiege 2, Top 14", "3", "entrance 2|unit 14", "landguertel"},
        {"Vesterbrogade 12", "2. sal", "12", "floor 2", "vesterbro"},
        {"Kalverstraat 92", "3 hoog", "92", "floor 3", "kalver"},
        {"Gartenweg 7", "Gebäude 7, Eingang B 4", "7", "bldg 7|unit 4", "garten"},
        {"Straße des 17. Juni", "", "", "", "des17juni"},
        {"5th Avenue", "", "", "", "5th"},
    };
    for (const auto& c : cases) {
        const NormalizedAddress address = Street(c.line1, c.line2);
        EXPECT_EQ(address.houseNumber, c.number) << c.line1 << " | " << c.line2;
        EXPECT_EQ(address.units, c.units) << c.line1 << " | " << c.line2;
        EXPECT_EQ(address.street, c.street) << c.line1 << " | " << c.line2;
    }
}

// Each pair is checked both ways, so every relation must be symmetric. Codes equal after dropping
// leading zeros give LeadingZero, and a nine-digit code starting with a five-digit one gives
// Extension. One changed digit or two swapped neighbours give Mistyped, letters included. 1011
// against 10115 is Different even though it is a prefix.
TEST(PostalCodeTextTest, RelatesPostalCodes) {
    const struct {
        std::string_view a;
        std::string_view b;
        PostalRelation relation;
    } cases[] = {
        {"10115", "10115", PostalRelation::Same},
        {"01067", "1067", PostalRelation::LeadingZero},
        {"00501", "501", PostalRelation::LeadingZero},
        {"021341234", "02134", PostalRelation::Extension},
        {"10115", "10116", PostalRelation::Mistyped},
        {"10115", "11015", PostalRelation::Mistyped},
        {"10115", "", PostalRelation::Missing},
        {"10115", "10151", PostalRelation::Mistyped},
        {"10115", "10227", PostalRelation::Different},
        {"10115", "1011", PostalRelation::Different},
        {"sw1a1aa", "sw1a2aa", PostalRelation::Mistyped},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComparePostalCodes(c.a, c.b), c.relation) << c.a << " / " << c.b;
        EXPECT_EQ(ComparePostalCodes(c.b, c.a), c.relation) << c.b << " / " << c.a;
    }
}

// Words are folded before lookup, so Apt. is found as apt and straße as strasse, and ending rows
// also match at a word's end. The comment line, the line bad line without commas and the row with
// an empty form are skipped, which leaves x with no type.
TEST(AddressWordsTest, ReadsTablesAndSkipsCommentsAndMalformedLines) {
    const AddressWords words("# comment\nword,st,Street\nending,st,straße\nbad line\nword,,x\n", "unit,unit,Apt.\nfloor,floor,OG\n");
    EXPECT_EQ(words.StreetType("street"), "st");
    EXPECT_EQ(words.StreetType("strasse"), "st");
    EXPECT_EQ(words.StreetType("x"), "");
    EXPECT_EQ(words.SplitTypeEnding("hauptstrasse").name, "haupt");
    EXPECT_EQ(words.SplitTypeEnding("strasse").form, "");  // no name before the ending
    EXPECT_EQ(words.FindDesignator("apt").kind, AddressWords::DesignatorKind::Unit);
    EXPECT_EQ(words.FindDesignator("og").kind, AddressWords::DesignatorKind::Floor);
    EXPECT_EQ(words.FindDesignator("street").kind, AddressWords::DesignatorKind::None);
}

// A long ending is found with one typing error where its first three letters stand unchanged
// after a name of three bytes at least; nowhere else, also when its letters are in the word.
TEST(AddressWordsTest, FindsALongEndingWithOneTypingErrorAfterAName) {
    // With only the strasse ending loaded, any ending that is found has the form st. The name
    // returned is the text before the ending's first three letters, e.g. bahnhof from
    // bahnhofstrasze.
    const AddressWords words("ending,st,strasse\n", "");
    const struct {
        std::string_view word;
        std::string_view name;  // empty: no ending found
    } cases[] = {
        {"bahnhofstrase", "bahnhof"},   // a letter left out
        {"bahnhofstrasze", "bahnhof"},  // one changed
        {"bahnhofstrassse", "bahnhof"}, // one added
        {"abcstrase", "abc"},           // the shortest name
        {"abstrase", ""},               // a name too short
        {"strase", ""},
        {"bahnhofsrtase", ""},          // the first three letters mistyped
        {"strbahnhofase", ""},          // its first letters only before the name's end
        {"bahnhoftsrsase", ""},         // its letters after the name, but not in a row
        {"bahnhofstrandweg", ""},       // more than one error away
    };
    for (const auto& [word, name] : cases) {
        // When no ending is found, both name and form come back empty, as the rows with an empty
        // name expect.
        const AddressWords::TypeEnding ending = words.SplitTypeEnding(word);
        EXPECT_EQ(ending.name, name) << word;
        EXPECT_EQ(ending.form, name.empty() ? "" : "st") << word;
    }
}

}  // namespace
