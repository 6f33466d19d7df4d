/*
 * Checks the general string helpers: replacing substrings and single characters, ASCII-only
 * trimming, case folding and comparison, quoting, cutting UTF-8 at whole characters, converting
 * line breaks and indenting, showing bytes in hex, and the length cap on printf-style formatting.
 * Most tests run a table of cases under SCOPED_TRACE so a failure names its input.
 */
#include "framework/base/FWException.h"
#include "framework/base/FWStringUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

// ReplaceAll edits the text in place and returns how many replacements it made, and scanning
// resumes after each inserted replacement. So "aaaa" with aa to a gives "aa" after 2 replacements,
// and a search equal to its replacement reports 0.
TEST(ReplaceAll, ScansLeftToRightWithoutRescanning) {
    struct Case {
        std::string text, search, replacement, expected;
        std::size_t count;
    };
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa", 2},
        {"aaaa", "a", "a", "aaaa", 0},
        {"aaa", "a", "aa", "aaaaaa", 3},  // the replacement itself is not scanned again
        {"abcabc", "bc", "", "aa", 2},
        {"xyz", "q", "r", "xyz", 0},
        {"  ", " ", "  ", "    ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search + " -> " + c.replacement);
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.search, c.replacement), c.count);
        EXPECT_EQ(text, c.expected);
        // Replace with no fourth argument must match ReplaceAll's result on the same input.
        EXPECT_EQ(Replace(c.text, c.search, c.replacement), c.expected);
    }
}

// The fourth argument picks every occurrence (true) or only the first.
TEST(Replace, FirstOnlyAndEmptySearch) {
    EXPECT_EQ(Replace("a-b-c", "-", "+", false), "a+b-c");
    EXPECT_EQ(Replace("a-b-c", "-", "+", true), "a+b+c");

    std::string text = "abc";
    // An empty search throws FWEValueRequired with this code and message, in both ReplaceAll and
    // Replace.
    try {
        ReplaceAll(text, "", "x");
        FAIL() << "no exception";
    } catch (const FWEValueRequired& e) {
        EXPECT_EQ(e.GetCode(), 10021);
        EXPECT_EQ(e.GetText(), "search string must not be empty");
    }
    EXPECT_THROW(Replace("abc", "", "", false), FWEValueRequired);
}

// ReplaceChars maps each character of from to the character at the same position in to. Past the
// end of to its last character is reused, and an empty to deletes. The mappings apply one after
// another, so with ab to bc, a becomes b and then every b becomes c, giving "ccc".
TEST(ReplaceChars, ReusesLastReplacementOrDeletes) {
    struct Case {
        std::string text, from, to, expected;
    };
    const Case cases[] = {
        {"a,b;c", ",;", "  ", "a b c"},
        {"a,b;c|d", ",;|", "_", "a_b_c_d"},  // shorter `to`: its last character again
        {"a\r\nb", "\r\n", "", "ab"},        // empty `to` deletes
        {"abc", "ab", "bc", "ccc"},          // positions apply one after the other
        {"abc", "", "xyz", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.from + " -> " + c.to);
        EXPECT_EQ(ReplaceChars(c.text, c.from, c.to), c.expected);
    }
}

// Trimming covers space, tab, CR, LF, VT and FF. Quote adds double quotes unless the text already
// starts with one.
TEST(StringUtils, TrimAndQuote) {
    EXPECT_EQ(TrimLeft(" \t\r\n\v\fa b \n"), "a b \n");
    EXPECT_EQ(TrimRight(" a b \t\r\n\v\f"), " a b");
    EXPECT_EQ(TrimLeft(" \t "), "");
    EXPECT_EQ(TrimRight(""), "");
    EXPECT_EQ(Quote("abc"), "\"abc\"");
    EXPECT_EQ(Quote(""), "\"\"");
    EXPECT_EQ(Quote("\"already"), "\"already");
}

