/*
 * Covers the text-decoding helpers with hand-built byte strings: how DetectEncoding chooses width,
 * byte order and BOM; how DecodeText and ToUtf8 convert UTF-16 and UTF-32 to UTF-8; replacing
 * ill-formed UTF-8; finding and normalizing line breaks; counting characters; ASCII checks; and
 * the quote-aware field and record splitting and joining, along with the smaller text helpers.
 * Inputs are string_view literals so embedded zero bytes keep their length, and Printable shows
 * them in hex for SCOPED_TRACE because many of them can't be printed.
 */
#include "framework/base/FWTextDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

using Fields = std::vector<std::string>;

// Writes each byte as two uppercase hex digits, high nibble first, followed by a space; a byte of
// 0xC3 becomes "C3 ".
std::string Printable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // The cast to unsigned char keeps bytes above 0x7F from bringing sign bits into the shift
        // and the table index.
        const auto b = static_cast<unsigned char>(c);
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
        out += ' ';
    }
    return out;
}

}  // namespace

// Byte-order marks are checked first, and a UTF-32 mark wins over the UTF-16 mark it starts with
// only if the length can hold 4-byte units. Without a mark, zero bytes pick the width, and the
// first zero byte picks the order: at an odd index the text is little-endian, at an even index
// big-endian. A length the width can't divide falls back to width 1.
TEST(FWTextDecoding, DetectEncodingFollowsBomThenZeroBytes) {
    struct Case {
        std::string_view bytes;
        FWEncoding expected;
    };
    const Case cases[] = {
        {""sv, {1, false, false}},
        {std::string_view(), {1, false, false}},  // no storage behind it
        {"AB"sv, {1, false, false}},
        {"\xEF\xBB\xBF"sv, {1, false, true}},
        {"\xEF\xBB\xBF\x41"sv, {1, false, true}},
        {"\xFF\xFE\x00\x00"sv, {4, true, true}},  // UTF-32 wins over UTF-16 with a BOM
        {"\xFF\xFE\x00\x00\x41\x00\x00\x00"sv, {4, true, true}},
        {"\x00\x00\xFE\xFF\x00\x00\x00\x41"sv, {4, false, true}},
        {"\xFF\xFE\x00\x00\x41\x00"sv, {2, true, true}},  // 6 bytes cannot be UTF-32
        {"\xFE\xFF\x00\x41"sv, {2, false, true}},
        {"\xFF\xFE\x41\x00"sv, {2, true, true}},
        {"\xFE\xFF\x41"sv, {1, false, false}},  // odd length: no UTF-16
        {"\x41\x00\x42\x00"sv, {2, true, false}},
        {"\x00\x41\x00\x42"sv, {2, false, false}},
        {"\x41\x00\x00\x00\x42\x00\x00\x00"sv, {4, true, false}},
        {"\x00\x00\x00\x41"sv, {4, false, false}},
        // A zero run at offset 2 says nothing about UTF-32; the first zero decides instead.
        {"\x41\x42\x00\x00\x00\x43\x44\x45"sv, {2, false, false}},
        {"\x41\x00\x42\x00\x43\x00"sv, {2, true, false}},
        {"\x41\x00\x42\x00\x43"sv, {1, false, false}},  // 5 bytes with a zero: odd length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.bytes));
        const FWEncoding found = DetectEncoding(c.bytes);
        EXPECT_EQ(found.width, c.expected.width);
        EXPECT_EQ(found.littleEndian, c.expected.littleEndian);
        EXPECT_EQ(found.hasBom, c.expected.hasBom);
    }
}

// DecodeText drops the BOM and converts to UTF-8, and width-1 input comes back byte for byte even
// when it isn't valid UTF-8. DecodeTextInPlace must leave the same bytes in the caller's buffer.
TEST(FWTextDecoding, DecodeTextConvertsEveryShapeToUtf8) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    const Case cases[] = {
        {""sv, ""sv},
        {"\xEF\xBB\xBF\x41"sv, "A"sv},
        {"\xEF\xBB\xBF"sv, ""sv},
        {"\xFF\xFE\x41\x00"sv, "A"sv},
        {"\xFE\xFF\x00\x41"sv, "A"sv},
        {"\xFF\xFE"sv, ""sv},
        {"\x41\x00\x42\x00"sv, "AB"sv},
        {"\x00\x41\x00\x42"sv, "AB"sv},
        {"\xFF\xFE\x00\x00\x41\x00\x00\x00"sv, "A"sv},
        {"\x41\x00\x00\x00\x42\x00\x00\x00"sv, "AB"sv},
        {"\x00\x00\x00\x41\x00\x00\x00\x42"sv, "AB"sv},
        {"\xFF\xFE\xFC\x00\x0A\x00"sv, "\xC3\xBC\n"sv},
        {"\xFE\xFF\x20\xAC"sv, "\xE2\x82\xAC"sv},
        {"\xFF\xFE\x41\x00\x00\x00\x42\x00"sv, "A\0B"sv},  // U+0000 survives as a zero byte
        {"M\xFCnchen"sv, "M\xFCnchen"sv},  // 8-bit text passes through unchecked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.bytes));
        EXPECT_EQ(DecodeText(c.bytes), c.text);
        // The in-place form works on a copy, so both forms see the same input.
        std::string buffer(c.bytes);
        DecodeTextInPlace(buffer);
        EXPECT_EQ(buffer, c.text);
    }
}

