/*
 * Implements the single-value tests that the column guesses weigh. It uses byte-level digit and
 * letter checks, and reduces a value to a '9'/'A' shape that is matched against the postal table.
 * Fixed word tables hold state codes, street types, unit words and record states, and small hand
 * parsers read house numbers and compact dates. Letters are ASCII, except that IsLetterByte also
 * counts every byte at or above 0x80, so each byte of a UTF-8 character beyond ASCII counts as a
 * letter. Country tests defer to CountryTable and NormalizeCountry, and word tests compare the
 * FoldCase form of the value with the lower-case tables.
 */
#include "engine/ValueShapes.h"

#include "engine/CountryTable.h"
#include "framework/base/FWCaseFolding.h"
#include "framework/base/FWTextDecoding.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsUpper(char byte) { return byte >= 'A' && byte <= 'Z'; }
bool IsLower(char byte) { return byte >= 'a' && byte <= 'z'; }
// Every byte at or above 0x80 passes, so accented words such as 'allée' count as holding letters,
// byte by byte.
bool IsLetterByte(char byte) { return IsUpper(byte) || IsLower(byte) || static_cast<unsigned char>(byte) >= 0x80U; }

// Only ASCII a-z change; all other bytes, UTF-8 ones included, are copied unchanged.
std::string AsciiUpper(std::string_view value) {
    std::string upper(value);
    for (char& byte : upper)
        if (IsLower(byte)) byte = static_cast<char>(byte - 'a' + 'A');
    return upper;
}

/// Postal code shapes: digits (4 or 5), ZIP+4, Brazilian CEP, Dutch, Japanese, Canadian,
/// British, Nordic, Polish and Portuguese.
constexpr auto kPostalShapes = std::to_array<std::string_view>({
    "9999",     "99999",   "99999-9999", "99999-999", "99999999", "9999 AA", "9999AA",
    "999-9999", "A9A 9A9", "A9A9A9",     "A9 9AA",    "A99 9AA",  "A9A 9AA", "AA9 9AA",
    "AA99 9AA", "AA9A 9AA", "999 99",    "AA-99999",  "AA-9999",  "99-999",  "9999-999"});

/// State and province codes written in addresses as two letters: the United States (USPS
/// Publication 28, Appendix B), Canada (Canada Post Addressing Guidelines), Brazil (IBGE unidades
/// federativas) and the two-letter ones of Australia (Australia Post).
constexpr auto kStateCodes = std::to_array<std::string_view>({
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA",
    "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR",
    "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "AS", "GU", "MP", "PR", "VI", "FM",
    "MH", "PW", "AA", "AE", "AP", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT", "AC",
    "AM", "BA", "CE", "DF", "ES", "GO", "MG", "PB", "PI", "RJ", "RN", "RS", "RO", "RR", "SP", "SE", "TO", "SA"});

/// The state and territory codes of Australia longer than two letters (Australia Post
/// addressing standard), which lists write in upper or lower case.
constexpr auto kLongStateCodes = std::to_array<std::string_view>({"NSW", "VIC", "QLD", "TAS", "ACT"});

/// Street-type words written as a word of their own: USPS Publication 28 (Appendix C1) and
/// Royal Mail thoroughfare types, and the thoroughfare words of French, Spanish, Italian,
/// Portuguese, Polish, Danish and Norwegian addresses.
constexpr auto kStreetWords = std::to_array<std::string_view>({
    "street", "st",       "avenue",   "ave",     "av",     "road",   "rd",     "drive",   "dr",     "lane",
    "ln",     "boulevard", "blvd",    "court",   "ct",     "place",  "pl",     "way",     "circle", "cir",
    "terrace", "parkway", "pkwy",     "highway", "hwy",    "square", "sq",     "trail",   "close",  "crescent",
    "rue",    "chemin",   "impasse",  "allée",   "quai",   "route",  "calle",  "avenida", "plaza",  "paseo",
    "camino", "carretera", "via",     "viale",   "piazza", "corso",  "vicolo", "largo",   "rua",    "travessa",
    "praça",  "estrada",  "ulica",    "aleja",   "plac",   "osiedle", "vej",    "gade",
    "allé",   "plads",    "vei",      "veg",     "gate",   "gata",   "strada", "cours"});