// Case folding touches ASCII letters only, so ß is not expanded and non-ASCII bytes must match
// exactly.
TEST(StringUtils, AsciiCaseComparisons) {
    EXPECT_TRUE(EqualsIgnoreCase("FilePath", "filepath"));
    EXPECT_FALSE(EqualsIgnoreCase("File", "Files"));
    EXPECT_FALSE(EqualsIgnoreCase("STRASSE", "straße"));
    EXPECT_FALSE(EqualsIgnoreCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä: ASCII only

    // LessIgnoreCase compares the lower-cased bytes as unsigned values. A proper prefix sorts
    // first, and texts equal apart from case give false both ways.
    EXPECT_TRUE(LessIgnoreCase("abc", "ABD"));
    EXPECT_FALSE(LessIgnoreCase("ABD", "abc"));
    EXPECT_TRUE(LessIgnoreCase("Name", "name2"));  // a proper prefix sorts first
    EXPECT_FALSE(LessIgnoreCase("name", "NAME"));
    EXPECT_TRUE(LessIgnoreCase("_x", "\xC3\xA4"));  // bytes compare unsigned
    EXPECT_FALSE(LessIgnoreCase("Z", "_"));          // compared lower-cased: 'z' sorts after '_'
}

// AsciiLowered changes only A to Z and leaves UTF-8 bytes alone. IsAsciiSpace accepts each byte
// listed in kAsciiSpace and rejects NUL, letters and the control and high bytes shown.
TEST(StringUtils, AsciiClassesIgnoreTheLocale) {
    EXPECT_EQ(AsciiLowered("HTTPS://Ä-Host_Z"), "https://Ä-host_z");
    for (const char c : kAsciiSpace) EXPECT_TRUE(IsAsciiSpace(c)) << int(c);
    for (const char c : {'\0', 'a', '\x1C', '\x85', '\xA0'}) EXPECT_FALSE(IsAsciiSpace(c)) << int(c);
}

// Utf8PrefixLength gives the longest prefix of at most limit bytes that ends on a character
// boundary. A limit of 5 falls inside the three-byte euro sign at bytes 3 to 5, so the length
// drops back to 3.
TEST(StringUtils, Utf8PrefixKeepsWholeCharacters) {
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, ä, €, 😀: 1 + 2 + 3 + 4 bytes
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {99, 10},
    };
    for (const auto& [limit, length] : cases) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(Utf8PrefixLength(text, limit), length);
        EXPECT_EQ(Utf8Prefix(text, limit), text.substr(0, length));
    }
    // Stray continuation bytes at the start leave nothing to keep rather than a broken piece.
    EXPECT_EQ(Utf8PrefixLength("\x80\x80\x80", 2), 0u);
}

// ToCRLF turns each lone CR, each lone LF and each CRLF into CRLF, so "\n\r\r\n\n" becomes four
// CRLFs.
TEST(StringUtils, LineBreaks) {
    struct Case {
        std::string text, crlf;
    };
    const Case cases[] = {
        {"a\rb\nc", "a\r\nb\r\nc"},
        {"a\r\nb", "a\r\nb"},
        {"\n\r\r\n\n", "\r\n\r\n\r\n\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Dump(c.text));
        EXPECT_EQ(ToCRLF(c.text), c.crlf);
    }

    // EnsureTrailingNewline leaves empty text alone. ChompNewline removes one trailing LF or CRLF
    // but not a lone CR. Indent also prefixes the empty part after a final newline, so the result
    // ends with "> ".
    EXPECT_EQ(EnsureTrailingNewline("a"), "a\n");
    EXPECT_EQ(EnsureTrailingNewline("a\n"), "a\n");
    EXPECT_EQ(EnsureTrailingNewline(""), "");
    EXPECT_EQ(ChompNewline("a\r\n"), "a");
    EXPECT_EQ(ChompNewline("a\n\n"), "a\n");
    EXPECT_EQ(ChompNewline("a\r"), "a\r");
    EXPECT_EQ(Indent("a\nb\n", "> "), "> a\n> b\n> ");
    EXPECT_EQ(Indent("", "> "), "> ");
}

// Dump keeps printable ASCII, space, CR and LF, and writes any other byte, tab and DEL included,
// as two uppercase hex digits in angle brackets.
TEST(StringUtils, DumpShowsUnprintableBytesInHex) {
    EXPECT_EQ(Dump("\x01\xC3"s), "<01><C3>");
    EXPECT_EQ(Dump("ab\r\nc ~!"), "ab\r\nc ~!");
    EXPECT_EQ(Dump("\t\x7F\xFF"s + '\0'), "<09><7F><FF><00>");
}

// Format is printf-style and cuts its output to 3999 bytes. A 5000-byte argument inside brackets
// keeps "[" and 3998 x's, so the closing bracket is lost.
TEST(StringUtils, FormatCutsAt3999Bytes) {
    EXPECT_EQ(Format("%s=%d (%5.2f) %x", "n", -12, 3.14159, 255u), "n=-12 ( 3.14) ff");
    const std::string longText(5000, 'x');
    const std::string formatted = Format("[%s]", longText.c_str());
    EXPECT_EQ(formatted.size(), 3999u);
    EXPECT_EQ(formatted, "[" + std::string(3998, 'x'));
}
