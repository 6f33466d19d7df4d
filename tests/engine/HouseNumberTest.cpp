// A list with street name and house number in columns of their own is read as one street line
// per record, in the order the record's country writes it.

#include "engine/HouseNumberOrder.h"
#include "engine/ValidatorAddressList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using corvanel::test::TempDir;
using corvanel::test::WriteBytes;

namespace {

// Loads one list from the given bytes in a fresh temporary directory. `dir` is declared before
// `list`, so the directory exists when the constructor writes the file and is destroyed only after
// the list.
struct Loaded {
    TempDir dir;
    ValidatorAddressList list;

    Loaded(std::string_view bytes, const ListFormat& format) {
        const std::string path = dir.File("list.csv");
        WriteBytes(path, bytes);
        ListLoadOptions options;
        options.format = format;
        options.threads = 1;
        list.Load(path, options);
    }

    // Collects the first street line of every record in file order, which is where street and
    // number are joined.
    std::vector<std::string> Streets() const {
        std::vector<std::string> streets;
        for (const ValidatorAddress& address : list.GetAddresses()) streets.emplace_back(address.GetAddress1());
        return streets;
    }
};

// Builds a format with extended detection on. Leaving `language` empty lets detection take the
// list's language from the file itself, as the German header case below shows.
ListFormat Extended(std::optional<std::string> language = std::nullopt) {
    ListFormat format;
    format.extendedDetection = true;
    format.language = std::move(language);
    return format;
}

/// The export of a list's lines without the status and result columns it adds.
std::vector<std::string> ExportedCells(const ValidatorAddressList& list, char separator) {
    // The export appends ten result columns to each line, and cutting at the last separator ten
    // times strips them. Each exported line must therefore hold at least ten separators; otherwise
    // rfind gives npos and erase throws std::out_of_range.
    constexpr std::size_t kAddedColumns = 10;
    std::vector<std::string> lines;
    std::istringstream exported(list.GetViewText());
    for (std::string line; std::getline(exported, line);) {
        // Example: "Dorpsstraat;12;a;;6711 AA;Ede;UNKNOWN;;;;;;;;;" ends in ten separators, and
        // ten cuts leave "Dorpsstraat;12;a;;6711 AA;Ede".
        for (std::size_t column = 0; column < kAddedColumns; ++column) line.erase(line.rfind(separator));
        lines.push_back(line);
    }
    return lines;
}

/// The export of `list` holds the file's own columns: as a load without the house number
/// exports them.
void ExpectExportKeepsTheColumns(const ValidatorAddressList& list, std::string_view file, ListFormat format) {
    // `format` is a copy, so clearing the house number column here leaves the caller's format
    // untouched. The reload keeps number and street apart and gives the reference export.
    format.columns[JobControl::HouseNumberColumn] = -1;
    const char separator = list.GetJobControl().separator;
    const std::vector<std::string> withNumbers = ExportedCells(list, separator);
    // The export has one line per record plus the header line.
    EXPECT_EQ(withNumbers.size(), list.GetAddresses().size() + 1);
    // An equal export from a load without a house number column shows that the joined street line
    // is not written back into the file's cells.
    EXPECT_EQ(withNumbers, ExportedCells(Loaded(file, format).list, separator));
}

TEST(HouseNumber, TheOrderComesFromTheCountryElseTheListsLanguage) {
    const HouseNumberOrder& order = HouseNumberOrder::Load();
    struct Case {
        const char* country;
        const char* language;
        HouseNumberPlace place;
    };
    // Traced: "FR" with "de" gives BeforeStreet and "NL" with "fr" gives AfterStreet, so a known
    // country outranks the language. "XX" with "sv" falls back to the language, "FR" matches as a
    // language regardless of case, and with neither known the place is BeforeStreet.
    const Case cases[] = {
        {"US", "", HouseNumberPlace::BeforeStreet}, {"FR", "de", HouseNumberPlace::BeforeStreet},
        {"DE", "", HouseNumberPlace::AfterStreet},  {"NL", "fr", HouseNumberPlace::AfterStreet},
        {"", "de", HouseNumberPlace::AfterStreet},  {"", "FR", HouseNumberPlace::BeforeStreet},
        {"XX", "sv", HouseNumberPlace::AfterStreet}, {"", "", HouseNumberPlace::BeforeStreet},
        {"", "xx", HouseNumberPlace::BeforeStreet},
    };
    for (const Case& c : cases)
        EXPECT_EQ(order.For(c.country, c.language), c.place) << c.country << " " << c.language;

    EXPECT_EQ(JoinHouseNumber("Main St", "12", HouseNumberPlace::BeforeStreet), "12 Main St");
    EXPECT_EQ(JoinHouseNumber("Hauptstraße", "12a", HouseNumberPlace::AfterStreet), "Hauptstraße 12a");
    // An empty number or an empty street yields the other part alone, with no stray space.
    EXPECT_EQ(JoinHouseNumber("Hauptstraße", "", HouseNumberPlace::AfterStreet), "Hauptstraße");
    EXPECT_EQ(JoinHouseNumber("", "7", HouseNumberPlace::AfterStreet), "7");

    // A table of its own: unknown kinds and places are left out.
    const HouseNumberOrder own("# comment\ncountry,de,before\nlanguage,EN,after\ncountry,AT,sideways\nregion,X,after\n");
    // Keys match regardless of case: "de" listed in lower case answers "DE", and "EN" answers
    // "en".
    EXPECT_EQ(own.For("DE", ""), HouseNumberPlace::BeforeStreet);
    EXPECT_EQ(own.For("", "en"), HouseNumberPlace::AfterStreet);
    // "AT" has only a "sideways" row, which was dropped, so the language row for "en" decides.
    EXPECT_EQ(own.For("AT", "en"), HouseNumberPlace::AfterStreet);
}

TEST(HouseNumber, AGermanListJoinsTheNumberAfterTheStreet) {
    const std::string file =
        "Straße;Hausnummer;PLZ;Ort\n"
        "Hauptstraße;12;10115;Berlin\n"
        "Hauptstraße;14;10115;Berlin\n"
        "Bahnhofstraße;;80331;München\n"
        "Hauptstraße;12;10115;Berlin\n";
    // The list has no country column, so the given language "de" puts the number after the street
    // in every record. Straße is found as column 0 and Hausnummer as column 1.
    const Loaded german(file, Extended("de"));
    const JobControl& job = german.list.GetJobControl();
    EXPECT_EQ(job.columns[JobControl::Address1Column], 0);
    EXPECT_EQ(job.columns[JobControl::HouseNumberColumn], 1);
    // The Bahnhofstraße row has an empty number cell, so its line is the street alone.
    EXPECT_EQ(german.Streets(),
              (std::vector<std::string>{"Hauptstraße 12", "Hauptstraße 14", "Bahnhofstraße", "Hauptstraße 12"}));
    // Two houses of one street are two addresses; the same house twice is a duplicate.
    const auto& addresses = german.list.GetAddresses();
    // Records 0 and 1 differ only in their number yet are not duplicates, so the number takes part
    // in the duplicate comparison. Record 3 repeats record 0 exactly.
    EXPECT_NE(addresses[1].GetStatus(), kStatusDuplicate);
    EXPECT_EQ(addresses[3].GetStatus(), kStatusDuplicate);
    ExpectExportKeepsTheColumns(german.list, file, Extended("de"));
    // The job control text holds only the keys the validation service knows.
    EXPECT_EQ(german.list.GetJobControlText().find("House"), std::string::npos);

    // Without a given language the German header names give it; a header in English words
    // and no country put the number first.
    EXPECT_EQ(Loaded(file, Extended()).Streets()[0], "Hauptstraße 12");
    const std::string english = "Street;House Number;Zip;City\nMain Street;12;10115;Springfield\n";
    // "House Number" is found as the number column, and English header words give BeforeStreet,
    // the same place as no language at all.
    EXPECT_EQ(Loaded(english, Extended()).Streets()[0], "12 Main Street");
}

TEST(HouseNumber, AnOpenAddressesListJoinsEachRecordInItsCountrysOrder) {
    const std::string file =
        "LON,LAT,NUMBER,STREET,UNIT,CITY,DISTRICT,REGION,POSTCODE,ID,HASH\n"
        "-73.99,40.73,120,Broadway,,New York,,NY,10271,1,a1\n"
        "-73.99,40.73,122,Broadway,,New York,,NY,10271,2,a2\n"
        "-73.99,40.73,,Broadway,,New York,,NY,10271,3,a3\n";
    // NUMBER (column 2) and STREET (column 3) are joined in the order the list's place gives, not
    // in the order of the columns. The third record has no number.
    const Loaded openAddresses(file, Extended());
    EXPECT_EQ(openAddresses.Streets(), (std::vector<std::string>{"120 Broadway", "122 Broadway", "Broadway"}));
    // Three records on one street with different or missing numbers give three distinct addresses.
    for (const ValidatorAddress& address : openAddresses.list.GetAddresses())
        EXPECT_NE(address.GetStatus(), kStatusDuplicate) << address.GetAddress1();
    ExpectExportKeepsTheColumns(openAddresses.list, file, Extended());
    // The exported data line equals the input line byte for byte, with number and street still in
    // their own cells.
    EXPECT_EQ(ExportedCells(openAddresses.list, ',')[1], "-73.99,40.73,120,Broadway,,New York,,NY,10271,1,a1");

    // The record's country decides before the list's language.
    const std::string mixed =
        "Street,Number,Zip,City,Country\n"
        "Main St,5,12345,Springfield,US\n"
        "Hauptstraße,7,10115,Berlin,Germany\n"
        "Rue de Rivoli,10,75001,Paris,FRA\n";
    // The country cell is read in several forms: "US" as a two-letter code, "Germany" as a name
    // and "FRA" as a three-letter code. Each overrides the list's "de".
    EXPECT_EQ(Loaded(mixed, Extended("de")).Streets(),
              (std::vector<std::string>{"5 Main St", "Hauptstraße 7", "10 Rue de Rivoli"}));
}

/// Every record's second line.
std::vector<std::string> SecondLines(const ValidatorAddressList& list) {
    // Collects the second line of each record in file order, where floors, doors and flats end up.
    std::vector<std::string> lines;
    for (const ValidatorAddress& address : list.GetAddresses()) lines.emplace_back(address.GetAddress2());
    return lines;
}

// Collects the status code of each record in file order.
std::vector<std::int32_t> Statuses(const ValidatorAddressList& list) {
    std::vector<std::int32_t> statuses;
    for (const ValidatorAddress& address : list.GetAddresses()) statuses.push_back(address.GetStatus());
    return statuses;
}

TEST(HouseNumber, SuffixesFloorsAndUnitsJoinTheirLines) {
    struct Case {
        std::string_view number;
        std::string_view suffix;
        std::string joined;
    };
    // Traced: a single letter joins the number directly ("12a"), while a word or a digit is set
    // off by a space ("12 bis", "12 2"). An empty part leaves the other part alone.
    for (const Case& c : {Case{"12", "a", "12a"}, Case{"12", "bis", "12 bis"}, Case{"12", "2", "12 2"}, Case{"12", "", "12"},
                          Case{"", "B", "B"}})
        EXPECT_EQ(JoinNumberSuffix(c.number, c.suffix), c.joined) << c.number << " " << c.suffix;
    // AddNumberSuffix finds the number inside an already joined street line, at its start or at
    // its end, and attaches the suffix by the same rule.
    EXPECT_EQ(AddNumberSuffix("12 Main St", "a"), "12a Main St");
    EXPECT_EQ(AddNumberSuffix("Hauptstr. 12", "a"), "Hauptstr. 12a");
    EXPECT_EQ(AddNumberSuffix("Rue X 4", "bis"), "Rue X 4 bis");
    // The parts are the existing second line, the floor and the door or flat. Floor and door are
    // joined with a space, and the result follows a non-empty second line after ", ".
    EXPECT_EQ(JoinBuildingParts("", "3", "th"), "3 th");
    EXPECT_EQ(JoinBuildingParts("c/o Lee", "", "4B"), "c/o Lee, 4B");
    EXPECT_EQ(JoinBuildingParts("Hinterhaus", "", ""), "Hinterhaus");
}

// A letter, floor, door or flat in a column of its own is part of the delivery point: two
// neighbours in one house stay two addresses, the same flat twice is a duplicate, and the
// export keeps the file's own columns.
TEST(HouseNumber, LettersFloorsAndDoorsInColumnsOfTheirOwnTellNeighboursApart) {
    const std::string dutch =
        "straat;huisnummer;huisletter;huisnummertoevoeging;postcode;woonplaats\n"
        "Dorpsstraat;12;a;;6711 AA;Ede\n"
        "Dorpsstraat;12;b;;6711 AA;Ede\n"
        "Dorpsstraat;12;;;6711 AA;Ede\n"
        "Dorpsstraat;12;;2;6711 AA;Ede\n"
        "Dorpsstraat;12;a;;6711 AA;Ede\n";
    // Of the Dutch headers, huisletter becomes the suffix column and joins the street line.
    // Huisnummertoevoeging becomes the unit column and goes to the second line.
    const Loaded inDutch(dutch, Extended());
    const JobControl& job = inDutch.list.GetJobControl();
    EXPECT_EQ(job.columns[JobControl::HouseNumberSuffixColumn], 2);
    EXPECT_EQ(job.columns[JobControl::UnitColumn], 3);
    EXPECT_EQ(inDutch.Streets(), (std::vector<std::string>{"Dorpsstraat 12a", "Dorpsstraat 12b", "Dorpsstraat 12",
                                                             "Dorpsstraat 12", "Dorpsstraat 12a"}));
    EXPECT_EQ(SecondLines(inDutch.list), (std::vector<std::string>{"", "", "", "2", ""}));
    // Records 2 and 3 share "Dorpsstraat 12" but differ in the second line. Only record 4, which
    // repeats record 0, is a duplicate.
    EXPECT_EQ(Statuses(inDutch.list), (std::vector<std::int32_t>{kStatusUnknown, kStatusUnknown, kStatusUnknown,
                                                                  kStatusUnknown, kStatusDuplicate}));
    ExpectExportKeepsTheColumns(inDutch.list, dutch, Extended());

    const std::string danish =
        "vejnavn;husnr;etage;dør;postnr;postnrnavn\n"
        "Nørregade;12;3;th;1165;København K\n"
        "Nørregade;12;3;tv;1165;København K\n"
        "Nørregade;12;st;;1165;København K\n"
        "Nørregade;12;3;th;1165;København K\n";
    const Loaded inDanish(danish, Extended());
    EXPECT_EQ(inDanish.list.GetJobControl().columns[JobControl::FloorColumn], 2);
    // A floor without a door gives the floor alone ("st"). Records 0 and 1 differ only in their
    // door, so neither is a duplicate.
    EXPECT_EQ(SecondLines(inDanish.list), (std::vector<std::string>{"3 th", "3 tv", "st", "3 th"}));
    EXPECT_EQ(Statuses(inDanish.list),
              (std::vector<std::int32_t>{kStatusUnknown, kStatusUnknown, kStatusUnknown, kStatusDuplicate}));

    // Beside a second line, a flat column joins it.
    const Loaded flats("Street,Address 2,Apt,City,Zip\n12 Main St,c/o Lee,4B,Springfield,62701\n"
                       "12 Main St,c/o Lee,4C,Springfield,62701\n",
                       Extended());
    // "Apt" becomes the unit column even beside an "Address 2" column, and its value is appended
    // to that second line.
    EXPECT_EQ(flats.list.GetJobControl().columns[JobControl::UnitColumn], 2);
    EXPECT_EQ(SecondLines(flats.list), (std::vector<std::string>{"c/o Lee, 4B", "c/o Lee, 4C"}));
}

TEST(HouseNumber, ANumberColumnWithoutAStreetColumnIsNoAddressPart) {
    const Loaded numbers("Number,Zip,City\n1,12345,Springfield\n2,12345,Springfield\n", Extended());
    // Extended detection finds "Number" only beside a street column, so here it stays -1.
    EXPECT_EQ(numbers.list.GetJobControl().columns[JobControl::HouseNumberColumn], -1);

    // Given by hand it is used as it is; the standard rules alone never find one.
    ListFormat byHand;
    // Columns count from zero, so 1 is the "No" column. With no language or country the numbers go
    // before the street.
    byHand.columns[JobControl::HouseNumberColumn] = 1;
    const std::string file = "Street,No,City,Zip\nMain St,5,Springfield,12345\nMain St,6,Springfield,12345\n";
    EXPECT_EQ(Loaded(file, byHand).Streets(), (std::vector<std::string>{"5 Main St", "6 Main St"}));
    // A default ListFormat leaves extended detection off, so "No" is not picked and the streets
    // stay bare.
    const Loaded rules(file, ListFormat());
    EXPECT_EQ(rules.list.GetJobControl().columns[JobControl::HouseNumberColumn], -1);
    EXPECT_EQ(rules.Streets(), (std::vector<std::string>{"Main St", "Main St"}));
}

}  // namespace
