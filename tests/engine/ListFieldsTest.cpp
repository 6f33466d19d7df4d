#include "engine/ListFields.h"

#include "framework/base/FWTextDecoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ViaScanner(std::string_view text, char separator) {
    std::vector<std::string> result;
    if (separator == '\n') {
        ListLineScanner scanner(text);
        std::string_view line;
        while (scanner.Next(line)) result.emplace_back(line);
        return result;
    }
    std::vector<std::string_view> raw;
    SplitRawFields(text, separator, raw);
    std::string scratch;
    for (const std::string_view field : raw) result.emplace_back(CookField(field, scratch));
    EXPECT_EQ(CountFields(text, separator), result.size());
    return result;
}

// The fast splitter must agree with SplitFields on every input, quotes and all.
TEST(ListFields, AgreesWithSplitFields) {
    const std::string texts[] = {
        "",  "a",          "a,b,",        ",a",           ",",          "a,\"b,c\",d", "\"x\"\"y\"", "ab\"\"c",
        "\"\"\"",        "\"a\"b\",c",     "a\"b,c\"d,e", "1,\"x\ny\",3\n4,5,6\n", "a\nb\n", "\n\n", "\"",
        "a;b\tc,d",      "\"a,b\"\"\",\"\"", std::string("a\0b,c", 5),
    };
    for (const std::string& text : texts) {
        for (const char separator : {',', ';', '\t', '\n', '"', '\0'}) {
            SCOPED_TRACE(testing::PrintToString(text) + " sep " + std::to_string(separator));
            EXPECT_EQ(ViaScanner(text, separator), SplitFields(text, separator));
        }
    }
    std::mt19937 random(7);
    const std::string alphabet = "ab,;\"\n\t ";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const auto length = random() % 12;
        for (unsigned index = 0; index < length; ++index) text.push_back(alphabet[random() % alphabet.size()]);
        for (const char separator : {',', '\n', '"'}) {
            SCOPED_TRACE(testing::PrintToString(text) + " sep " + std::to_string(separator));
            ASSERT_EQ(ViaScanner(text, separator), SplitFields(text, separator));
        }
    }
}

TEST(ListFields, QuotingAndTrimmingMatchTheTextUtilities) {
    const std::string fields[] = {"Main St", "a,b", "say \"hi\"", "München", "tab\there", "", "x\x7Fy", "a;b"};
    for (const std::string& field : fields) {
        for (const char separator : {',', ';'}) {
            SCOPED_TRACE(field);
            std::string out;
            AppendQuotedField(out, field, separator);
            EXPECT_EQ(out, QuoteField(field, separator));
        }
    }
    for (const std::string text : {" \t12345 \r\n", "", "   ", "a b", "\v\fx"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TrimView(text), Trim(text));
    }
}

TEST(ListFields, CountsLinesWithoutTrailingEmptyOnes) {
    EXPECT_EQ(CountListLines(""), 0U);
    EXPECT_EQ(CountListLines("a\n\n\n"), 1U);
    EXPECT_EQ(CountListLines("a\n\nb"), 3U);
    EXPECT_EQ(CountListLines("\"a\n\n\""), 1U);
    EXPECT_EQ(CountListLines("\n\n"), 0U);
}

}  // namespace
