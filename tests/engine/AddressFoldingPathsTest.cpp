#include "engine/AddressNormalizer.h"
#include "engine/AddressText.h"
#include "engine/AddressWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts that take every way through folding: pure ASCII (the short path), Latin letters of
// the table (no ICU), and letters beyond it (ICU case folding first).
const std::string_view kTexts[] = {
    "12 Main Street",     "HAUPTSTRASSE 5",   "Rue de l'Eglise",   "Queen's Road",     "12-14 Oak Ave",
    "12 - 14",            "12/3",             "#4",                "Apt#4",            "Hauptstr.5",
    "  Main   St.,  ",    "-12",              "PO Box 7/",         "c/o Smith & Co.",  "A1B 2C3",
    "Königsallee 27",     "Hauptstraße5",     "Saint-Étienne",     "ŁÓDŹ 3",           "Cañon City",
    "Queen\u2019s Road",  "ΑΘΉΝΑ 12",         "STRAẞE 9",          "北京 朝阳区 5",    "Çarşı Caddesi 3",
    "ǅemal Bijedića 1",   "K\xF6ln 5",        "",                  "   ",              "---",
};

// Whatever path a text takes, it folds as it does on the ICU path: the same text with a
// letter beyond the table after it (which sends the whole text through ICU) folds to the
// text's own form followed by that letter.
TEST(AddressFoldingPathsTest, EveryPathGivesTheFormOfTheUnicodePath) {
    for (const std::string_view text : kTexts) {
        const std::string alone = FoldAddressText(text);
        const std::string throughUnicode = FoldAddressText(std::string(text) + " \u0391");  // Greek capital alpha
        EXPECT_EQ(throughUnicode, alone.empty() ? "\u03B1" : alone + " \u03B1") << text;
    }
}

// Appending folds each text on its own: separators at a text's start give no space, and a
// digit after the text before it is not taken as a number joined to a word.
TEST(AddressFoldingPathsTest, AppendingFoldsEachTextOnItsOwn) {
    for (const std::string_view before : {"", "main st", "12"}) {
        for (const std::string_view text : kTexts) {
            std::string out(before);
            AppendFoldedAddressText(text, out);
            EXPECT_EQ(out, std::string(before) + FoldAddressText(text)) << before << " + " << text;
        }
    }
}

void ExpectSameForm(const NormalizedAddress& reused, const NormalizedAddress& fresh, std::string_view line) {
    EXPECT_EQ(reused.street, fresh.street) << line;
    EXPECT_EQ(reused.streetType, fresh.streetType) << line;
    EXPECT_EQ(reused.houseNumber, fresh.houseNumber) << line;
    EXPECT_EQ(reused.units, fresh.units) << line;
    EXPECT_EQ(reused.postalCode, fresh.postalCode) << line;
    EXPECT_EQ(reused.town, fresh.town) << line;
    EXPECT_EQ(reused.state, fresh.state) << line;
    EXPECT_EQ(reused.country, fresh.country) << line;
    EXPECT_EQ(reused.streetWords, fresh.streetWords) << line;
    EXPECT_EQ(reused.otherWords, fresh.otherWords) << line;
}

// One normaliser keeps its buffers from record to record: nothing of a record (its units,
// pieces, house number, places) may show in the next one's form. Records with much are
// followed by records with little, and the same place texts recur in another order.
TEST(AddressFoldingPathsTest, ReusedNormaliserGivesTheFormOfAFreshOne) {
    struct Record {
        std::string_view line1, line2, postalCode, town, state, country;
    };
    const Record records[] = {
        {"Königsallee 27, 3. OG", "Apt 4b; Hinterhaus 2", "40212", "Düsseldorf", "NRW", "DE"},
        {"Main St", "", "", "", "", ""},
        {"12 bis rue de la Paix", "Bâtiment B, étage 3", "75002", "Paris", "", "France"},
        {"", "", "75002", "Paris", "", "France"},
        {"C.so Vittorio Emanuele 5", "", "20122", "Milano", "MI", "IT"},
        {"Postbus 12", "Gartenweg 7", "1012 AB", "Düsseldorf", "", "DE"},
        {"Avenue Road 3", "", "", "北京", "", "CN"},
        {"12 Main St Apt 3", "", "62701", "Springfield", "IL", "US"},
        {"7", "", "", "Springfield", "NRW", "US"},
    };
    AddressNormalizer normalizer(AddressWords::Load());
    for (int pass = 0; pass < 2; ++pass) {
        for (const Record& record : records) {
            const NormalizedAddress& reused = normalizer.Normalize(record.line1, record.line2, record.postalCode,
                                                                   record.town, record.state, record.country);
            const NormalizedAddress fresh = NormalizeAddress(record.line1, record.line2, record.postalCode, record.town,
                                                             record.state, record.country, AddressWords::Load());
            ExpectSameForm(reused, fresh, record.line1);
        }
    }
}

}  // namespace