// Characters above U+FFFF take a surrogate pair in UTF-16 and four bytes in UTF-8. Unpaired
// surrogates, UTF-32 values in the surrogate range and values above U+10FFFF each become U+FFFD.
// The big-endian case that reads as 0x41000000 shows that the byte order covers all four bytes.
TEST(FWTextDecoding, DecodeTextKeepsCharactersAboveU0000FFFF) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    const Case cases[] = {
        // UTF-16: surrogate pairs combine, unpaired halves become U+FFFD.
        {"\xFF\xFE\x01\xD8\x00\xDC"sv, "\xF0\x90\x90\x80"sv},
        {"\xFE\xFF\xD8\x3D\xDE\x00"sv, "\xF0\x9F\x98\x80"sv},
        {"\xFE\xFF\xD8\x01"sv, "\xEF\xBF\xBD"sv},
        {"\xFF\xFE\x00\xDC\x41\x00"sv, "\xEF\xBF\xBD" "A"sv},
        {"\xFF\xFE\x01\xD8\x41\x00"sv, "\xEF\xBF\xBD" "A"sv},
        {"\xFF\xFE\x01\xD8\x01\xD8\x00\xDC"sv, "\xEF\xBF\xBD\xF0\x90\x90\x80"sv},
        {"\xFF\xFE\xFF\xFF"sv, "\xEF\xBF\xBF"sv},
        // UTF-32: the whole 32-bit value counts.
        {"\xFF\xFE\x00\x00\x00\xF6\x01\x00"sv, "\xF0\x9F\x98\x80"sv},
        {"\x00\x00\xFE\xFF\x00\x01\x04\x00"sv, "\xF0\x90\x90\x80"sv},
        {"\xFF\xFE\x00\x00\xFF\xFF\x10\x00"sv, "\xF4\x8F\xBF\xBF"sv},
        {"\xFF\xFE\x00\x00\x00\x00\x11\x00"sv, "\xEF\xBF\xBD"sv},
        {"\xFF\xFE\x00\x00\x00\xD8\x00\x00"sv, "\xEF\xBF\xBD"sv},
        {"\xFF\xFE\x00\x00\xFF\xFF\xFF\xFF"sv, "\xEF\xBF\xBD"sv},
        {"\x00\x00\xFE\xFF\x41\x00\x00\x00"sv, "\xEF\xBF\xBD"sv},  // 0x41000000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.bytes));
        EXPECT_EQ(DecodeText(c.bytes), c.text);
    }
}

// ToUtf8 trusts the shape it is given and returns an empty string when the input can't have that
// shape: a length the width can't divide, width 3 or 0, or a BOM flag on input too short to hold
// the mark. With a BOM and width 1 it drops three bytes without looking at them, and little-endian
// bytes read as big-endian give U+4100.
TEST(FWTextDecoding, ToUtf8RejectsBrokenShapes) {
    struct Case {
        std::string_view bytes;
        int width;
        bool littleEndian;
        bool hasBom;
        std::string_view text;
    };
    const Case cases[] = {
        {"\x41\x00\x42"sv, 2, true, false, ""sv},
        {"\x41\x00\x00\x00\x42\x00"sv, 4, true, false, ""sv},
        {"\x41\x00\x42\x00"sv, 3, true, false, ""sv},
        {"\x41\x00\x42\x00"sv, 0, true, false, ""sv},
        {""sv, 2, true, true, ""sv},
        {"\xEF\xBB"sv, 1, false, true, ""sv},
        {"abcd"sv, 1, false, true, "d"sv},  // the first three bytes go unchecked
        {"\x80\xFF"sv, 1, false, false, "\x80\xFF"sv},
        {"\x41\x00"sv, 2, false, false, "\xE4\x84\x80"sv},  // read as U+4100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.bytes) + " width " + std::to_string(c.width));
        EXPECT_EQ(ToUtf8(c.bytes, c.width, c.littleEndian, c.hasBom), c.text);
    }
}

