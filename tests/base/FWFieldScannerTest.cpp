#include "framework/base/FWFieldScanner.h"

#include "framework/base/FWTextDecoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

/// The splitting rules written as plainly as possible, byte by byte: a separator ends a field
/// only after an even number of quotes in that field.
std::vector<std::string> RawFieldsByTheRules(std::string_view text, char separator) {
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    std::string field;
    int quotes = 0;
    for (const char byte : text) {
        if (byte == separator && quotes % 2 == 0) {
            fields.push_back(field);
            field.clear();
            quotes = 0;
            continue;
        }
        if (byte == '"') ++quotes;
        field.push_back(byte);
    }
    fields.push_back(field);
    return fields;
}

std::vector<std::string> ViaScanner(std::string_view text, char separator) {
    std::vector<std::string> result;
    if (separator == '\n') {
        FWRecordScanner scanner(text);
        for (std::string_view record; scanner.Next(record);) result.emplace_back(record);
        return result;
    }
    std::vector<std::string_view> raw;
    SplitRawFields(text, separator, raw);
    for (const std::string_view field : raw) result.emplace_back(field);
    EXPECT_EQ(CountFields(text, separator), result.size());
    return result;
}

// Random texts over the bytes that matter, against the plain statement of the rules.
TEST(FWFieldScanner, SplitsByTheQuoteRules) {
    std::mt19937 random(7);
    const std::string alphabet = "ab,;\"\n\t ";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const auto length = random() % 14;
        for (unsigned index = 0; index < length; ++index) text.push_back(alphabet[random() % alphabet.size()]);
        for (const char separator : {',', '\n', '"', ';'}) {
            SCOPED_TRACE(testing::PrintToString(text) + " sep " + std::to_string(separator));
            ASSERT_EQ(ViaScanner(text, separator), RawFieldsByTheRules(text, separator));
        }
    }
    // Long records take the memchr path; a quote before the break sends them down the slow one.
    const std::string longLine(300, 'x');
    EXPECT_EQ(ViaScanner(longLine + "\n\"" + longLine + "\n\"\n", '\n'),
              (std::vector<std::string>{longLine, "\"" + longLine + "\n\"", ""}));
}

TEST(FWFieldScanner, CooksTrimsAndQuotesFields) {
    struct Cook {
        std::string raw, value;
        bool inScratch;
    };
    const Cook cooks[] = {
        {"plain", "plain", false},         {"\"a,b\"", "a,b", false},     {"\"x\"\"y\"", "x\"y", true},
        {"ab\"\"c", "ab\"c", true},        {"\"", "\"", false},           {"\"\"", "", false},
        {"\"\"\"\"", "\"", true},
    };
    for (const Cook& c : cooks) {
        SCOPED_TRACE(c.raw);
        std::string scratch;
        const std::string_view value = CookField(c.raw, scratch);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(value.data() == scratch.data(), c.inScratch);
    }
    EXPECT_EQ(TrimView(" \t12345 \r\n\v\f"), "12345");
    EXPECT_EQ(TrimView("   "), "");
    EXPECT_EQ(TrimView("a b"), "a b");
    std::string out = "x";
    AppendQuotedField(out, "say \"hi\"", ',');
    AppendQuotedField(out, "M\xC3\xBCnchen", ';');
    AppendQuotedField(out, "a;b", ',');
    EXPECT_EQ(out, "x\"say \"\"hi\"\"\"\"M\xC3\xBCnchen\"a;b");
}

TEST(FWFieldScanner, CountsRecordsWithoutTrailingEmptyOnesAndTracksPosition) {
    EXPECT_EQ(CountRecords(""), 0U);
    EXPECT_EQ(CountRecords("a\n\n\n"), 1U);
    EXPECT_EQ(CountRecords("a\n\nb"), 3U);
    EXPECT_EQ(CountRecords("\"a\n\n\""), 1U);
    EXPECT_EQ(CountRecords("\n\n"), 0U);

    FWRecordScanner scanner("ab\n\"c\nd\"\ne");
    std::string_view record;
    ASSERT_TRUE(scanner.Next(record));
    EXPECT_EQ(scanner.Position(), 3U);
    ASSERT_TRUE(scanner.Next(record));
    EXPECT_EQ(record, "\"c\nd\"");
    EXPECT_EQ(scanner.Position(), 9U);
    ASSERT_TRUE(scanner.Next(record));
    EXPECT_EQ(scanner.Position(), 10U);
    EXPECT_FALSE(scanner.Next(record));
}

}  // namespace
