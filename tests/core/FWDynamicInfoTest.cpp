/*
 * Checks how FWDynamicVariables looks up named values and expands bracketed placeholders,
 * including the "Expand." expression language. That language uses prefix operators for arithmetic,
 * byte-wise comparison, IF, "$" variable reads and string encoders. The fixture constructor fills
 * one variable set, and each test hands input/expected pairs to a helper that runs Expand on each
 * and compares the text. The last test calls Evaluate directly on expressions nested a hundred
 * thousand levels deep and expects plain results.
 */
#include "framework/base/FWException.h"
#include "framework/core/FWDynamicVariables.h"

#include <gtest/gtest.h>

namespace {

// One expansion check: the text given to Expand and the exact text it must return.
struct Case {
    const char* input;
    const char* expected;
};

class DynamicInfoTest : public ::testing::Test {
protected:
    // Each value serves a case below. Empty tells a found-but-empty value from a missing name,
    // Nested holds placeholder text to show that values are not expanded again, and "a[b" shows
    // that a name may contain a "[".
    DynamicInfoTest() {
        variables.Set("FileName", "Corvanel");
        variables.Set("Empty", "");
        variables.Set("Count", "3");
        variables.Set("Zero", "0");
        variables.Set("Nested", "[FileName]");
        variables.Set("a[b", "odd");
        variables.Set("Blank", "a b");
    }

    void ExpectExpansions(std::initializer_list<Case> cases) const {
        for (const Case& c : cases) {
            // Tags any failure with its input, so a wrong case in a long list can be found.
            SCOPED_TRACE(c.input);
            EXPECT_EQ(variables.Expand(c.input), c.expected);
        }
    }

