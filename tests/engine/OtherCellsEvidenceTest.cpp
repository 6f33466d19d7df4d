#include "engine/DuplicateGroups.h"
#include "engine/OtherCells.h"
#include "engine/ValidatorAddress.h"

#include <gtest/gtest.h>

#include <span>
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

/// Groups lines with their other cells.
DuplicateGroups GroupLines(const std::vector<Line>& lines) {
    std::vector<ValidatorAddress> records(lines.size());
    std::vector<OtherCells> cells;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        records[index].Set("i", lines[index].street, "", lines[index].postalCode, lines[index].town, "", "", "");
        cells.push_back(lines[index].cells);
    }
    return FindDuplicateGroups(records, 1, OtherCellTable(cells));
}

/// Groups two lines with their other cells; the later one's match and reason.
std::pair<DuplicateMatch, std::string> GroupPair(const Line& first, const Line& second) {
    const DuplicateGroups groups = GroupLines({first, second});
    return {groups.match[1], groups.Reason(1)};
}

const OtherCells kSmith = {"John", "Smith", "19710412", "4839201"};
const OtherCells kSmithMistyped = {"Jonh", "Smith", "19710412", "4839201"};
const OtherCells kJones = {"Mary", "Jones", "19850730", "7720146"};
const OtherCells kSmithOtherDate = {"John", "Smith", "19650101", "1234567"};
// The same name and date of birth with another customer number: agreeing, not confirming.
const OtherCells kSmithOtherNumber = {"John", "Smith", "19710412", "9044716"};

/// Two lines and the later one's reason for its group; an empty reason: no match.
struct GroupedPair {
    Line a;
    Line b;
    std::string_view reason;
};

void ExpectGroupedPairs(std::span<const GroupedPair> pairs) {
    for (const GroupedPair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a.street) + " / " + std::string(pair.b.street));
        const auto [match, reason] = GroupPair(pair.a, pair.b);
        EXPECT_EQ(match, pair.reason.empty() ? DuplicateMatch::None : DuplicateMatch::Near);
        EXPECT_EQ(reason, pair.reason);
    }
}

TEST(OtherCellsEvidenceTest, AgreeingCellsLetASlipOfTheAddressMatch) {
    const GroupedPair pairs[] = {
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"21 Main Street", "62701", "Springfield", kSmith}, "house number mistyped"},
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"13 Main St", "62701", "Springfield", kSmithMistyped}, "house number mistyped"},
        {{"Hauptstraße 7", "10115", "Berlin", kSmith}, {"Hauptsrtaße", "10115", "Berlin", kSmith}, "street spelled differently, house number missing"},
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"Kalverstraat 92", "1013 XX", "Amsterdam", kSmith}, "postal code or town differs"},
        {{"rue de la Paix 4", "75002", "Paris", kSmith}, {"rue de la Paix 4", "69002", "Lyon", kSmith}, "postal code or town differs"},
        // the place on the later line only: the earlier lost it
        {{"rue de la Paix 4", "", "", kSmith}, {"rue de la Paix 4", "75002", "Paris", kSmith}, "postal code or town differs"},
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"92", "1012 PH", "Amsterdam", kSmithMistyped}, "street missing"},
    };
    ExpectGroupedPairs(pairs);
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
        // Even the same person: two flats of a building; numbers two typing errors apart
        // when the cells agree but do not confirm.
        {{"12 Main Street Apt 1", "62701", "Springfield", kSmith}, {"12 Main Street Apt 2", "62701", "Springfield", kSmith}},
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"134 Main Street", "62701", "Springfield", kSmithOtherNumber}},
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

// Cells that confirm one customer (a name, a date of birth and a customer number all alike)
// let the fields be weighed together: the street, the place and the flat outweigh a house
// number that differs, the number, the place and the flat a street named differently, and
// three typing errors are taken. Flats, another street with another number, and another
// postal code with another town stay apart.
TEST(OtherCellsEvidenceTest, ConfirmingCellsOutweighOneFieldThatDiffers) {
    const OtherCells smithSwapped = {"Smith", "John", "19710412", "4839201"};
    const GroupedPair pairs[] = {
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"134 Main St", "62701", "Springfield", kSmith}, "house number differs"},
        {{"Hauptstraße 12", "10115", "Berlin", kSmith}, {"Hauptstr. 47", "10115", "Berlin", smithSwapped}, "house number differs"},
        {{"Kalverstraat 92", "1012 PH", "Amsterdam", kSmith}, {"Kalverstraat 17", "1012 PH", "Amsterdam", {"John", "Smiht", "19710412", ""}}, "house number differs"},
        {{"8 rue de la Paix", "75002", "Paris", kSmith}, {"80 rue de la Paix", "75002", "Pairs", kSmith}, "town spelled differently, house number mistyped"},
        {{"35 Esperance Street", "2046", "Bicton", kSmith}, {"35 Esperancep Street", "2064", "Bicron", kSmith},
         "street spelled differently, postal code mistyped, town spelled differently"},
        // A copy with an error in every address part meets its original through its cells.
        {{"Wilhelminastraat 12", "2011 VM", "Haarlem", kSmith}, {"Wilhelmnastraat 12", "2011 MV", "Haarlme", smithSwapped},
         "street spelled differently, postal code mistyped, town spelled differently"},
        {{"12 Main Street Apt 1", "62701", "Springfield", kSmith}, {"40 Main Street Apt 1", "62701", "Springfield", kSmith}, "house number differs"},
        {{"12 Main Street Apt 1", "62701", "Springfield", kSmith}, {"40 Main Street Apt 2", "62701", "Springfield", kSmith}, ""},
        {{"Hauptstraße 12", "10115", "Berlin", kSmith}, {"Lindenweg 12", "10115", "Berlin", kSmith}, "street differs"},
        {{"Hauptstraße 12", "10115", "Berlin", kSmith}, {"Lindenweg 12", "10115", "Berlin", kSmithOtherNumber}, ""},
        {{"12 Main Street", "62701", "Springfield", kSmith}, {"40 Oak Avenue", "62701", "Springfield", kSmith}, ""},
        {{"12 Main Street Apt 1", "62701", "Springfield", kSmith}, {"12 Oak Avenue Apt 2", "62701", "Springfield", kSmith}, ""},
        {{"Hauptstraße 12", "10115", "Berlin", kSmith}, {"Hauptstraße 40", "20095", "Hamburg", kSmith}, ""},
        {{"rue de la Paix 4", "75002", "Paris", kSmith}, {"rue de la Paix 4", "69002", "Lyon", kSmithOtherNumber}, "postal code or town differs"},
        {{"rue de la Paix 4", "75002", "Paris", kSmith}, {"rue de la Paix 9", "69002", "Lyon", kSmith}, ""},
    };
    ExpectGroupedPairs(pairs);
}