/// Polish abbreviations (ulica, aleja) that the language writes with their full stop; without it
/// "al" is the Arabic article of place names ("Al Ain") and counts as no street word.
constexpr auto kDottedStreetWords = std::to_array<std::string_view>({"ul", "al"});

/// Street-type endings of compound street names: German, Dutch, Swedish, Danish, Norwegian and
/// Finnish ("Hauptstraße", "Kerkstraat", "Storgatan", "Mannerheimintie").
constexpr auto kStreetEndings = std::to_array<std::string_view>({
    "straße", "strasse", "str",  "weg",   "platz", "allee",  "gasse", "ring",
    "damm",   "straat",  "laan", "plein", "gracht", "gatan", "vägen", "gränd",
    "vej",    "gade",    "veien", "gata", "gate",  "katu",  "tie",   "kuja"});

/// Secondary unit designators (USPS Publication 28, Appendix C2, and their long forms).
constexpr auto kUnitWords = std::to_array<std::string_view>({
    "apt", "apartment", "suite", "ste", "unit", "fl", "floor", "rm", "room", "bldg", "building", "dept", "department",
    "lot", "trlr", "spc", "space", "#"});

// Words that name a record's state rather than an address part; IsRecordStatus compares the
// trimmed, case-folded value with them.
constexpr auto kRecordStatuses = std::to_array<std::string_view>({
    "active",  "inactive", "closed",   "open",    "pending", "cancelled", "canceled",
    "approved", "rejected", "draft",   "deleted", "archived", "expired",  "suspended",
    "completed", "done",    "enabled", "disabled", "true",    "false"});

// Exact byte comparison, so callers bring the value into the table's case first (folded, or
// upper-cased for codes).
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& table, std::string_view value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

}  // namespace

std::string ValueShape(std::string_view value) {
    std::string shape;
    // Only ASCII letters become 'A'; blanks, '-' and UTF-8 bytes stay as they are. Example: 'K1A
    // 0B1' becomes 'A9A 9A9' and '1017 GC' becomes '9999 AA', both in the postal table.
    for (const char byte : value) shape.push_back(IsDigit(byte) ? '9' : (IsUpper(byte) || IsLower(byte) ? 'A' : byte));
    return shape;
}

bool IsAllDigits(std::string_view value) { return !value.empty() && std::all_of(value.begin(), value.end(), IsDigit); }

bool HasDigit(std::string_view value) { return std::any_of(value.begin(), value.end(), IsDigit); }

bool HasLetter(std::string_view value) { return std::any_of(value.begin(), value.end(), IsLetterByte); }

std::string_view FirstListElement(std::string_view value) {
    // Needs the opening '["' and a closing ']', at least four bytes in all. It returns the bytes
    // up to the next quote, so '["12 Main St",""]' gives '12 Main St'. A value in another form, or
    // one with no second quote, comes back whole.
    if (value.size() < 4 || !value.starts_with("[\"") || !value.ends_with("]")) return value;
    const std::size_t close = value.find('"', 2);
    return close == std::string_view::npos ? value : value.substr(2, close - 2);
}

bool IsNumberOrDate(std::string_view value) {
    // At least one digit is required, so punctuation alone, such as '-' or '/', is no number.
    if (value.empty() || !std::any_of(value.begin(), value.end(), IsDigit)) return false;
    for (std::size_t at = 0; at < value.size(); ++at) {
        const char byte = value[at];
        // 'T' passes only after the first byte and before a digit, as in the date-time join
        // '05T10'; every other letter rejects the value.
        if (IsDigit(byte) || byte == '.' || byte == ',' || byte == ' ' || byte == '-' || byte == '/' || byte == ':' ||
            byte == '+' || byte == '%' || (byte == 'T' && at > 0 && at + 1 < value.size() && IsDigit(value[at + 1])))
            continue;
        return false;
    }
    return true;
}

