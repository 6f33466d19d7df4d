/*
 * Tests the address record and its selectors. It checks the status code tables (name, category,
 * grid text), truncation to a byte limit that never splits a UTF-8 character, and Set. Set stores
 * each field truncated, turns a country name into its code, reduces the mode to one letter and
 * runs the local check that fills the status. When Set gets a list text as its last argument, the
 * record may keep views into that text, so the tests check where its fields point, that OwnedCopy
 * outlives the text, and that a moved-from record reads as empty. The hash key, the status
 * selectors and the Select and CountSelected helpers are checked against stored statuses.
 */
#include "engine/ValidatorAddress.h"
#include "engine/ValidatorAddressSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

// Calls the eight-argument Set with no list text; this helper takes country before state while Set
// takes state first, so callers give the country as the sixth argument.
ValidatorAddress Make(std::string_view mode, std::string_view address1, std::string_view address2,
                      std::string_view postalCode, std::string_view city, std::string_view country = "",
                      std::string_view state = "", std::string_view locale = "") {
    ValidatorAddress address;
    address.Set(mode, address1, address2, postalCode, city, state, country, locale);
    return address;
}

TEST(ValidatorAddressStatus, NamesCategoriesAndGridTexts) {
    struct Case {
        std::int32_t code;
        std::string_view name;
        StatusCategory category;
        std::string_view gridText;
    };
    // VALID (200) and code 0 both show "Need Online Validate" in the grid even though their
    // categories differ; 500 gets empty text everywhere, so the grid text does not follow the
    // category alone.
    const Case cases[] = {
        {100, "UNKNOWN", StatusCategory::NeedValidate, "Need Online Validate"},
        {114, "DELAYED", StatusCategory::NeedValidate, "Need Online Validate"},
        {118, "RATE_LIMIT_EXCEEDED", StatusCategory::NeedValidate, "Need Online Validate"},
        {119, "API_KEY_INVALID_OR_DEPLETED", StatusCategory::NeedValidate, "Need Online Validate"},
        {200, "VALID", StatusCategory::Valid, "Need Online Validate"},
        {300, "SUSPECT", StatusCategory::Problem, "SUSPECT"},
        {311, "INTERNAL_ERROR", StatusCategory::Problem, "INTERNAL_ERROR"},
        {316, "DUPLICATE", StatusCategory::Problem, "Duplicate"},
        {319, "RESTRICTED", StatusCategory::Problem, "RESTRICTED"},
        {400, "INVALID", StatusCategory::Invalid, "Invalid"},
        {0, "", StatusCategory::NoCategory, "Need Online Validate"},
        {500, "", StatusCategory::NoCategory, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ValidatorAddress::StatusName(c.code), c.name);
        EXPECT_EQ(ValidatorAddress::CategoryOf(c.code), c.category);
        EXPECT_EQ(ValidatorAddress::GridText(c.code), c.gridText);
    }
}

TEST(ValidatorAddressTruncate, CutsAtTheLimitWithDotsAndNeverInsideACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const std::string u = "\xC3\xBC";  // ü, two bytes
    // A text longer than the limit keeps limit-3 bytes plus "...", so 150 ones at limit 100 give
    // 97 ones and the dots, and a text of exactly the limit stays whole; at a limit of 3 or less
    // the cut has no dots, and 0 gives an empty text.
    const Case cases[] = {
        {std::string(150, '1'), 100, std::string(97, '1') + "..."},
        {std::string(100, '1'), 100, std::string(100, '1')},
        {"en_US", 20, "en_US"},
        {std::string(25, 'x'), 20, std::string(17, 'x') + "..."},
        {"abcdef", 3, "abc"},
        {"abcdef", 0, ""},
        // The cut (byte 17) falls inside the ü that starts at byte 16: it moves back before it.
        {std::string(16, 'a') + u + "bbbbbbb", 20, std::string(16, 'a') + "..."},
        {u + u, 3, u},
    };
    // For u+u at limit 3, the plain cut at byte 3 falls inside the second ü, so it moves back to
    // byte 2 and one ü remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidatorAddress::Truncate(c.text, c.limit), c.expected);
    }
}

TEST(ValidatorAddressSet, StoresTruncatedNormalisedValuesAndModeLetter) {
    // Only the country is rewritten: the leading space of address1 is kept. The postal code and
    // locale show limits of 100 and 20 bytes (150 → 97 + "...", 25 → 17 + "...").
    const ValidatorAddress address =
        Make("usa", " 1 Main St", "", std::string(150, '9'), "Springfield", "Germany", "IL", std::string(25, 'l'));
    EXPECT_EQ(address.GetStatus(), 319);  // mode 'u' and country DE
    EXPECT_EQ(address.GetMode(), 'u');
    EXPECT_EQ(address.GetAddress1(), " 1 Main St");
    EXPECT_EQ(address.GetPostalCode(), std::string(97, '9') + "...");
    EXPECT_EQ(address.GetCountry(), "DE");
    EXPECT_EQ(address.GetState(), "IL");
    EXPECT_EQ(address.GetLocale(), std::string(17, 'l') + "...");
    // Nothing has been given to SetResult yet, so the result equals a default AddressResult.
    EXPECT_EQ(address.GetResult(), AddressResult());

    // A name that is not mapped to a code is stored as written instead of being dropped.
    EXPECT_EQ(Make("", "a", "", "1", "c", "Deutschland").GetCountry(), "Deutschland");
    // Modes other than the known lower-case letters, including "I" in upper case and the empty
    // string, all become 'i'.
    for (const std::string_view mode : {"x", "I", "", "i"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Make(mode, "a", "", "1", "c").GetMode(), 'i');
    }
}