    FWDynamicVariables variables;
};

// Get returns a found flag with the value, so an empty value gives (true, "") while a missing name
// gives (false, ""). Names match case-sensitively, and Set on an existing name replaces its value.
TEST_F(DynamicInfoTest, LookupTellsAnEmptyValueFromAMissingName) {
    EXPECT_EQ(variables.Get("Empty"), std::make_pair(true, std::string()));
    EXPECT_EQ(variables.Get("Missing"), std::make_pair(false, std::string()));
    EXPECT_EQ(variables.Get("filename"), std::make_pair(false, std::string()));
    variables.Set("Count", "4");
    EXPECT_EQ(variables.Get("Count"), std::make_pair(true, std::string("4")));
}

TEST_F(DynamicInfoTest, ExpandsPlaceholders) {
    // Unknown names, "[]" and unclosed brackets stay as written. In "[[FileName]]" the name is
    // "[FileName", which is unknown, so the whole text is kept. The "Expand." prefix is
    // case-sensitive and needs its dot, and "[Expand.]" evaluates an empty expression to empty
    // text.
    ExpectExpansions({
        {"[FileName] - list.csv", "Corvanel - list.csv"},
        {"no placeholders", "no placeholders"},
        {"", ""},
        {"[Nothing]", "[Nothing]"},
        {"[]", "[]"},
        {"<[Empty]>", "<>"},
        {"a [b", "a [b"},
        {"[FileName] and [FileName", "Corvanel and [FileName"},
        {"x]y[FileName]z]", "x]yCorvanelz]"},
        // The name runs from the first "[" to the first "]", so it may hold a "[".
        {"[a[b]", "odd"},
        {"[[FileName]]", "[[FileName]]"},
        // Values are not expanded again.
        {"[Nested]", "[FileName]"},
        {"[Count][Count]", "33"},
        {"[expand.+;2;3]", "[expand.+;2;3]"},
        {"[Expand]", "[Expand]"},
        {"[Expand.]", ""},
    });
}

TEST_F(DynamicInfoTest, EvaluatesArithmeticAndText) {
    // Operators come first and take the next tokens. Two numbers combine as 32-bit integers; with
    // a text operand "+" joins the texts and the other operators give empty text. Any division by
    // zero gives 2147483647. Trace of "+;-;3;5;1": "-" gives -2, which then reads as text, so "+"
    // joins it with "1" into "-21". Sums clamp: 2147483646+1 and 2147483647+1 both give
    // 2147483647.
    ExpectExpansions({
        {"[Expand.+;2;3]", "5"},
        {"[Expand.+;a;b]", "ab"},
        {"[Expand.-;a;b]", ""},
        {"[Expand.*;a;2]", ""},
        {"[Expand./;a;2]", ""},
        {"[Expand.+;2;b]", "2b"},
        {"[Expand./;7;0]", "2147483647"},
        {"[Expand./;0;0]", "2147483647"},
        {"[Expand./;7;2]", "3"},
        {"[Expand.-;3;5]", "-2"},
        {"[Expand.*;6;7]", "42"},
        // Leading digits count, trailing characters are ignored.
        {"[Expand.+;12abc;3x]", "15"},
        {"[Expand.*;007;2]", "14"},
        // A leading "-" or blank does not make a number: these are texts.
        {"[Expand.+;-3;5]", "-35"},
        {"[Expand.-;-3;5]", ""},
        {"[Expand.+; 3;5]", " 35"},
        {"[Expand.+;;5]", "5"},
        // A negative result is no longer numeric for the next operator.
        {"[Expand.+;-;3;5;1]", "-21"},
        // 32-bit range: readings stop at the largest value, results stay inside the range.
        {"[Expand.+;99999999999;0]", "2147483647"},
        {"[Expand.+;2147483647;1]", "2147483647"},
        {"[Expand.*;65536;65536]", "2147483647"},
        {"[Expand.-;0;99999999999]", "-2147483647"},
        {"[Expand.+;2147483646;1]", "2147483647"},
    });
}

TEST_F(DynamicInfoTest, ComparesAsBytes) {
    // Comparisons give "1" or "0" and order bytes, not numbers. "10" is below "9" because "1" is
    // below "9", "01" differs from "1", a prefix is below the longer text, and a byte above 0x7F
    // sorts after "z".
    ExpectExpansions({
        {"[Expand.LT;10;9]", "1"},
        {"[Expand.GT;10;9]", "0"},
        {"[Expand.GE;a;a]", "1"},
        {"[Expand.LE;a;b]", "1"},
        {"[Expand.LE;b;a]", "0"},
        {"[Expand.EQ;a;a]", "1"},
        {"[Expand.EQ;01;1]", "0"},
        {"[Expand.NE;a;b]", "1"},
        {"[Expand.NE;a;a]", "0"},
        {"[Expand.LT;ab;abc]", "1"},
        {"[Expand.GT;\xC3\xA4;z]", "1"},
        {"[Expand.LT;;a]", "1"},
    });
}

TEST_F(DynamicInfoTest, ChoosesWithIf) {
    // IF is false for empty text and for text whose leading digits read as zero ("0", "00", "0x");
    // "-0" is text, so it is true. A branch may itself be an expression, and a missing else branch
    // gives empty text.
    ExpectExpansions({
        {"[Expand.IF;0;yes;no]", "no"},
        {"[Expand.IF;abc;yes;no]", "yes"},
        {"[Expand.IF;;yes;no]", "no"},
        {"[Expand.IF;00;yes;no]", "no"},
        {"[Expand.IF;0x;yes;no]", "no"},
        {"[Expand.IF;-0;yes;no]", "yes"},
        {"[Expand.IF;10;yes;no]", "yes"},
        {"[Expand.IF;$Count;+;$Count; items;none]", "3 items"},
        {"[Expand.IF;$Zero;+;$Zero; items;none]", "none"},
        {"[Expand.IF;$Missing;+;$Missing; items;none]", "none"},
        {"[Expand.IF;1;yes]", "yes"},
        {"[Expand.IF;0;yes]", ""},
    });
}

TEST_F(DynamicInfoTest, ReadsTokensAndVariables) {
    // In "+;<;+;$Missing;>" the inner "+" joins "" and ">", and the outer one puts "<" before the
    // result, giving "<>".
    ExpectExpansions({
        // A last token that spells an operator is a value; with its ";" it is an operator
        // whose missing operands read as empty.
        {"[Expand.Encode]", "Encode"},
        {"[Expand.Encode;]", ""},
        {"[Expand.+;a;+]", "a+"},
        {"[Expand.+;+;a;b]", "ab"},
        {"[Expand.+;a]", "a"},
        {"[Expand.+]", "+"},
        {"[Expand.IF]", "IF"},
        {"[Expand.IF;]", ""},
        {"[Expand.+;encode;x]", "encodex"},
        // Tokens after a complete expression are ignored.
        {"[Expand.a;b;c]", "a"},
        {"[Expand.+;1;2;9]", "3"},
        // "$" reads a variable; an unknown one reads as empty.
        {"[Expand.$FileName]", "Corvanel"},
        {"[Expand.+;$FileName;!]", "Corvanel!"},
        {"[Expand.+;<;+;$Missing;>]", "<>"},
        {"[Expand.$]", ""},
        {"[Expand.+;$Count;$Count]", "6"},
        // Values of variables are not expanded.
        {"[Expand.$Nested]", "[FileName]"},
        {"x[Expand.+;1;1]y[FileName]", "x2yCorvanel"},
    });
}

// Encode escapes "~" as "%7e" while EncodeURI keeps it, and Decode turns "+" into a blank but
// leaves the incomplete "%4" as it is. ReplaceAll scans left to right without overlap, so "aaaa"
// becomes "aa". A nested Encode escapes the "%" left by the first pass, giving "%2520".
TEST_F(DynamicInfoTest, AppliesStringOperators) {
    ExpectExpansions({
        {"[Expand.EncodeURI;a b~]", "a%20b~"},
        {"[Expand.Encode;a~]", "a%7e"},
        {"[Expand.EncodeURI;$Blank]", "a%20b"},
        {"[Expand.Decode;a+b%41%4]", "a bA%4"},
        {"[Expand.EncodeJSON;a\"b]", "\"a\\\"b\""},
        {"[Expand.DecodeJSON;\"a\\nb\"]", "a\nb"},
        {"[Expand.EncodeXML;<a&b>]", "&lt;a&amp;b&gt;"},
        {"[Expand.DecodeXML;a<b]", "a<b"},
        // A ";" always ends a token, so an entity's ";" cuts the operand short.
        {"[Expand.DecodeXML;a &amp; b]", ""},
        {"[Expand.ReplaceAll;aaaa;aa;a]", "aa"},
        {"[Expand.ReplaceAll;$FileName;r;R]", "CoRvanel"},
        {"[Expand.Encode;Encode;a b]", "a%2520b"},
    });
}

TEST_F(DynamicInfoTest, ReplaceAllWithEmptySearchStringThrows) {
    // FAIL is reached only if Expand returns; any other exception type is not caught here.
    try {
        variables.Expand("[Expand.ReplaceAll;abc;;x]");
        FAIL() << "no exception";
    } catch (const FWEValueRequired& e) {
        EXPECT_EQ(e.GetText(), "search string must not be empty");
    }
}

TEST_F(DynamicInfoTest, DeepExpressionsDoNotExhaustTheStack) {
    // A hundred thousand nested "+" operators each join "x" with an empty missing operand, and
    // fifty thousand sums of 1 onto 0 give 50000.
    std::string expression;
    for (int i = 0; i < 100000; ++i) expression += "+;";
    expression += "x";
    EXPECT_EQ(variables.Evaluate(expression), "x");
    std::string sums;
    for (int i = 0; i < 50000; ++i) sums += "+;1;";
    sums += "0";
    EXPECT_EQ(variables.Evaluate(sums), "50000");
}

}  // namespace
