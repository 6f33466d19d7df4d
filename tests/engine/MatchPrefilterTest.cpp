#include "engine/AddressNormalizer.h"
#include "engine/AddressSimilarity.h"
#include "engine/AddressWords.h"
#include "engine/MatchPrefilter.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    std::string_view line;
    std::string_view postalCode;
    std::string_view town;
};

bool MayMatch(const Place& a, const Place& b) {
    const NormalizedAddress first = NormalizeAddress(a.line, "", a.postalCode, a.town, "", "", AddressWords::Load());
    const NormalizedAddress second = NormalizeAddress(b.line, "", b.postalCode, b.town, "", "", AddressWords::Load());
    const bool forward = MatchPrefilter(first.Parts()).MayMatch(MatchPrefilter(second.Parts()));
    EXPECT_EQ(forward, MatchPrefilter(second.Parts()).MayMatch(MatchPrefilter(first.Parts())));
    // The prefilter is a necessary condition: a pair it rules out never matches.
    if (!forward) {
        EXPECT_FALSE(CompareAddresses(first.Parts(), second.Parts()).has_value()) << a.line << " / " << b.line;
    }
    return forward;
}

// The prefilter keeps postal codes of up to ten digits and letters in a few bytes: each
// relation that CompareAddresses tolerates passes, and codes it cannot keep rule nothing out.
TEST(MatchPrefilterTest, PostalCodesPassAsCompareAddressesToleratesThem) {
    const Place street = {"12 Main St", "02134", "Boston"};
    const struct {
        Place other;
        bool mayMatch;
    } cases[] = {
        {{"12 Main St", "02134", "Boston"}, true},
        {{"12 Main St", "2134", "Boston"}, true},          // lost its leading zero
        {{"12 Main St", "02134-1234", "Boston"}, true},    // with its extension
        {{"12 Main St", "02143", "Boston"}, true},         // two digits swapped, same town
        {{"12 Main St", "02135", "Boston"}, true},         // one digit changed, same town
        {{"12 Main St", "02431", "Boston"}, false},        // two digits apart swapped
        {{"12 Main St", "92184", "Boston"}, false},        // three digits changed
        {{"12 Main St", "02143", "Chicago"}, false},       // mistyped, and another town
        {{"12 Main St", "", "Boston"}, true},
        {{"12 Main St", "", "Chicago"}, false},
        {{"12 Main St", "90210", "Boston"}, false},
        {{"12 Main St", "ZZ-1234567890", "Boston"}, true},  // too long to keep: rules nothing out
        {{"12 Main St", "0213\u03A94", "Boston"}, true},  // a letter beyond ASCII (omega): not kept either
    };
    for (const auto& [other, mayMatch] : cases) EXPECT_EQ(MayMatch(street, other), mayMatch) << other.postalCode;

    EXPECT_TRUE(MayMatch({"1 High St", "SW1A 1AA", "London"}, {"1 High St", "sw1a1aa", "London"}));
    EXPECT_FALSE(MayMatch({"1 High St", "SW1A 1AA", "London"}, {"1 High St", "EC1A 1BB", "London"}));
    EXPECT_TRUE(MayMatch({"1 High St", "1234567890", "Town"}, {"1 High St", "1234567890", "Town"}));
    // Two records without postal codes need a town to agree on.
    EXPECT_TRUE(MayMatch({"1 High St", "", "London"}, {"1 High St", "", "London"}));
    EXPECT_FALSE(MayMatch({"1 High St", "", "London"}, {"1 High St", "", "Edinburgh"}));
    // Only postal codes or towns on both sides place two records in one spot: one without
    // either, or a postal code on one side and a town on the other, rules the pair out.
    EXPECT_FALSE(MayMatch({"1 High St", "", ""}, {"1 High St", "SW1A 1AA", "London"}));
    EXPECT_FALSE(MayMatch({"1 High St", "", ""}, {"1 High St", "", ""}));
    EXPECT_FALSE(MayMatch({"1 High St", "SW1A 1AA", ""}, {"1 High St", "", "London"}));
    EXPECT_TRUE(MayMatch({"1 High St", "SW1A 1AA", ""}, {"1 High St", "SW1A 1AA", "London"}));
}

// Two typing errors change at most four members of a name's letter set: four apart pass,
// more never do.
TEST(MatchPrefilterTest, StreetNamesPassUpToFourLettersApart) {
    const Place street = {"12 Main St", "02134", "Boston"};
    const struct {
        std::string_view line;
        bool mayMatch;
    } cases[] = {
        {"12 Mian St", true},   // the same letters
        {"12 Maik St", true},   // two apart: n for k
        {"12 Mail St", true},   // two apart: n for l
        {"12 Mabk St", true},   // four apart: in for bk
        {"12 Mabkl St", false}, // five apart: in for bkl
        {"12 Mbkl St", false},  // six apart: ain for bkl
        {"12 Oxbow St", false},
    };
    for (const auto& [line, mayMatch] : cases)
        EXPECT_EQ(MayMatch(street, {line, street.postalCode, street.town}), mayMatch) << line;
}

}  // namespace