// Records refer into the list text: an implicit copy could outlive it, so only the named,
// self-contained copy exists; the record stays as small as it was.
static_assert(!std::is_copy_constructible_v<ValidatorAddress> && !std::is_copy_assignable_v<ValidatorAddress>);
// The record cannot be copied, so std::vector growth keeps its strong exception guarantee only if
// this move cannot throw.
static_assert(std::is_nothrow_move_constructible_v<ValidatorAddress>);
static_assert(sizeof(ValidatorAddress) <= 104);

TEST(ValidatorAddressSet, OwnedCopyKeepsItsTextsWhenTheListTextIsGone) {
    ValidatorAddress copy;
    {
        // Address1 fills bytes 0 to 63 (24 characters plus 40 x). A ';' sits at 64, the 1200 c of
        // the city fill 65 to 1264, another ';' sits at 1265, and the country starts at 1266.
        std::string buffer = "1 Main Street, Building " + std::string(40, 'x') + ";" + std::string(1200, 'c') + ";Z\xC3\xBCrich";
        const std::string_view view(buffer);
        ValidatorAddress original;
        original.Set("u", view.substr(0, 64), "", "12345", view.substr(65, 1200), "", view.substr(1266), "", view);
        original.SetResult({"formatted", {}, {}, {}, {}, {}, {}, {}, {}});
        // The address1 data pointer equals the buffer start, so the original points into the list
        // text instead of holding a copy.
        ASSERT_EQ(original.GetAddress1().data(), buffer.data());
        copy = original.OwnedCopy();
        // The size stays the same, so the original's views still point at valid memory but now
        // read '?'; the copy must hold its own bytes for the key below to match.
        buffer.assign(buffer.size(), '?');
        EXPECT_EQ(copy.GetHashKey(), Make("u", "1 Main Street, Building " + std::string(40, 'x'), "", "12345",
                                          std::string(1200, 'c'), "Z\xC3\xBCrich")
                                         .GetHashKey());
        EXPECT_EQ(copy.GetStatus(), original.GetStatus());
    }
    EXPECT_EQ(copy.GetAddress1(), "1 Main Street, Building " + std::string(40, 'x'));
    // The city has a 1000-byte limit: 1200 c become 997 c plus "...".
    EXPECT_EQ(copy.GetCity(), std::string(997, 'c') + "...");
    EXPECT_EQ(copy.GetCountry(), "Z\xC3\xBCrich");
    EXPECT_EQ(copy.GetMode(), 'u');
    EXPECT_EQ(copy.GetResult().formattedAddress, "formatted");
}

TEST(ValidatorAddressSet, MovedFromRecordReadsAsEmpty) {
    const std::string buffer = "1 Main St;Springfield;Austria";
    const std::string_view view(buffer);
    ValidatorAddress address;
    // The 120-character postal code is not part of the buffer and gets truncated, so the record
    // holds that text itself while its other fields point into the buffer; a move has to carry
    // both kinds.
    address.Set("d", view.substr(0, 9), "", std::string(120, '9'), view.substr(10, 11), "", view.substr(22), "", view);
    ValidatorAddress target = std::move(address);
    EXPECT_EQ(target.GetCity(), "Springfield");
    EXPECT_EQ(target.GetPostalCode(), std::string(97, '9') + "...");
    EXPECT_EQ(target.GetCountry(), "AT");
    ValidatorAddress assigned;
    // Both the move constructor and move assignment are checked, and afterwards each source reads
    // as empty, with status 0 and a default result.
    assigned = std::move(target);
    for (const ValidatorAddress* empty : {&address, &target}) {
        EXPECT_EQ(empty->GetAddress1(), "");  // NOLINT(bugprone-use-after-move): reading it is the point
        EXPECT_EQ(empty->GetPostalCode(), "");
        EXPECT_EQ(empty->GetCity(), "");
        EXPECT_EQ(empty->GetCountry(), "");
        EXPECT_EQ(empty->GetStatus(), 0);
        EXPECT_EQ(empty->GetResult(), AddressResult());
    }
    EXPECT_EQ(assigned.GetPostalCode(), std::string(97, '9') + "...");
    EXPECT_EQ(assigned.GetMode(), 'd');
}