bool IsCompactDate(std::string_view value) {
    constexpr int kFirstYear = 1800;
    constexpr int kLastYear = 2100;
    constexpr int kMonths = 12;
    constexpr int kDays = 31;
    if (value.size() != 8 || !IsAllDigits(value)) return false;
    const auto number = [&](std::size_t at, std::size_t length) {
        int parsed = 0;
        // The earlier all-digit check makes every slice parse, so the zero that parsed starts with
        // is never what is returned.
        std::from_chars(value.data() + at, value.data() + at + length, parsed);
        return parsed;
    };
    const int year = number(0, 4);
    const int month = number(4, 2);
    const int day = number(6, 2);
    // Only ranges are tested. Example: '19151111' reads year 1915, month 11 and day 11, and
    // passes.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= kMonths && day >= 1 && day <= kDays;
}

bool IsYearMonth(std::string_view value) {
    constexpr int kMonths = 12;
    if (value.size() != 4 || !IsAllDigits(value)) return false;
    // Only the last two digits are read as a month; the first two may be anything. '0601' gives
    // month 1 and passes, while '9913' gives 13 and fails.
    const int month = (value[2] - '0') * 10 + (value[3] - '0');
    return month >= 1 && month <= kMonths;
}

bool IsPostalShape(std::string_view value) { return Contains(kPostalShapes, ValueShape(value)); }

// Leaves out plain digit runs such as '12345', which match the digit-only shapes but may be any
// number.
bool IsMarkedPostalShape(std::string_view value) { return IsPostalShape(value) && !IsAllDigits(value); }

bool IsTypedValue(std::string_view value) { return IsNumberOrDate(value) || IsPostalShape(value); }

bool IsTwoLetterCode(std::string_view value) { return value.size() == 2 && IsUpper(value[0]) && IsUpper(value[1]); }

bool IsKnownStateCode(std::string_view value) { return IsTwoLetterCode(value) && Contains(kStateCodes, value); }

// Upper-cases the ASCII letters first. Two bytes are then checked against the two-letter table and
// three against the Australian ones, so 'Vic' becomes 'VIC' and passes.
bool IsStateCodeInAnyCase(std::string_view value) {
    if (value.size() < 2 || value.size() > 3) return false;
    const std::string upper = AsciiUpper(value);
    return upper.size() == 2 ? IsKnownStateCode(upper) : Contains(kLongStateCodes, upper);
}

bool IsCountryCode(std::string_view value) {
    // The upper-case check comes before the table, so 'us' fails here and needs
    // IsCountryValueInAnyCase.
    return IsTwoLetterCode(value) && CountryTable::Load().HasCode(value);
}

bool IsCountryValue(std::string_view value) {
    // Two bytes must be an upper-case code of the table. Longer values, unless all digits, count
    // when NormalizeCountry gives anything back.
    if (value.size() == 2) return IsCountryCode(value);
    return value.size() >= 3 && !IsAllDigits(value) && !NormalizeCountry(value).empty();
}

bool IsCountryValueInAnyCase(std::string_view value) {
    // Only two-byte values are upper-cased; longer ones go to IsCountryValue unchanged.
    if (value.size() != 2) return IsCountryValue(value);
    return IsCountryCode(AsciiUpper(value));
}

bool IsSecondaryUnit(std::string_view value) {
    // A leading '#' is a unit on its own ('#12'). Otherwise the first word, up to the first blank,
    // is case-folded, loses one trailing full stop and is looked up, so 'Ste. 200' is tested as
    // 'ste'.
    if (value.starts_with('#')) return true;
    std::string word = FoldCase(value.substr(0, value.find(' ')));
    if (word.ends_with('.')) word.pop_back();
    return Contains(kUnitWords, word);
}

