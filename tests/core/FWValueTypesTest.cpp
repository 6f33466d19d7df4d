/*
 * Checks the value types through their shared FWBaseType interface: parsing and writing of int and
 * bool variables, the null state of variables, strings and variants, the six comparisons across
 * types and nulls, and deep copying of a variant's held value. Most tests are tables of cases run
 * in a loop under SCOPED_TRACE, so a failure names its row. Comparisons between different kinds of
 * value answer false to all six operators, except that a string on the left, or a variant holding
 * one, throws FWEBadCast.
 */
#include "framework/base/FWException.h"
#include "framework/base/FWStringConverter.h"
#include "framework/core/FWString.h"
#include "framework/core/FWVariable.h"
#include "framework/core/FWVariant.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// Every test parses and writes through this one converter, so the expected texts below are in its
// form.
const FWStringConverter& Converter() { return FWPortableConverter(); }

// Wraps a clone of the value rather than the value itself, so the variant does not refer to the
// caller's object.
FWVariant Holding(const FWBaseType& value) { return FWVariant(value.Clone()); }

}  // namespace

// The rows show hex with either prefix case, a leading zero read as octal (010 gives 8), leading
// spaces skipped, trailing text ignored (12abc gives 12), and unparsable text giving 0 rather than
// null. Only the empty text gives null, and a null variable writes as empty text.
TEST(FWVariableInt, TextForms) {
    struct Case {
        std::string text;
        bool isNull;
        int value;
        std::string written;
    };
    // -2147483647 - 1 spells the lowest int, because the literal 2147483648 alone does not fit in
    // an int before the minus is applied.
    const Case cases[] = {
        {"42", false, 42, "42"},    {"0x1A", false, 26, "26"}, {"0X1a", false, 26, "26"},
        {"010", false, 8, "8"},     {"abc", false, 0, "0"},    {"", true, 0, ""},
        {"  -17", false, -17, "-17"}, {"12abc", false, 12, "12"}, {"-2147483648", false, -2147483647 - 1, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // Starting non-null at 99 proves FromString replaces the value, and for empty text turns
        // it null.
        FWVariable<int> variable(99);
        variable.FromString(c.text, Converter());
        EXPECT_EQ(variable.IsNull(), c.isNull);
        // GetOr returns the fallback when null, so the empty row expects 0 without an exception.
        EXPECT_EQ(variable.GetOr(0), c.value);
        EXPECT_EQ(variable.ToString(Converter()), c.written);
    }
}

// True is read from yes, y, 1 and a capitalised True, and false from no, 0 and false. Text with a
// leading space (" true") reads as false rather than being trimmed, unlike the int parser, and
// empty text gives null.
TEST(FWVariableBool, TextForms) {
    struct Case {
        std::string text;
        bool isNull;
        bool value;
    };
    const Case cases[] = {
        {"yes", false, true}, {"True", false, true},  {"1", false, true},      {"y", false, true},
        {"no", false, false}, {"0", false, false},    {"false", false, false}, {" true", false, false},
        {"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // Starting at true makes every row that expects false prove the value was overwritten.
        FWVariable<bool> variable(true);
        variable.FromString(c.text, Converter());
        EXPECT_EQ(variable.IsNull(), c.isNull);
        EXPECT_EQ(variable.GetOr(false), c.value);
        // Writing always uses the words true and false, whatever spelling was read.
        EXPECT_EQ(variable.ToString(Converter()), c.isNull ? "" : (c.value ? "true" : "false"));
    }
}

// A default-constructed variable is null, and Get on it throws FWECastFromNull instead of
// returning a value. Set(0) then makes it non-null, which shows that null is a state of its own
// and not the value zero.
TEST(FWVariable, NullStateAndValueAccess) {
    FWVariable<int> variable;
    EXPECT_TRUE(variable.IsNull());
    try {
        (void)variable.Get();
        ADD_FAILURE() << "no exception";
    } catch (const FWECastFromNull& e) {
        EXPECT_EQ(e.GetText(), "Illegal cast from null value");
    }
    variable.Set(0);
    EXPECT_FALSE(variable.IsNull());
    EXPECT_EQ(variable.Get(), 0);
    // The clone taken while the variable holds 0 keeps that value after the original is set null.
    const auto copy = variable.Clone();
    variable.SetNull();
    EXPECT_TRUE(variable.IsNull());
    EXPECT_EQ(copy->ToString(Converter()), "0");
}

// Each row lists the six results for a against b. Within one type, two nulls are equal but not
// ordered, and a null against a value is only not-equal. Across types all six are false, NotEqual
// included, so NotEqual is not simply the negation of Equal.
TEST(FWValueTypes, ComparisonsAcrossTypesAndNulls) {
    // Separate objects with equal contents, such as five and otherFive or the two nulls, make
    // equality rest on the values and not on which object is compared.
    const FWVariable<int> five(5), otherFive(5), seven(7), nullInt, otherNullInt;
    const FWVariable<bool> yes(true), no(false), nullBool;
    // ten and nine compare as text, so "10" sorts before "9". An empty string sorts before any
    // other and equals another empty one.
    const FWString ten("10"), nine("9"), empty, otherEmpty, highByte("\xC3"), letter("z");
    const FWVariant nothing, otherNothing, heldNullInt = Holding(nullInt), heldFive = Holding(five),
                                           heldSeven = Holding(seven);

    struct Case {
        const char* name;
        const FWBaseType& a;
        const FWBaseType& b;
        // Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual
        std::array<bool, 6> expected;
    };
    // A variant holding nothing equals another empty variant and one holding a null int. One
    // holding 5 is only not-equal to it, yet holding 5 against an empty variant gives all false,
    // as against another type. A held 5 against a plain int 5 is likewise all false in both
    // directions, while two held ints compare by value.
    const Case cases[] = {
        {"int 5 : 7", five, seven, {true, true, false, false, false, true}},
        {"int 5 : 5", five, otherFive, {false, true, false, true, true, false}},
        {"int 7 : 5", seven, five, {false, false, true, true, false, true}},
        {"int null : null", nullInt, otherNullInt, {false, false, false, false, true, false}},
        {"int null : 5", nullInt, five, {false, false, false, false, false, true}},
        {"int 5 : null", five, nullInt, {false, false, false, false, false, true}},
        {"int 5 : bool true", five, yes, {false, false, false, false, false, false}},
        {"int null : bool null", nullInt, nullBool, {false, false, false, false, false, false}},
        {"int 5 : string", five, ten, {false, false, false, false, false, false}},
        {"bool false : true", no, yes, {true, true, false, false, false, true}},
        {"bool null : false", nullBool, no, {false, false, false, false, false, true}},
        {"string 10 : 9", ten, nine, {true, true, false, false, false, true}},
        {"string empty : 9", empty, nine, {true, true, false, false, false, true}},
        {"string empty : empty", empty, otherEmpty, {false, true, false, true, true, false}},
        {"string bytes unsigned", highByte, letter, {false, false, true, true, false, true}},
        {"variant nothing : nothing", nothing, otherNothing, {false, false, false, false, true, false}},
        {"variant nothing : null int", nothing, heldNullInt, {false, false, false, false, true, false}},
        {"variant nothing : 5", nothing, heldFive, {false, false, false, false, false, true}},
        // The held value compares with the other's missing value as with another type.
        {"variant null int : nothing", heldNullInt, nothing, {false, false, false, false, false, false}},
        {"variant 5 : nothing", heldFive, nothing, {false, false, false, false, false, false}},
        {"variant 5 : 7", heldFive, heldSeven, {true, true, false, false, false, true}},
        {"variant 5 : int 5", heldFive, five, {false, false, false, false, false, false}},
        {"int 5 : variant 5", five, heldFive, {false, false, false, false, false, false}},
    };
    // Each operator is called on its own rather than derived from another, so a row can require,
    // for example, Equal and NotEqual to be false together.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Less(c.b), c.expected[0]);
        EXPECT_EQ(c.a.LessEqual(c.b), c.expected[1]);
        EXPECT_EQ(c.a.Greater(c.b), c.expected[2]);
        EXPECT_EQ(c.a.GreaterEqual(c.b), c.expected[3]);
        EXPECT_EQ(c.a.Equal(c.b), c.expected[4]);
        EXPECT_EQ(c.a.NotEqual(c.b), c.expected[5]);
    }
}

// A string on the left, or a variant holding a string, against any other kind of value makes every
// comparison throw FWEBadCast with code 10002, instead of the all-false answer the other types
// give. A plain string against a variant holding a string counts as another kind too.
TEST(FWValueTypes, StringComparedWithAnotherTypeThrowsBadCast) {
    const FWString text("a");
    const FWVariable<int> number(1);
    const FWVariant heldText = Holding(text), heldNumber = Holding(number), nothing;
    struct Case {
        const char* name;
        const FWBaseType& a;
        const FWBaseType& b;
    };
    const Case cases[] = {
        {"string : int", text, number},
        {"string : variant", text, heldText},
        {"variant string : variant int", heldText, heldNumber},
        {"variant string : variant nothing", heldText, nothing},
    };
    using Comparison = bool (FWBaseType::*)(const FWBaseType&) const;
    // Pointers to the six member functions let one loop call each comparison for every row; i in
    // the trace names the failing one in this order.
    const Comparison comparisons[] = {&FWBaseType::Less,         &FWBaseType::LessEqual, &FWBaseType::Greater,
                                      &FWBaseType::GreaterEqual, &FWBaseType::Equal,     &FWBaseType::NotEqual};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(comparisons); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", comparison " + std::to_string(i));
            try {
                (void)(c.a.*comparisons[i])(c.b);
                ADD_FAILURE() << "no exception";
            } catch (const FWEBadCast& e) {
                EXPECT_EQ(e.GetText(), "Cannot cast to FWString");
                EXPECT_EQ(e.GetCode(), 10002);
            }
        }
    }
}

