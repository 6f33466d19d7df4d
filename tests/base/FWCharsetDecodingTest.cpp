#include "framework/base/FWCharsetDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PieceCase {
    const char* charset;
    std::string bytes;
    std::string text;
};

// Single-byte, multi-byte and stateful sets: a piece may end inside a character or an escape
// sequence, and the text must come out as decoded in one piece.
TEST(FWCharsetDecoding, DecodesInPiecesOfAnySize) {
    const PieceCase cases[] = {
        {"windows-1252", "M\xFCller;Stra\xDF" "e 1\n\x80\n", "Müller;Straße 1\n€\n"},
        {"Shift_JIS", "\x93\x8C\x8B\x9E;\x91\xE5\x8D\xE3\n\x82\xA0\n", "東京;大阪\nあ\n"},
        {"GB18030", "\xB1\xB1\xBE\xA9\n\x81\x30\x81\x30\n", "北京\n\u0080\n"},
        {"ISO-2022-JP", "\x1B$B5~ET\x1B(B;x\n", "京都;x\n"},
    };
    for (const PieceCase& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, kCharsetPieceBytes}) {
            SCOPED_TRACE(std::string(c.charset) + " in pieces of " + std::to_string(piece));
            std::string bytes = c.bytes;
            ASSERT_TRUE(DecodeCharsetInPlace(bytes, c.charset, piece));
            EXPECT_EQ(bytes, c.text);
        }
    }
}

TEST(FWCharsetDecoding, AnInvalidSequenceInALaterPieceStopsTheDecoding) {
    // 0x81 0x20 is no Shift_JIS character.
    std::string bytes = "\x93\x8C\x8B\x9E\n\x81\x20";
    EXPECT_FALSE(DecodeCharsetInPlace(bytes, "Shift_JIS", 2));
    EXPECT_TRUE(bytes.empty());
    std::string unknown = "abc";
    EXPECT_FALSE(DecodeCharsetInPlace(unknown, "no-such-set", 1));
}

TEST(FWCharsetDecoding, AnEmptyTextDecodesToAnEmptyText) {
    std::string bytes;
    EXPECT_TRUE(DecodeCharsetInPlace(bytes, "windows-1252", 1));
    EXPECT_TRUE(bytes.empty());
}

TEST(FWCharsetDecoding, CountsTheWordsThatMixLatinWithAnotherScript) {
    struct Case {
        const char* text;
        std::size_t nonAsciiWords;
        std::size_t mixedWords;
    };
    const Case cases[] = {
        {"Hauptstraße 5, München", 2, 0},
        {"Mьnchen;StraЯe 5", 2, 2},
        {"ул. Ленина, д. 12;Москва", 4, 0},
        // An apostrophe and digits end a word; a word of ASCII letters alone is not counted.
        {"Ім'я Київ01001 Kyiv", 3, 0},
        {"Αθήνα Athína", 2, 0},
        {"", 0, 0},
        // Bytes that are not UTF-8 end a word as well.
        {"ab\xFF\xD0\x96", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FWWordScripts words = CountWordScripts(c.text);
        EXPECT_EQ(words.nonAsciiWords, c.nonAsciiWords);
        EXPECT_EQ(words.mixedWords, c.mixedWords);
    }
}

TEST(FWCharsetDecoding, AGuessCountsTheWordsAsTheyReadInTheNamedSet) {
    // Latin-1 names and places; the ASCII-only lines are not shown to the detector.
    const std::string bytes =
        "name;city\nJ\xFCrgen M\xFCller;M\xFCnchen\nJohn Smith;Leeds\nG\xFCnter Schr\xF6" "der;L\xFC" "beck\n"
        "Fran\xE7oise Lef\xE8vre;Besan\xE7on\n";
    const FWCharsetGuess guess = GuessCharset(bytes);
    ASSERT_EQ(guess.name, "ISO-8859-1");
    EXPECT_EQ(guess.words.nonAsciiWords, 9U);
    EXPECT_EQ(guess.words.mixedWords, 0U);
    EXPECT_EQ(guess.nonAsciiBytes, 9U);
}

}  // namespace

