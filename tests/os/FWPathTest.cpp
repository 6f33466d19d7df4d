/*
 * Tests the string-only path helpers of FWPath. Splitting and separator handling use the separator
 * passed in, so Windows-style paths can be split on Linux. IsAbsolute, GetRoot and LongPath take
 * no separator. The UTF-8 and UTF-16 conversions replace invalid input and give an empty result
 * when input is too long. Each table row is checked in a loop with SCOPED_TRACE naming the input.
 */
#include "framework/os/FWPath.h"

#include <gtest/gtest.h>

#include <string>

TEST(FWPath, SplitsPathsAtTheGivenSeparator) {
    struct Case {
        std::string path;
        char sep;
        std::string dir, base, extension, stem;
    };
    // The extension starts at the last dot of the base name only. A name with only a leading dot,
    // such as ".profile", is all extension with an empty stem, and a trailing dot gives "." with
    // the stem "name".
    const Case cases[] = {
        {"/home/u/list.backup.csv", '/', "/home/u/", "list.backup.csv", ".csv", "list.backup"},
        {"list.csv", '/', "", "list.csv", ".csv", "list"},
        {"/home/u/README", '/', "/home/u/", "README", "", "README"},
        {"/home/u.d/README", '/', "/home/u.d/", "README", "", "README"},  // a dot in a folder is no extension
        {"/home/u/", '/', "/home/u/", "", "", ""},
        {"/", '/', "/", "", "", ""},
        {"", '/', "", "", "", ""},
        {".profile", '/', "", ".profile", ".profile", ""},
        {"name.", '/', "", "name.", ".", "name"},
        {"C:\\dir\\file.txt", '\\', "C:\\dir\\", "file.txt", ".txt", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirName(c.path, c.sep), c.dir);
        EXPECT_EQ(BaseName(c.path, c.sep), c.base);
        EXPECT_EQ(Extension(c.path, c.sep), c.extension);
        EXPECT_EQ(StemName(c.path, c.sep), c.stem);
    }
}

TEST(FWPath, SeparatorsRootsAndParents) {
    struct Case {
        std::string path;
        std::string appended, stripped, parent;
        bool absolute;
    };
    // AppendSeparator adds exactly one trailing separator, and StripSeparator removes it except
    // from the root. A parent keeps its trailing separator. Only a leading '/' makes a path
    // absolute, while GetRoot returns "/" for every row, even relative and empty ones.
    const Case cases[] = {
        {"/a/b", "/a/b/", "/a/b", "/a/", true},
        {"/a/b/", "/a/b/", "/a/b", "/a/", true},
        {"/a", "/a/", "/a", "/", true},
        {"/", "/", "/", "", true},  // the root keeps its separator and has no parent
        {"a/b", "a/b/", "a/b", "a/", false},
        {"a", "a/", "a", "", false},
        {"", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AppendSeparator(c.path, '/'), c.appended);
        EXPECT_EQ(StripSeparator(c.path, '/'), c.stripped);
        EXPECT_EQ(GetParent(c.path, '/'), c.parent);
        EXPECT_EQ(IsAbsolute(c.path), c.absolute);
        EXPECT_EQ(GetRoot(c.path), "/");
    }
    // LongPath returns paths longer than 300 characters unchanged, whether absolute or relative.
    const std::string longPath = "/" + std::string(300, 'x');
    EXPECT_EQ(LongPath(longPath), longPath);
    EXPECT_EQ(LongPath("rel/" + std::string(300, 'y')), "rel/" + std::string(300, 'y'));
}

TEST(FWPath, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        std::string narrow;
        std::u16string wide;
    };
    // The two bytes for "ß" become one UTF-16 unit, and the four-byte character becomes two units.
    const Case cases[] = {
        {"", u""},
        {"Stra\xC3\x9F" "e", u"Stra\u00DFe"},
        {"\xF0\x9F\x93\xAE", u"\U0001F4EE"},  // a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        EXPECT_EQ(ToWide(c.narrow), c.wide);
        EXPECT_EQ(ToNarrow(c.wide), c.narrow);
    }
    // Invalid input is replaced, not rejected. A stray 0xFF byte becomes U+FFFD, and a lone high
    // surrogate becomes the UTF-8 form of U+FFFD.
    EXPECT_EQ(ToWide("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(ToNarrow(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");
}

// Input whose converted length would exceed kMaxConvertedLength gives an empty result instead of a
// truncated one, in both directions.
TEST(FWPath, ConversionsStopAtTheBufferLimit) {
    const std::string fits(kMaxConvertedLength, 'a');
    EXPECT_EQ(ToWide(fits).size(), kMaxConvertedLength);
    EXPECT_EQ(ToNarrow(ToWide(fits)), fits);
    EXPECT_EQ(ToWide(fits + "a"), u"");
    EXPECT_EQ(ToNarrow(std::u16string(kMaxConvertedLength + 1, u'a')), "");
    // The limit counts UTF-16 units, not bytes: 20000 three-byte characters fit.
    std::string wideChars;
    for (int i = 0; i < 20000; ++i) wideChars += "\xE2\x82\xAC";
    EXPECT_EQ(ToWide(wideChars).size(), 20000u);
}
