#include "framework/base/FWNumberParsing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// The helper stands in for strtoul, so strtoul itself (the "C" locale is in force in tests)
// is the oracle: fixed tricky inputs, then random ones over the bytes that matter.
TEST(FWNumberParsing, ReadsLikeStrtoulInEveryBase) {
    const std::string texts[] = {
        "",      "0",    "42",   " \t\n+17x", "-1",  "-0",  "007",  "08",   "0x",  "0x1F", "0XfZ", "-0x10",
        "z",     "Zz",   "+",    "- 5",       "  ",  "1e3", "9999", "0b101",
        "18446744073709551615", "18446744073709551616", "-18446744073709551616", "99999999999999999999999",
        "0xFFFFFFFFFFFFFFFF", "0x10000000000000000",
    };
    for (const std::string& text : texts) {
        for (const int base : {0, 2, 8, 10, 16, 36}) {
            SCOPED_TRACE(text + " base " + std::to_string(base));
            EXPECT_EQ(ParseUnsignedLong(text, base), std::strtoul(text.c_str(), nullptr, base));
        }
    }
    std::mt19937 random(11);
    const std::string alphabet = "0123456789xXaFz +-\t";
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const auto length = random() % 24;
        for (unsigned index = 0; index < length; ++index) text.push_back(alphabet[random() % alphabet.size()]);
        for (const int base : {0, 10, 16}) {
            SCOPED_TRACE(text + " base " + std::to_string(base));
            ASSERT_EQ(ParseUnsignedLong(text, base), std::strtoul(text.c_str(), nullptr, base));
        }
    }
    EXPECT_EQ(ParseUnsignedLong("12", 1), 0U);
    EXPECT_EQ(ParseUnsignedLong("12", 37), 0U);
    EXPECT_EQ(ParseUnsignedLong(std::string_view("12345", 2)), 12U);
}

}  // namespace
