#include "engine/DuplicateGroups.h"
#include "engine/OtherCells.h"
#include "engine/ValidatorAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A list line: street line, postal code, town, and the cells that are no address part.
struct Line {
    std::string_view street;
    std::string_view postalCode;
    std::string_view town;
    OtherCells cells;
};

/// Groups two lines with their other cells; the later one's match and reason.
std::pair<DuplicateMatch, std::string> GroupPair(const Line& first, const Line& second) {
    std::vector<ValidatorAddress> records(2);
    records[0].Set("i", first.street, "", first.postalCode, first.town, "", "", "");
    records[1].Set("i", second.street, "", second.postalCode, second.town, "", "", "");
    const std::vector<OtherCells> cells = {first.cells, second.cells};
    const DuplicateGroups groups = FindDuplicateGroups(records, 1, OtherCellTable(cells));
    return {groups.match[1], groups.Reason(1)};
}

const OtherCells kSmith = {"John", "Smith", "19710412", "4839201"};
const OtherCells kSmithMistyped = {"Jonh", "Smith", "19710412", "4839201"};
const OtherCells kJones = {"Mary", "Jones", "19850730", "7720146"};
const OtherCells kSmithOtherDate = {"John", "Smith", "19650101", "1234567"};

TEST(OtherCellsEvidenceTest, AgreeingCellsLetASlipOfTheAddressMatch) {
    struct Case {
        Line a;
        Line b;
        std::string_view reason;
    };
    const Case cases[] = {
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"21 Main Street", "62701", "Springfield", kSmith}, "house number mistyped"},
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"13 Main St", "62701", "Springfield", kSmithMistyped}, "house number mistyped"},
        {{"Hauptstraße 7", "10115", "Berlin", kSmith}, {"Hauptsrtaße", "10115", "Berlin", kSmith}, "street spelled differently, house number missing"},
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"Kalverstraat 92", "1013 XX", "Amsterdam", kSmith}, "postal code or town differs"},
        {{"rue de la Paix 4", "75002", "Paris", kSmith}, {"rue de la Paix 4", "69002", "Lyon", kSmith}, "postal code or town differs"},
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"92", "1012 PH", "Amsterdam", kSmithMistyped}, "street missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a.street) + " / " + std::string(c.b.street));
        const auto [match, reason] = GroupPair(c.a, c.b);
        EXPECT_EQ(match, DuplicateMatch::Near);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(OtherCellsEvidenceTest, NeighboursStayApartWithoutAgreeingCells) {
    const Line cases[][2] = {
        // Other people at the neighbouring number, the same street in the next town.
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"21 Main Street", "62701", "Springfield", kJones}},
        {{"rue de la Paix 4", "75002", "Paris", kSmith}, {"rue de la Paix 4", "69002", "Lyon", kJones}},
        // One cell alike is not enough: two namesakes born on other days.
        {{"Hauptstraße 12", "10115", "Berlin", kSmith}, {"Hauptstraße 21", "10115", "Berlin", kSmithOtherDate}},
        // Short cells (a gender, a country code) are no evidence.
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", {"F", "NL", "A"}}, {"Kalverstraat 29", "1012 PH", "Amsterdam", {"F", "NL", "A"}}},
        // Even the same person: two flats of a building, or numbers two typing errors apart.
        {{"12 Main Street Apt 1", "62701", "Springfield", kSmith}, {"12 Main Street Apt 2", "62701", "Springfield", kSmith}},
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"134 Main Street", "62701", "Springfield", kSmith}},
        // A street on one side only must come with the same number.
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"29", "1012 PH", "Amsterdam", kSmith}},
        // A changed number and a changed place at once are two slips.
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"13 Main Street", "62704", "Chatham", kSmith}},
    };
    for (const auto& pair : cases) {
        SCOPED_TRACE(std::string(pair[0].street) + " / " + std::string(pair[1].street));
        EXPECT_EQ(GroupPair(pair[0], pair[1]).first, DuplicateMatch::None);
    }
}

TEST(OtherCellsEvidenceTest, CellsAgreeByColumnUpToOneTypingError) {
    EXPECT_TRUE(OtherCellsAgree(kSmith, kSmithMistyped));
    EXPECT_TRUE(OtherCellsAgree(kSmith, OtherCells{"JOHN", "smith", "19710412", ""}));
    // Given name and surname swapped agree; the same texts in columns further apart do not.
    EXPECT_TRUE(OtherCellsAgree(kSmith, OtherCells{"Smith", "John", "19710412", "4839201"}));
    EXPECT_FALSE(OtherCellsAgree(OtherCells{"Smith", "4839201", "John"}, OtherCells{"John", "4839201", "Smith"}));
    EXPECT_FALSE(OtherCellsAgree(kSmith, kSmithOtherDate));
    // Neighbouring customer numbers are different customers, whatever else agrees.
    EXPECT_FALSE(OtherCellsAgree(OtherCells{"100041", "Anna Lee", "+48 173 3301438"}, OtherCells{"100042", "Anna Lee", "+48 173 3301439"}));
    EXPECT_FALSE(OtherCellsAgree(kSmith, OtherCells{}));
}

}  // namespace