// Every record of a group matches the group's first record itself. "21" joins "12" only
// through the cells both lines share; an exact copy of "21" on another customer's line does
// not match "12", and then it keeps its original in a group of their own.
TEST(OtherCellsEvidenceTest, ExactCopiesNeverReachAFirstRecordThroughTheirOriginalsEvidence) {
    const Line twelve = {"12 Main Street", "62701", "Springfield", kSmith};
    const Line twentyOne = {"21 Main Street", "62701", "Springfield", kSmith};
    const Line twentyOneMistyped = {"21 Main Street", "62701", "Springfield", kSmithMistyped};
    const Line twentyOneJones = {"21 Main Street", "62701", "Springfield", kJones};
    using Match = DuplicateMatch;
    struct Case {
        std::vector<Line> lines;
        std::vector<std::uint32_t> groups;
        std::vector<DuplicateMatch> matches;
    };
    const Case cases[] = {
        // The copy's own cells agree with the first record's: it stays.
        {{twelve, twentyOne, twentyOneMistyped}, {0, 0, 0}, {Match::First, Match::Near, Match::Exact}},
        {{twelve, twentyOne, twentyOneJones}, {0, 1, 1}, {Match::None, Match::First, Match::Exact}},
        // Copies that joined before leave with their original.
        {{twelve, twentyOne, twentyOneMistyped, twentyOneJones}, {0, 1, 1, 1}, {Match::None, Match::First, Match::Exact, Match::Exact}},
        // A first record with other members keeps them.
        {{twelve, twentyOne, twelve, twentyOneJones}, {0, 1, 0, 1}, {Match::First, Match::First, Match::Exact, Match::Exact}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        const DuplicateGroups groups = GroupLines(c.lines);
        EXPECT_EQ(groups.group, c.groups);
        EXPECT_EQ(groups.match, c.matches);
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

    EXPECT_TRUE(OtherCellsConfirm(kSmith, OtherCells{"John", "Smiht", "19710412", "4839201"}));
    // A short cell with a typing error disagrees: "John" and "Jonh" are two names.
    EXPECT_FALSE(OtherCellsConfirm(kSmith, kSmithMistyped));
    EXPECT_TRUE(OtherCellsConfirm(kSmith, OtherCells{"Smith", "John", "19710412", ""}));
    EXPECT_TRUE(OtherCellsAgree(kSmith, kSmithOtherNumber));
    EXPECT_FALSE(OtherCellsConfirm(kSmith, kSmithOtherNumber));
    // Two alike are agreement, not confirmation; names alone (relatives, namesakes) or short
    // codes neither: a number that identifies, of six bytes or more, must be among them.
    EXPECT_FALSE(OtherCellsConfirm(kSmith, OtherCells{"John", "Smith", "", ""}));
    EXPECT_FALSE(OtherCellsConfirm(OtherCells{"Mr", "Johnathan", "Smithson"}, OtherCells{"Mr", "Johnathan", "Smithson"}));
    EXPECT_FALSE(OtherCellsConfirm(OtherCells{"F", "NL", "A", "1"}, OtherCells{"F", "NL", "A", "1"}));
    EXPECT_TRUE(OtherCellsConfirm(OtherCells{"Erin", "Reid", "", "7311880"}, OtherCells{"Erin", "Reid", "", "7311880"}));
    // Coordinates of a parcel list: two lots of one block share their representative point.
    const OtherCells parcel = {"6", "-145471.6", "-17707.1", "34.688534"};
    EXPECT_FALSE(OtherCellsConfirm(parcel, parcel));
    EXPECT_TRUE(OtherCellsConfirm(OtherCells{"Anna", "Lee", "12.04.1971"}, OtherCells{"Anna", "Lee", "12.04.1971"}));
}

}  // namespace
