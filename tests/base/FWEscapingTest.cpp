#include "framework/base/FWEscaping.h"
#include "framework/base/FWStringUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Escaping, URI) {
    EXPECT_EQ(EncodeURI("a b/c~", ""), "a%20b%2fc%7e");
    EXPECT_EQ(EncodeURI("a-b.c_d~e f", ".-_~"), "a-b.c_d~e%20f");
    EXPECT_EQ(EncodeURI("\xC3\xA4\n"s + '\0', ""), "%c3%a4%0a%00");

    struct Case {
        std::string text, decoded;
    };
    const Case cases[] = {
        {"a+b%41%4", "a bA%4"},
        {"%c3%A4", "\xC3\xA4"},
        {"100%", "100%"},
        {"%zz%4g", "%zz%4g"},
        {"%00x", "\0x"s},
        {"%%41", "%A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeURI(c.text), c.decoded);
    }
}

TEST(Escaping, JSONEncode) {
    struct Case {
        std::string text, encoded;
    };
    const Case cases[] = {
        {"a\"b", "\"a\\\"b\""},
        {"", "\"\""},
        {"\"", "\"\\\"\""},  // a leading quote is escaped, so the result is still quoted
        {"\\\b\t\n\f\r", "\"\\\\\\b\\t\\n\\f\\r\""},
        {"\x01\x1F\x7F" "\xC3\xA4", "\"??\x7F\xC3\xA4\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Dump(c.text));
        EXPECT_EQ(EncodeJSON(c.text), c.encoded);
    }
}

TEST(Escaping, JSONDecode) {
    struct Case {
        std::string text, decoded;
    };
    const Case cases[] = {
        {"\"a\\\"b\"", "a\"b"},
        {"\\\\\\/\\b\\f\\n\\r\\t", "\\\b\f\n\r\t"},  // "\/" is an unknown escape and is dropped
        {"\\u0041\\u00e4", "A\xE4"},
        {"\\u12345", "\x34" "5"},  // four digits at most, low 8 bits of 0x1234
        {"\\u4x", "\x04x"},
        {"\\ux", "\0x"s},
        {"abc\\", "abc"},
        {"\"\"", ""},
        {"\"", "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeJSON(c.text), c.decoded);
    }
    for (const std::string text : {"", "plain", "a\"b\\c\n\td", "\xC3\xA4\"\""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeJSON(EncodeJSON(text)), text);
    }
}

TEST(Escaping, XML) {
    EXPECT_EQ(EncodeXML("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;");
    EXPECT_EQ(EncodeXML("a\tb\nc\rd\x01\x1F\x7F" "e\xC3\xA4"), "a\tb\nc\rde\xC3\xA4");

    struct Case {
        std::string text, decoded;
    };
    const Case cases[] = {
        {"a &amp; b", "a & b"},
        {"a &nbsp; b", ""},
        {"&lt;&gt;&quot;&apos;&amp;amp;", "<>\"'&amp;"},
        {"trailing &", ""},
        {"&amp", ""},
        {"&#65;", ""},
        {"no entities", "no entities"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeXML(c.text), c.decoded);
    }
    const std::string text = "<\"it's\" & more>";
    EXPECT_EQ(DecodeXML(EncodeXML(text)), text);
}