// An FWString is null exactly when its text is empty. FromString stores the text as given, hex
// prefix and high bytes included, with no numeric conversion, and ToString returns it unchanged.
TEST(FWString, NullExactlyWhenEmptyAndTextIsUnconverted) {
    FWString text;
    EXPECT_TRUE(text.IsNull());
    text.FromString("0x10 \xC3\xA4", Converter());
    EXPECT_FALSE(text.IsNull());
    EXPECT_EQ(text.ToString(Converter()), "0x10 \xC3\xA4");
    // The clone keeps the text after the original is emptied by SetNull.
    const auto copy = text.Clone();
    text.SetNull();
    EXPECT_TRUE(text.IsNull());
    EXPECT_EQ(copy->ToString(Converter()), "0x10 \xC3\xA4");
}

// An empty variant is null and writes as empty text. FromString on it throws FWECastFromNull,
// because it holds no value to parse into.
TEST(FWVariant, OwnsAndCopiesItsHeldValue) {
    FWVariant empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.ToString(Converter()), "");
    try {
        empty.FromString("1", Converter());
        ADD_FAILURE() << "no exception";
    } catch (const FWECastFromNull& e) {
        EXPECT_EQ(e.GetText(), "Illegal cast from null value");
    }

    // A variant holding a null int reports null through that held value. FromString parses into
    // the int, so 0x20 becomes 32.
    FWVariant variant(std::make_unique<FWVariable<int>>());
    EXPECT_TRUE(variant.IsNull());  // holds a null value
    variant.FromString("0x20", Converter());
    EXPECT_FALSE(variant.IsNull());
    EXPECT_EQ(variant.ToString(Converter()), "32");

    // Copies and clones are deep: changing the original leaves them alone.
    const FWVariant copy = variant;
    // The copy constructor and Clone both duplicate the held int, so the later parse of 7 shows
    // only in the original.
    const auto clone = variant.Clone();
    variant.FromString("7", Converter());
    EXPECT_EQ(copy.ToString(Converter()), "32");
    EXPECT_EQ(clone->ToString(Converter()), "32");

    // SetNull on a variant drops the held value itself, so Get returns nullptr rather than a null
    // int.
    variant.SetNull();
    EXPECT_EQ(variant.Get(), nullptr);
    EXPECT_TRUE(variant.IsNull());
}