// Valid sequences, including a zero byte, are kept, and each ill-formed piece becomes one U+FFFD.
// A three-byte sequence cut off at the end is a single piece, while the overlong form, the encoded
// surrogate and the value above U+10FFFF are replaced byte by byte.
TEST(FWTextDecoding, IllFormedUtf8IsReplacedOnePieceAtATime) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case { std::string_view text; std::string shown; };
    // The s and sv literals keep the embedded zero byte, where a plain char literal would end at
    // it.
    for (const Case& c : {Case{"", ""}, Case{"Stra\xC3\x9F" "e\0x"sv, "Stra\xC3\x9F" "e\0x"s},
                          Case{"M\xFCller", "M" + r + "ller"}, Case{"cut\xE2\x82", "cut" + r},
                          Case{"\xC0\xAF", r + r}, Case{"\xED\xA0\x80", r + r + r},
                          Case{"\xF4\x90\x80\x80", r + r + r + r}, Case{"\xF0\x9F\x98\x80\x80", "\xF0\x9F\x98\x80" + r}}) {
        // PrintToString escapes what can't be printed, since the text may hold zero bytes or
        // invalid UTF-8.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(ReplaceIllFormedUtf8(c.text), c.shown);
    }
}

// DetectLineBreak returns the kind of the first break it finds (CRLF, lone CR or lone LF), and the
// fallback if there is none; in "\r\r\n" the first CR is lone.
TEST(FWTextDecoding, LineBreaks) {
    struct DetectCase {
        std::string_view text;
        std::string_view expected;
    };
    const DetectCase detectCases[] = {
        {"a\r\nb"sv, "\r\n"sv}, {"a\rb\nc"sv, "\r"sv}, {"abc"sv, "\n"sv},   {"a\nb\r\n"sv, "\n"sv},
        {"a\r"sv, "\r"sv},      {"\r\r\n"sv, "\r"sv},  {""sv, "\n"sv},
    };
    for (const auto& c : detectCases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(DetectLineBreak(c.text, "\n"), c.expected);
    }
    // The fallback comes back unchanged, whatever kind it is.
    EXPECT_EQ(DetectLineBreak("abc", "\r\n"), "\r\n");

    struct NormalizeCase {
        std::string_view text;
        std::string_view expected;
    };
    // NormalizeLineBreaks turns each CRLF and each lone CR into one LF, so "\r\r\n" becomes two
    // LFs, and zero bytes pass through.
    const NormalizeCase normalizeCases[] = {
        {"a\r\r\nb\r"sv, "a\n\nb\n"sv}, {""sv, ""sv},         {"abc"sv, "abc"sv},
        {"\r"sv, "\n"sv},               {"\n\r"sv, "\n\n"sv}, {"\r\n\r\n"sv, "\n\n"sv},
        {"a\0\rb"sv, "a\0\nb"sv},
    };
    for (const auto& c : normalizeCases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(NormalizeLineBreaks(c.text), c.expected);
        std::string buffer(c.text);
        NormalizeLineBreaksInPlace(buffer);
        EXPECT_EQ(buffer, c.expected);
    }
}

// CountCharacters returns the length in UTF-16 code units only if the whole text is strict UTF-8,
// and 0 otherwise, so one bad byte anywhere makes the result 0, the same as for empty text. A
// character above U+FFFF counts as 2.
TEST(FWTextDecoding, CountCharactersCountsUtf16UnitsOfStrictUtf8) {
    struct Case {
        std::string_view text;
        std::size_t units;
    };
    const Case cases[] = {
        {"Z\xC3\xBCrich"sv, 6},
        {"\xFC"sv, 0},
        {""sv, 0},
        {"a\0b"sv, 3},
        {"\xE2\x82\xAC"sv, 1},
        {"\xF0\x9F\x98\x80"sv, 2},       // one character, a surrogate pair in UTF-16
        {"\xED\x9F\xBF"sv, 1},           // U+D7FF, just below the surrogates
        {"\xF4\x8F\xBF\xBF"sv, 2},       // U+10FFFF
        {"\xC0\x80"sv, 0},               // overlong
        {"\xC1\xBF"sv, 0},               // overlong
        {"\xE0\x80\xAF"sv, 0},           // overlong
        {"\xF0\x8F\xBF\xBF"sv, 0},       // overlong
        {"\xED\xA0\x80"sv, 0},           // surrogate
        {"\xF4\x90\x80\x80"sv, 0},       // above U+10FFFF
        {"\xF5\x80\x80\x80"sv, 0},
        {"\x80"sv, 0},
        {"ab\xE2\x82"sv, 0},             // cut short
        {"\xE2\x28\xAC"sv, 0},           // bad continuation
        {"\xF0\x9F\x98\x41"sv, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(CountCharacters(c.text), c.units);
    }
}

// DEL and NUL count as ASCII. The high byte is at index 3 of 13 bytes in the first false case and
// at index 16 of 17 in the second.
TEST(FWTextDecoding, IsAsciiLooksAtEveryByte) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii("plain text with \x7F and \0 bytes"sv));
    // High bytes in the word-at-a-time part and in the tail.
    EXPECT_FALSE(IsAscii("abc\x80" "defghijkl"));
    EXPECT_FALSE(IsAscii("abcdefghijklmnop\xC3"));
}

