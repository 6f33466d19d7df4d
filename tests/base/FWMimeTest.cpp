#include "framework/base/FWMime.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Base64, EncodesWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"a", "YQ=="},     {"ab", "YWI="},
        {"abc", "YWJj"},  {"abcd", "YWJjZA=="},
        {"\xFF\xFE\x00\x01"s, "//4AAQ=="},
        {"user:pass word", "dXNlcjpwYXNzIHdvcmQ="},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Encode(bytes), text);
        if (!bytes.empty()) {
            EXPECT_EQ(Base64Decode(text), bytes);
        }
    }
}

TEST(Base64, DecodeFailuresAreReturnedAsText) {
    const std::string failed = "<MIME error: base-64 decode failed>";
    for (const std::string& text : {""s, "YWJjZ"s, "YW\x80j"s, "YQ="s}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Decode(text), failed);
    }
    EXPECT_EQ(MimeError("x"), "<MIME error: x>");
}

TEST(Base64, CharactersOutsideTheAlphabetCountAsZero) {
    EXPECT_EQ(Base64Decode("!!!!"), "\0\0\0"s);
    EXPECT_EQ(Base64Decode("YW!j"), Base64Decode("YWAj"));
    EXPECT_EQ(Base64Decode("===="), ""s + '\0');
}
