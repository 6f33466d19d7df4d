#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWCodePage.h"
#include "framework/base/FWStringUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(CaseFolding, FullUnicodeFolding) {
    struct Case {
        std::string text, folded;
    };
    const Case cases[] = {
        {"ABC xyz", "abc xyz"},
        {"Stra\xC3\x9F" "e", "strasse"},                        // ß folds to ss (status F)
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ
        {"\xCE\xA3\xCF\x82", "\xCF\x83\xCF\x83"},                 // Σ and final ς both fold to σ
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                 // Deseret capital outside the BMP
        {"a\xFF" "B\xC3", "a\xFF" "b\xC3"},                       // malformed bytes stay
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Dump(c.text));
        EXPECT_EQ(FoldCase(c.text), c.folded);
    }
    EXPECT_TRUE(EqualsFolded("STRASSE", "stra\xC3\x9F" "e"));
    EXPECT_TRUE(EqualsFolded("M\xC3\x84R", "m\xC3\xA4r"));
    EXPECT_FALSE(EqualsFolded("\xFF", "\xFE"));
    EXPECT_FALSE(EqualsFolded("abc", "abd"));
}

TEST(CaseFolding, LowerCaseKeepsCharacters) {
    EXPECT_EQ(LowerCaseUnicode("JAN 14 PM"), "jan 14 pm");
    EXPECT_EQ(LowerCaseUnicode("STRA\xC3\x9F" "E \xC3\x84"), "stra\xC3\x9F" "e \xC3\xA4");
    EXPECT_EQ(LowerCaseUnicode("\xE1\xBA\x9E"), "\xC3\x9F");  // capital sharp s is shorter in lower case
    EXPECT_EQ(LowerCaseUnicode("A\x80Z"), "a\x80z");
}

TEST(CaseFolding, LettersAndSequenceLengths) {
    const std::string text = "a1\xC3\xA4 \xE4\xB8\xAD\xF0\x9F\x98\x80\xC3";
    struct Case {
        std::size_t position;
        bool letter;
    };
    const Case cases[] = {
        {0, true},    // a
        {1, false},   // 1
        {2, true},    // ä
        {3, false},   // continuation byte
        {4, false},   // blank
        {5, true},    // CJK ideograph (category Lo)
        {8, false},   // emoji
        {12, false},  // lead byte whose character runs past the end
        {13, false},  // past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(IsLetterAt(text, c.position), c.letter);
    }
    EXPECT_FALSE(IsLetterAt("\xC1\x81", 0));  // overlong form of 'A'

    EXPECT_EQ(Utf8Length('a'), 1u);
    EXPECT_EQ(Utf8Length('\x80'), 1u);
    EXPECT_EQ(Utf8Length('\xC3'), 2u);
    EXPECT_EQ(Utf8Length('\xE4'), 3u);
    EXPECT_EQ(Utf8Length('\xF0'), 4u);
    EXPECT_EQ(Utf8Length('\xFF'), 1u);
}

TEST(CodePage, ConversionsAndInvalidInput) {
    const std::string text = "Stra\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::u16string wide = u"Stra\u00DFe \u20AC \U0001F600";
    EXPECT_EQ(Utf8ToWide(text), wide);
    EXPECT_EQ(CodePageToWide(text, kCodePageUtf8), wide);
    EXPECT_EQ(CodePageToWide(text, kCodePageAnsi), wide);
    EXPECT_EQ(WideToUtf8(wide), text);
    EXPECT_EQ(Utf8ToWide("a\0b"s), u"a\0b"s);

    EXPECT_EQ(CodePageToWide("Stra\xDF" "e \x80", 1252), u"Stra\u00DFe \u20AC");
    EXPECT_EQ(CodePageToWide("\xE4", 28591), u"\u00E4");
    EXPECT_EQ(CodePageToWide("\x82", 437), u"\u00E9");

    EXPECT_EQ(Utf8ToWide("ok \xFF"), u"");
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), u"");  // an encoded surrogate
    EXPECT_EQ(CodePageToWide("\x80", 20127), u"");
    EXPECT_EQ(CodePageToWide("abc", 99999), u"");
    EXPECT_EQ(WideToUtf8(u"a\xD800"), "");

    const std::string large(300000, 'x');
    EXPECT_EQ(WideToUtf8(Utf8ToWide(large)), large);
}
