#include "engine/CountryTable.h"

#include "framework/base/FWTextDecoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace corvanel::resources {
extern const std::string_view kCountriesCsv;
}

TEST(CountryTable, EmbeddedTableHasItsShape) {
    const std::string_view csv = corvanel::resources::kCountriesCsv;
    const std::vector<std::string> lines = SplitText(csv, "\r\n");
    ASSERT_EQ(lines.size(), 259u);  // header, 257 rows, and the empty piece after the last CR LF
    EXPECT_EQ(lines.front(), "iso2,iso3,isonum,country");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 258);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 258);
    EXPECT_EQ(lines[1], ",,,Abkhazia");
    EXPECT_EQ(lines[2], "AF,AFG,4,Afganistan");
    EXPECT_EQ(lines[257], "ZW,ZWE,716,Zimbabwe");

    // The rows whose codes differ from today's standard, exactly as the table carries them.
    const std::vector<std::string_view> exceptions = {
        ",,,Abkhazia",       ",,,Kosovo",          ",,,Nagorno-Karabakh",   ",,,Northern Cyprus",
        ",,,Puntland",       ",,,South Ossetia",   ",,,Transdniestria",     "SS,SSD,,South Sudan",
        "CD,ZAR,180,Congo (Kinshasa)",             "AN,ANT,530,Netherlands Antilles",
        "SD,SDN,736,Sudan",  "BQ,BES,535,Bonaire", "BQ,BES,535,Saba",
    };
    for (const std::string_view row : exceptions) {
        SCOPED_TRACE(row);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), row), 1);
    }
}

TEST(CountryTable, KeepsOnlyRowsWithAllFourCodes) {
    // 257 rows less the seven without codes and South Sudan without a number.
    EXPECT_EQ(CountryTable::Load().GetRowCount(), 249u);
    EXPECT_EQ(&CountryTable::Load(), &CountryTable::Load());
}

TEST(CountryTable, NormalizeCountry) {
    struct Case {
        std::string_view text;
        std::string_view code;
    };
    const Case cases[] = {
        // Two bytes: upper-cased, never looked up.
        {"de", "DE"}, {"De", "DE"}, {"DE", "DE"}, {"uk", "GB"}, {"XX", "XX"}, {"SS", "SS"}, {"1x", "1X"},
        {"\xC3\xA4", "\xC3\xA4"},
        // Three bytes: a number first, else a three-letter code.
        {"276", "DE"}, {"deu", "DE"}, {"DEU", "DE"}, {"418", "LA"}, {"410", "KR"}, {"000", ""},
        {" 40", "AT"}, {"+40", "AT"}, {"40x", "AT"}, {"-40", ""}, {"999", ""}, {"xyz", ""},
        {"zar", "CD"}, {"180", "CD"}, {"ANT", "AN"}, {"530", "AN"}, {"SDN", "SD"}, {"736", "SD"},
        {"729", ""},
        {"SSD", ""}, {"728", ""},  // South Sudan has no number, so its row is dropped whole
        {"BES", "BQ"}, {"535", "BQ"},
        // Any other length: the name, ASCII case ignored.
        {"germany", "DE"}, {"GERMANY", "DE"}, {"Afghanistan", ""}, {"Afganistan", "AF"},
        {"Kosovo", ""}, {"South Sudan", ""}, {"United States", "US"}, {"United States of America", ""},
        {"", ""}, {" Germany", ""}, {"ivory coast", "CI"}, {"Holy See", "VA"}, {"Swaziland", "SZ"},
        {"Congo (Kinshasa)", "CD"}, {"congo (brazzaville)", "CG"}, {"saba", "BQ"}, {"Bonaire", "BQ"},
        {"Saint Christopher & Nevis", "KN"}, {"South Georgia & The South Sandwish Islands", "GS"},
        {"Cura\xC3\xA7" "ao", "CW"}, {"CURA\xC3\xA7" "AO", "CW"}, {"CURA\xC3\x87" "AO", ""},
        {"\xC3\x85land Islands", "AX"}, {"\xC3\xA5land islands", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalizeCountry(c.text), c.code);
    }
}

TEST(CountryTable, ParsesAnyTableText) {
    // UTF-16 with a BOM, mixed line breaks, comments, quotes and rows that must be dropped.
    const std::string_view rows =
        "iso2,iso3,isonum,country\r"
        "// XA,XAA,1,Commented Out\n"
        "\r\n"
        "XB,XBB,2,\"Bee, Land\"\r\n"
        "XC,XCC,3,Seas,Extra\n"      // five fields
        "XD,XDDD,4,Deee\n"           // four-letter code
        "XE,XEE,1000,Eeee\n"          // number too large
        "XF,XFF,0,Effe\n"             // number zero
        "XG,XGG,7,\n"               // no name
        "XH,XHH,08x,Aitch\n"        // the number stops at the first non-digit
        "XL,XLL,18446744073709551617,Ell\n"  // 2^64 + 1 saturates like strtoul, never wraps to 1
        "XI,XBB,2,bee, land\n"      // unquoted comma: five fields, dropped
        "XJ,XBB,2,BEE, LAND\r"      // same
        "XK,XBB,2,\"BEE, LAND\"";   // replaces the first row's keys
    std::string utf16 = "\xFF\xFE";
    for (const char c : rows) {
        utf16 += c;
        utf16 += '\0';
    }
    const CountryTable table(utf16);
    EXPECT_EQ(table.GetRowCount(), 3u);
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Bee, Land", "XK"}, {"XBB", "XK"}, {"002", "XK"}, {"8", ""}, {"008", "XH"}, {"aitch", "XH"},
        {"Commented Out", ""}, {"Ell", ""}, {"001", ""}, {"Seas", ""}, {"Deee", ""}, {"XEE", ""}, {"Eeee", ""}, {"Effe", ""}, {"XGG", ""},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(table.Normalize(text), code);
    }
    EXPECT_EQ(CountryTable("").GetRowCount(), 0u);
}