// Quote state flips at every double quote, even in the middle of a field, so in a"b,c the comma is
// quoted and no split happens. A field loses its outer quotes, and its doubled quotes become
// single, only if it both starts and ends with a quote. Empty text gives no fields, while a
// trailing separator gives a final empty field. With LF as the separator the records keep their
// quotes, and a quoted LF stays inside its record.
TEST(FWTextDecoding, SplitFieldsHonoursQuotes) {
    struct Case {
        std::string_view text;
        char separator;
        Fields expected;
    };
    const Case cases[] = {
        {"a,\"b,c\",d"sv, ',', {"a", "b,c", "d"}},
        {"a,b,"sv, ',', {"a", "b", ""}},
        {",a"sv, ',', {"", "a"}},
        {","sv, ',', {"", ""}},
        {""sv, ',', {}},
        {"\"x\"\"y\""sv, ',', {"x\"y"}},
        {"\"\""sv, ',', {""}},
        {"\"\"\"\"\"\""sv, ',', {"\"\""}},
        {"a\"b,c"sv, ',', {"a\"b,c"}},     // odd quote count: the comma stays inside
        {"\"a\"x,y"sv, ',', {"\"a\"x", "y"}},  // not enclosed: nothing to strip
        {"a;\"b;c\""sv, ';', {"a", "b;c"}},
        {"a;b"sv, ',', {"a;b"}},
        {"a\tb\t"sv, '\t', {"a", "b", ""}},
        {"a\0\"b\0c\""sv, '\0', {"a", "b\0c"s}},
        // LF splits records: quotes stay, and a quoted LF does not end a record.
        {"1,\"a\nb\",3\n4,5,6"sv, '\n', {"1,\"a\nb\",3", "4,5,6"}},
        {"\"q\"\n"sv, '\n', {"\"q\"", ""}},
    };
    for (const auto& c : cases) {
        // The separator is shown in hex because it may be a tab or NUL.
        SCOPED_TRACE(Printable(c.text) + "at " + Printable(std::string_view(&c.separator, 1)));
        EXPECT_EQ(SplitFields(c.text, c.separator), c.expected);
    }
}

// The overload that fills an existing vector reuses its strings. The long first field needs a heap
// buffer, and that buffer still backs fields[0] after the second split; an empty text empties the
// vector.
TEST(FWTextDecoding, SplitFieldsIntoVectorReusesItsStrings) {
    std::vector<std::string> fields;
    SplitFields("a rather long first field that lives on the heap,b,c", ',', fields);
    ASSERT_EQ(fields.size(), 3u);
    const char* storage = fields[0].data();

    SplitFields("x,\"y,z\"", ',', fields);
    EXPECT_EQ(fields, (Fields{"x", "y,z"}));
    // Equal data() pointers show that fields[0] was assigned in place and not rebuilt.
    EXPECT_EQ(fields[0].data(), storage);

    SplitFields("", ',', fields);
    EXPECT_TRUE(fields.empty());
}

// SplitRecords replaces whatever the vector held, such as the stale entry, with views into text
// that match SplitFields with LF; the views stay valid only as long as text does.
TEST(FWTextDecoding, SplitRecordsGivesTheSameRecordsAsViews) {
    for (const std::string_view text : {"1,\"a\nb\",3\n4,5,6"sv, "a\n\nb\n"sv, ""sv, "\"open\nquote"sv}) {
        SCOPED_TRACE(Printable(text));
        std::vector<std::string_view> records{"stale"};
        SplitRecords(text, records);
        const Fields copied(records.begin(), records.end());
        EXPECT_EQ(copied, SplitFields(text, '\n'));
    }
}