TEST(ValidatorAddressSet, ReferencesTextsInsideTheStableBuffer) {
    const std::string buffer = "1 Main St;Springfield;12345;Zürich";
    const std::string_view view(buffer);
    ValidatorAddress address;
    // Byte 22 starts "12345" and byte 28 starts "Zürich" (ü takes two bytes); fields that need no
    // truncation keep pointing into the buffer, as the two pointer checks below show.
    address.Set("", view.substr(0, 9), "", view.substr(22, 5), view.substr(10, 11), "", view.substr(28), "", view);
    EXPECT_EQ(address.GetAddress1().data(), buffer.data());
    EXPECT_EQ(address.GetCity().data(), buffer.data() + 10);
    EXPECT_EQ(address.GetPostalCode(), "12345");
    EXPECT_EQ(address.GetCountry(), "Zürich");
}

TEST(ValidatorAddressSet, HashKeyCoversTheStoredValuesExactly) {
    const auto key = [](std::string_view a1, std::string_view a2, std::string_view city, std::string_view country) {
        return Make("", a1, a2, "12345", city, country).GetHashKey();
    };
    // The country is turned into a code before hashing, so Germany and DE give one key; the city
    // is hashed as written, so case changes the key.
    EXPECT_EQ(key("1 Main St", "", "Berlin", "DE"), key("1 Main St", "", "Berlin", "Germany"));
    EXPECT_NE(key("1 Main St", "", "Berlin", "DE"), key("1 Main St", "", "BERLIN", "DE"));
    // A comma inside a value must not move a boundary between values.
    EXPECT_NE(key("a,b", "c", "x", ""), key("a", "b,c", "x", ""));
    // The mode letter is part of the key.
    EXPECT_NE(Make("d", "a", "", "1", "c").GetHashKey(), Make("a", "a", "", "1", "c").GetHashKey());
    EXPECT_EQ(key("a", "", "x", "").size(), 20U);
}

TEST(ValidatorAddressLocalCheck, RestrictionsFirstThenMissingParts) {
    struct Case {
        std::string_view mode, address1, address2, postalCode, city, country;
        std::int32_t status;
    };
    // The 'd' row with everything empty and FR gives 319, not 400, so restrictions are checked
    // before missing parts. Under 'a', FR is not restricted and the empty row falls through to
    // 400. Address2 alone counts as a street line, and "..." and "-" count as present. Under 'u',
    // CA and even "U.S.A." are restricted, while 'n' accepts CA in either case and GU.
    const Case cases[] = {
        {"", "1 Main St", "", "12345", "Springfield", "US", 100},
        {"", "", "", "12345", "Springfield", "", 400},
        {"", "1 Main St", "", "", "", "", 400},
        {"", "1 Main St", "", "", "Springfield", "", 100},
        {"", "", "Apt 4", "12345", "", "", 100},
        {"", "...", "", "", "-", "", 100},
        {"d", "", "", "", "", "FR", 319},
        {"d", "1 Hauptstr", "", "1010", "Wien", "AT", 100},
        {"u", "1 Main St", "", "1", "Toronto", "CA", 319},
        {"n", "1 Main St", "", "1", "Toronto", "CA", 100},
        {"n", "1 Main St", "", "1", "Toronto", "ca", 100},
        {"n", "1 Main St", "", "1", "Hagatna", "GU", 100},
        {"u", "1 Main St", "", "1", "Boston", "U.S.A.", 319},
        {"a", "", "", "", "", "FR", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "|" + std::string(c.address1) + "|" + std::string(c.country));
        EXPECT_EQ(Make(c.mode, c.address1, c.address2, c.postalCode, c.city, c.country).GetStatus(), c.status);
    }
}

TEST(ValidatorAddressSelector, ClassesOfEveryStatus) {
    struct Case {
        std::int32_t status;
        bool bad, duplicate, needValidate;
    };
    // Bad covers 300, 311, 319 and 400; 316 is only a duplicate; 100 and 114 need validation; 200
    // and 500 match none of these three.
    const Case cases[] = {
        {100, false, false, true}, {114, false, false, true}, {200, false, false, false},
        {300, true, false, false}, {311, true, false, false}, {316, false, true, false},
        {319, true, false, false}, {400, true, false, false}, {500, false, false, false},
    };
    // A selector built with no categories accepts every status, including 500, which has no
    // category.
    const ValidatorAddressStatusSelector all;
    const ValidatorAddressStatusSelector needValidate({StatusCategory::NeedValidate});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ValidatorAddress address;
        address.SetStatus(c.status);
        EXPECT_EQ(ValidatorAddressBadAddressSelector()(address), c.bad);
        EXPECT_EQ(ValidatorAddressDuplicateSelector()(address), c.duplicate);
        EXPECT_EQ(needValidate(address), c.needValidate);
        EXPECT_TRUE(all(address));
    }
    // Four default records, two of them set to 316: Select returns their indices in list order,
    // and the accept-all selector counts all four.
    std::vector<ValidatorAddress> list(4);
    list[1].SetStatus(316);
    list[3].SetStatus(316);
    EXPECT_EQ(Select(list, ValidatorAddressDuplicateSelector()), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(CountSelected(list, all), 4U);
}

}  // namespace