bool IsHouseNumber(std::string_view value) {
    // Digits, an optional letter suffix (blank allowed), an optional range or fraction.
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < value.size() && IsDigit(value[at])) ++at;
        return at - start;
    };
    const auto letters = [&] {
        const std::size_t start = at;
        // One blank may come before the suffix, but only when a letter follows it, so '12 B'
        // passes. A blank at the end is not consumed, and the final check then rejects the value.
        if (at + 1 < value.size() && value[at] == ' ' && IsLetterByte(value[at + 1])) ++at;
        while (at < value.size() && (IsUpper(value[at]) || IsLower(value[at]))) ++at;
        return at - start;
    };
    const std::size_t first = digits();
    // The number takes one to five digits, then at most four suffix bytes, and a consumed blank
    // counts toward the four. For '12 B': two digits, then two bytes for the blank and the letter.
    if (first == 0 || first > 5) return false;
    if (letters() > 4) return false;
    // An optional second part after '-' or '/' follows the same rules: '3-5' and '7/1' pass, while
    // '3-' fails on its empty digits.
    if (at < value.size() && (value[at] == '-' || value[at] == '/')) {
        ++at;
        const std::size_t second = digits();
        if (second == 0 || second > 5) return false;
        if (letters() > 4) return false;
    }
    // Any byte left over, such as a comma or a second blank, rejects the value.
    return at == value.size();
}

bool IsStreetLine(std::string_view value) {
    const std::size_t first = value.find(' ');
    const std::size_t last = value.rfind(' ');
    // A blank and a letter are required, and postal shapes and units are refused first, so '1017
    // GC' and 'Apt 4' never count even though they start with digits.
    if (first == std::string_view::npos || !HasLetter(value) || IsPostalShape(value) || IsSecondaryUnit(value)) return false;
    const auto isNumberToken = [](std::string_view token) {
        // A number token starts with a digit and holds only digits, lower-case ASCII letters and
        // '-'. '120 Jefferson St.' passes on its first token and 'Hauptstraße 5a' on its last.
        return !token.empty() && IsDigit(token.front()) &&
               std::all_of(token.begin(), token.end(), [](char byte) { return IsDigit(byte) || IsLower(byte) || byte == '-'; });
    };
    return isNumberToken(value.substr(0, first)) || isNumberToken(value.substr(last + 1));
}

bool IsWords(std::string_view value) {
    // Length is counted in bytes, not characters.
    return value.size() > 2 && std::any_of(value.begin(), value.end(), IsLetterByte) &&
           std::none_of(value.begin(), value.end(), IsDigit);
}

bool IsStreetName(std::string_view value) {
    if (!std::any_of(value.begin(), value.end(), IsLetterByte)) return false;
    const std::string folded = FoldCase(value);
    for (std::string word : SplitText(folded, " ")) {
        // Each blank-separated word loses its trailing full stops and commas before lookup; the
        // dotted flag remembers a full stop, since 'ul' and 'al' count only with one.
        const bool dotted = word.ends_with('.');
        while (!word.empty() && (word.back() == '.' || word.back() == ',')) word.pop_back();
        if (word.empty()) continue;
        if (Contains(kStreetWords, word) || (dotted && Contains(kDottedStreetWords, word))) return true;
        for (const std::string_view ending : kStreetEndings)
            if (word.size() > ending.size() + 2 && word.ends_with(ending)) return true;
    }
    return false;
}

// Blanks around the value are trimmed and its case folded before the lookup, so ' Active ' is
// compared as the folded 'Active'.
bool IsRecordStatus(std::string_view value) { return Contains(kRecordStatuses, FoldCase(Trim(value))); }