// SplitText splits on a literal delimiter and ignores quotes. Empty text gives no pieces, an empty
// delimiter gives the whole text, and delimiters next to each other give empty pieces, so
// "--a----b" yields "", a, "", b.
TEST(FWTextDecoding, SplitText) {
    struct Case {
        std::string_view text;
        std::string_view delimiter;
        Fields expected;
    };
    const Case cases[] = {
        {"a\nb\n"sv, "\n"sv, {"a", "b", ""}},
        {""sv, "\n"sv, {}},
        {"abc"sv, ""sv, {"abc"}},
        {"--a----b"sv, "--"sv, {"", "a", "", "b"}},
        {"\"a,b\""sv, ","sv, {"\"a", "b\""}},
        {"abc"sv, "x"sv, {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(SplitText(c.text, c.delimiter), c.expected);
    }
}

TEST(FWTextDecoding, UnquoteTrimAndCase) {
    // Unquote strips one pair of quotes only if the text has at least two characters and both
    // starts and ends with a quote; a lone quote stays.
    const std::pair<std::string_view, std::string_view> unquoteCases[] = {
        {"\"ab\"", "ab"}, {"\"\"", ""}, {"\"", "\""}, {"\"a", "\"a"}, {"a\"", "a\""}, {"\"a\"b", "\"a\"b"},
    };
    for (const auto& [text, expected] : unquoteCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Unquote(text), expected);
    }

    // Trim removes ASCII white space only, so the 0xA0 bytes and a leading zero byte stay.
    const std::pair<std::string_view, std::string_view> trimCases[] = {
        {" \t a b \r\n\v\f", "a b"}, {"", ""}, {" \n ", ""}, {"\xA0x\xA0", "\xA0x\xA0"}, {"\0x"sv, "\0x"sv},
    };
    for (const auto& [text, expected] : trimCases) {
        SCOPED_TRACE(Printable(text));
        EXPECT_EQ(Trim(text), expected);
    }

    // ToLower and ToUpper change only ASCII letters; the punctuation on either side of the letter
    // ranges and the UTF-8 bytes pass through.
    EXPECT_EQ(ToLower("AbZ@[`{\xC3\x84"), "abz@[`{\xC3\x84");
    EXPECT_EQ(ToUpper("aBz@[`{\xC3\xA4"), "ABZ@[`{\xC3\xA4");
}

// QuoteField quotes a field that holds the separator, a double quote or any byte outside printable
// ASCII (tab, DEL, UTF-8), doubling the quotes inside. Plain fields and empty fields stay bare, so
// a,b is quoted for ',' but not for ';'.
TEST(FWTextDecoding, QuoteAndJoinFields) {
    struct Case {
        std::string_view field;
        char separator;
        std::string_view expected;
    };
    const Case cases[] = {
        {"Main St"sv, ',', "Main St"sv},
        {"a,b"sv, ',', "\"a,b\""sv},
        {"a,b"sv, ';', "a,b"sv},
        {"say \"hi\""sv, ';', "\"say \"\"hi\"\"\""sv},
        {"M\xC3\xBCnchen"sv, ',', "\"M\xC3\xBCnchen\""sv},
        {"a\tb"sv, ',', "\"a\tb\""sv},
        {"a\x7F"sv, ',', "\"a\x7F\""sv},
        {""sv, ',', ""sv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(QuoteField(c.field, c.separator), c.expected);
    }

    // With LF as the separator, fields are joined as they are, quotes included, matching the way
    // LF records keep their quotes when split.
    EXPECT_EQ(JoinFields({"a", "b,c", "x\"y", ""}, ','), "a,\"b,c\",\"x\"\"y\",");
    EXPECT_EQ(JoinFields({}, ','), "");
    EXPECT_EQ(JoinFields({"\"q\",1", "b"}, '\n'), "\"q\",1\nb");

    // What JoinFields writes, SplitFields reads back.
    const Fields rows[] = {
        {"a", "", "b"},
        {"\"", "\"\"", "x\"y\""},
        {"line\nbreak", "semi;colon", "comma,", "\xC3\xBC"},
        {"", ""},
    };
    // The round trip uses separators other than LF, and the rows include lone and doubled quotes,
    // an embedded LF and a row of empty fields.
    for (const char separator : {',', ';', '\t'}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(JoinFields(row, separator));
            EXPECT_EQ(SplitFields(JoinFields(row, separator), separator), row);
        }
    }
}
