#pragma once

// Tests of a single cell value for the shape of an address part, for the column guesses of
// extended detection. Each looks at one trimmed value only; the column guesses weigh them.

#include <string>
#include <string_view>

/// The first element of a value written as a JSON list of strings, as shop exports write a
/// street of several lines ('["6146 Honey Bluff Parkway",""]' -> "6146 Honey Bluff Parkway");
/// any other value as it is.
std::string_view FirstListElement(std::string_view value);

/// The value with every digit as '9' and every ASCII letter as 'A'.
std::string ValueShape(std::string_view value);

bool IsAllDigits(std::string_view value);
bool HasDigit(std::string_view value);
/// An ASCII letter or a byte of a character beyond ASCII.
bool HasLetter(std::string_view value);
/// A number (sign, digits, decimal and thousands marks, blanks) or a date or time.
bool IsNumberOrDate(std::string_view value);
/// A date written year, month and day without separators: "19151111".
bool IsCompactDate(std::string_view value);
/// Four digits that may be a year and a month, "yymm": "0601", "9512".
bool IsYearMonth(std::string_view value);
/// The shape of a postal code: 4 or 5 digits, ZIP+4, Brazilian, Dutch, Japanese, Canadian,
/// British, Nordic and Polish forms.
bool IsPostalShape(std::string_view value);
/// A postal code shape with letters or a fixed separator, which a plain number never has.
bool IsMarkedPostalShape(std::string_view value);
/// A number, a date or a postal code: a value a header cell never is.
bool IsTypedValue(std::string_view value);

/// Two upper-case ASCII letters.
bool IsTwoLetterCode(std::string_view value);
/// A two-letter code of a state or province of a country that writes them in addresses.
bool IsKnownStateCode(std::string_view value);
/// A state code of IsKnownStateCode or of Australia's three-letter ones, in upper or lower
/// case: "TX", "nsw", "Vic".
bool IsStateCodeInAnyCase(std::string_view value);
/// A two-letter code of the country table.
bool IsCountryCode(std::string_view value);
/// A country name, three-letter code or two-letter code of the country table.
bool IsCountryValue(std::string_view value);
/// IsCountryValue, with codes in lower case too ("us", "de"), as some exports write them.
bool IsCountryValueInAnyCase(std::string_view value);

/// Words with a house number first or last: "120 Jefferson St.", "Hauptstraße 5a"; never a
/// postal code ("1017 GC") nor a secondary unit ("Apt 4").
bool IsStreetLine(std::string_view value);
/// A secondary unit of a building: "Apt 4", "Suite 200", "Unit 7".
bool IsSecondaryUnit(std::string_view value);
/// A house number alone: "12", "12a", "12 B", "3-5", "7/1".
bool IsHouseNumber(std::string_view value);
/// Words without digits, at least three bytes long.
bool IsWords(std::string_view value);
/// Words holding a street-type word of one of the address languages: "Rue de la Paix",
/// "Hauptstraße", "Jefferson St".
bool IsStreetName(std::string_view value);
/// A state a record is in ("active", "closed", "pending"), which no address part is.
bool IsRecordStatus(std::string_view value);
