#include "engine/HeaderNames.h"
#include "engine/JobControl.h"
#include "engine/LenientFields.h"
#include "engine/ListEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(ListEncoding, NamesGiveUnicodeShapesOrIcuCharsets) {
    struct Case {
        std::string name;
        std::string bytes;
        int width;
        bool littleEndian;
        std::string charset;
    };
    const std::vector<Case> cases = {
        {"UTF8", "abc", 1, false, ""},
        {"us-ascii", "abc", 1, false, ""},
        {"utf-16le", std::string("a\0", 2), 2, true, ""},
        {"UTF-16BE", std::string("\0a", 2), 2, false, ""},
        {"utf-16", std::string("\xFF\xFE" "a\0", 4), 2, true, ""},
        {"utf-32", std::string("\0\0\xFE\xFF\0\0\0a", 8), 4, false, ""},
        {"latin1", "abc", 1, false, "iso-8859-1"},
        {"cp1252", "abc", 1, false, "windows-1252"},
        {"Windows-1250", "abc", 1, false, "windows-1250"},
        {"sjis", "abc", 1, false, "shift_jis"},
        {"ISO-8859-15", "abc", 1, false, "iso-8859-15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ListEncoding> encoding = ListEncodingNamed(c.name, c.bytes);
        ASSERT_TRUE(encoding.has_value());
        EXPECT_EQ(encoding->charset, c.charset);
        if (c.charset.empty()) {
            EXPECT_EQ(encoding->shape.width, c.width);
            EXPECT_EQ(encoding->shape.littleEndian, c.littleEndian);
        }
    }
    for (const std::string name : {"bogus", "", "utf-99"}) EXPECT_FALSE(ListEncodingNamed(name, "abc")) << name;
}

TEST(ListEncoding, CodePagesDecodeStrictlyToUtf8) {
    struct Case {
        std::string charset;
        std::string bytes;
        bool ok;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"windows-1252", "M\xFC\x80", true, "Mü€"},
        {"iso-8859-1", "M\xFC\x80", true, "Mü\xC2\x80"},
        {"iso-8859-15", "\xA4", true, "€"},
        {"shift_jis", "\x93\x8C\x8B\x9E", true, "東京"},
        {"windows-1252", "a\x81", true, "a\xC2\x81"},
        {"shift_jis", "\xFF\xFF", false, ""},
        {"shift_jis", "\x93", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset + " " + c.text);
        std::string bytes = c.bytes;
        EXPECT_EQ(DecodeListBytes(bytes, ListEncoding{{1, false, false}, c.charset}), c.ok);
        EXPECT_EQ(bytes, c.text);
    }
    EXPECT_EQ(CodePageOfFileType("text/csv; charset=windows-1252"), "windows-1252");
    EXPECT_EQ(CodePageOfFileType("text/plain; charset=utf-16le"), "");
    EXPECT_EQ(CodePageOfFileType("text/plain"), "");
}

TEST(ListEncoding, GuessesTheCharsetOfTextThatIsNotUtf8) {
    struct Case {
        std::string bytes;
        std::string charset;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Stra\xDF" "e,M\xFCnchen\n", "windows-1252", "Straße,München\n"},
        // A few bytes that the detector takes for Cyrillic are still read as Western text.
        {"a\x81\xE9\n", "windows-1252", "a\xC2\x81" "é\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        std::string bytes = c.bytes;
        std::string why;
        EXPECT_EQ(DecodeGuessedCharset(bytes, why), c.charset) << why;
        EXPECT_EQ(bytes, c.text);
        EXPECT_TRUE(why.starts_with("the bytes are not valid UTF-8")) << why;
    }
}

TEST(LenientFields, AQuoteOpensAFieldOnlyAtItsStart) {
    struct Case {
        std::string text;
        std::vector<std::size_t> fields;
        bool repaired;
        std::string repairedText;
    };
    const std::vector<Case> cases = {
        {"a,12\" pipe,c\nO\"Brien,x,y", {3, 3}, true, "a,\"12\"\" pipe\",c\n\"O\"\"Brien\",x,y"},
        {"\"x,y\",b\n \"q\"\"uote\",c\n", {2, 2, 0}, false, ""},
        {"\"multi\nline\",b\nc,d", {2, 2}, false, ""},
        // A quote that opens a field but is never closed is a character as well.
        {"\"open,b\nc,d", {2, 2}, true, "\"\"\"open\",b\nc,d"},
        {"", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::size_t> fields;
        for (const LenientRecord& record : ScanLenientRecords(c.text, ',', SIZE_MAX)) fields.push_back(record.fields);
        EXPECT_EQ(fields, c.fields);
        std::string text = c.text;
        EXPECT_EQ(RepairStrayQuotes(text, ','), c.repaired);
        EXPECT_EQ(text, c.repaired ? c.repairedText : c.text);
    }
}

TEST(LenientFields, ASeparatorFitsWhenTheTableAgrees) {
    struct Case {
        std::string text;
        char separator;
        std::size_t fields;
        std::size_t leadingLines;
    };
    const std::vector<Case> cases = {
        {"a,b\nc,d\n", ',', 2, 0},
        {"a,b\nc,d\ne\n", ',', 0, 0},                          // two fields need every line
        {"Title\n\na,b,c\n1,2,3\n4,5,6\n", ',', 3, 2},         // title lines above the table
        {"a,b,c,d,e\n1,2,3,4\n5,6,7,8\n9,1,2,3\n", ',', 4, 0},  // ragged by one field
        {"one,two three\nfour five\nsix\n", ',', 0, 0},
        {"a|b|c\n1|2|3\n", '|', 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SeparatorFit fit = FitSeparator(ScanLenientRecords(c.text, c.separator, SIZE_MAX), c.separator);
        EXPECT_EQ(fit.fields, c.fields);
        EXPECT_EQ(fit.leadingLines, c.leadingLines);
    }
}

TEST(HeaderNames, KnowsNamesInManyLanguagesAndForms) {
    const HeaderNames& names = HeaderNames::Load();
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
        {"Straße", JobControl::Address1Column},     {"STRASSE", JobControl::Address1Column},
        {"Address Line 1", JobControl::Address1Column}, {"Mailing Street", JobControl::Address1Column},
        {"Home Address 2", JobControl::Address2Column}, {"PLZ", JobControl::PostalCodeColumn},
        {"Code postal", JobControl::PostalCodeColumn}, {"郵便番号", JobControl::PostalCodeColumn},
        {"Home ZipCode", JobControl::PostalCodeColumn}, {"Woonplaats", JobControl::CityColumn},
        {"Ville", JobControl::CityColumn},          {"Home City", JobControl::CityColumn},
        {"Address 1 - City", JobControl::CityColumn}, {"Ship_City", JobControl::CityColumn},
        {"Bundesland", JobControl::StateColumn},    {"País", JobControl::CountryCodeColumn},
        {"E-mail", HeaderNames::kOtherRole},        {"Primary Email", HeaderNames::kOtherRole},
        {"Amount", std::nullopt},                   {"", std::nullopt},
        {"Home", std::nullopt},
    };
    for (const auto& [cell, role] : cases) EXPECT_EQ(names.Find(cell), role) << cell;

    // A table of one's own: comments, unknown roles and prefixes.
    const HeaderNames own("# mine\ncity,Bourg\nnonsense,x\nprefix,Alt\n");
    EXPECT_EQ(own.Find("bourg"), JobControl::CityColumn);
    EXPECT_EQ(own.Find("Alt Bourg"), JobControl::CityColumn);
    EXPECT_EQ(own.Find("x"), std::nullopt);
}

}  // namespace
