#include "engine/AddressNormalizer.h"

#include "engine/AddressText.h"
#include "engine/AddressWords.h"
#include "engine/ValidatorAddress.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The words of a piece of an address line: views into its folded text, which the caller keeps.
using Words = std::vector<std::string_view>;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsLetter(char byte) { return byte >= 'a' && byte <= 'z'; }
bool StartsWithDigit(std::string_view word) { return !word.empty() && IsDigit(word.front()); }

/// "12", "12a", "12-14", "12/14": a house number on its own.
bool IsHouseNumber(std::string_view word) {
    if (!StartsWithDigit(word)) return false;
    std::size_t position = 0;
    while (position < word.size() && IsDigit(word[position])) ++position;
    if (position < word.size() && (word[position] == '-' || word[position] == '/')) {
        const std::size_t rangeEnd = position + 1;
        if (rangeEnd >= word.size() || !IsDigit(word[rangeEnd])) return false;
        position = rangeEnd;
        while (position < word.size() && IsDigit(word[position])) ++position;
    }
    if (position < word.size() && IsLetter(word[position])) ++position;
    return position == word.size();
}

/// A letter or French number suffix written apart from its number: "12 a", "12 bis".
bool IsNumberSuffix(std::string_view word) {
    return (word.size() == 1 && IsLetter(word.front())) || word == "bis" || word == "ter" || word == "quater";
}

/// The value after (or before) a designator: it holds a digit, or is a single letter.
bool IsDesignatorValue(std::string_view word) {
    if (word.size() == 1 && IsLetter(word.front())) return true;
    return std::any_of(word.begin(), word.end(), IsDigit);
}

/// "3rd", "3e", "3eme", "14th" and "3" are one floor.
std::string DesignatorValue(std::string_view word) {
    static constexpr std::array<std::string_view, 9> kOrdinalEndings = {"st", "nd", "rd", "th", "e", "er", "eme", "o", "te"};
    std::size_t digits = 0;
    while (digits < word.size() && IsDigit(word[digits])) ++digits;
    if (digits > 0 && digits < word.size()) {
        const std::string_view ending = word.substr(digits);
        if (std::find(kOrdinalEndings.begin(), kOrdinalEndings.end(), ending) != kOrdinalEndings.end())
            return std::string(word.substr(0, digits));
    }
    return std::string(word);
}

Words SplitWords(std::string_view folded) {
    Words words;
    std::size_t start = 0;
    while (start < folded.size()) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string_view::npos) end = folded.size();
        if (end > start) words.emplace_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

/// Takes the designators and their values out of `words`, adding "form value" to `units`.
void TakeDesignators(Words& words, const AddressWords& table, std::vector<std::string>& units) {
    const auto numberCount = std::count_if(words.begin(), words.end(), StartsWithDigit);
    for (std::size_t index = 0; index < words.size();) {
        // Designators are words ("apt", "#"), never numbers: those need no look-up.
        const AddressWords::Designator designator =
            StartsWithDigit(words[index]) ? AddressWords::Designator() : table.FindDesignator(words[index]);
        const bool valueAfter = index + 1 < words.size() && IsDesignatorValue(words[index + 1]);
        // A floor word may follow its value ("3. OG"), but not take the house number of
        // "Hauptstr. 27 OG": a value before it counts when it starts the piece or another
        // number is left for the house.
        const bool valueBefore = designator.kind == AddressWords::DesignatorKind::Floor && !valueAfter && index > 0 &&
                                 IsDesignatorValue(words[index - 1]) && (index == 1 || numberCount > 1);
        if (designator.kind == AddressWords::DesignatorKind::Floor && !valueAfter && !valueBefore && index + 1 == words.size()) {
            words.pop_back();  // a floor word with no value is no part of the street
            break;
        }
        if (designator.kind == AddressWords::DesignatorKind::None || (!valueAfter && !valueBefore)) {
            ++index;
            continue;
        }
        const std::size_t valueIndex = valueAfter ? index + 1 : index - 1;
        units.push_back(std::string(designator.form) + ' ' + DesignatorValue(words[valueIndex]));
        const std::size_t first = std::min(index, valueIndex);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(first + 2));
        index = first;
    }
}

/// Takes the house number from the start of the piece ("12 Main St", "9970 State Highway
/// 193") or, when none is there, from its end ("Hauptstr. 5", "Rue X 12 bis"). Empty when
/// neither holds one.
std::string TakeHouseNumber(Words& words) {
    if (words.empty()) return {};
    if (IsHouseNumber(words.front()) && words.size() > 1) {
        // "12 bis rue ...": only the French suffixes, as "12 N Main St" is the street North Main
        const bool suffixed = words.size() > 2 && words[1].size() > 1 && IsNumberSuffix(words[1]);
        std::string number = std::string(words.front()) + std::string(suffixed ? words[1] : std::string_view());
        words.erase(words.begin(), words.begin() + (suffixed ? 2 : 1));
        return number;
    }
    if (words.size() >= 2 && IsNumberSuffix(words.back()) && IsHouseNumber(words[words.size() - 2])) {
        std::string number = std::string(words[words.size() - 2]) + std::string(words.back());
        words.resize(words.size() - 2);
        return number;
    }
    if (IsHouseNumber(words.back())) {
        std::string number(words.back());
        words.pop_back();
        return number;
    }
    return {};
}

/// Splits an address line at commas and semicolons, the places where lists join pieces.
std::vector<std::string_view> SplitPieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find_first_of(",;", start);
        if (end == std::string_view::npos) end = line.size();
        pieces.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

/// The title's one form when the word at `index` is a title before a name: "Saint" and
/// "Sankt" wherever a word follows them; "St", which is also a street type, only when a name
/// follows it and it starts the street or follows a type ("St Kilda Rd", "Rue St Denis"),
/// so that "Main St" keeps its type.
std::string_view TitleBeforeName(const Words& words, std::size_t index, const AddressWords& table) {
    if (index + 1 == words.size()) return {};
    const std::string_view title = table.Title(words[index]);
    if (title.empty()) return {};
    if (table.StreetType(words[index]).empty()) return title;
    const std::string_view next = words[index + 1];
    const bool nameFollows = !StartsWithDigit(next) && table.StreetType(next).empty();
    const bool startsName = index == 0 || !table.StreetType(words[index - 1]).empty();
    return nameFollows && startsName ? title : std::string_view();
}

/// The words of a town folded and joined, with a title before a name in its one form
/// ("St Albans" and "Saint Albans" are one town).
std::string FoldTown(std::string_view city, const AddressWords& table) {
    std::string town = FoldAddressText(city);  // words apart by single spaces
    // Every word with another after it may be a title; the last one is none.
    for (std::size_t start = 0, space = town.find(' '); space != std::string::npos; space = town.find(' ', start)) {
        const std::string_view title = table.Title(std::string_view(town).substr(start, space - start));
        if (!title.empty()) {
            town.replace(start, space - start, title);  // the title is the table's text, not the town's
            space = start + title.size();
        }
        start = space + 1;
    }
    std::erase_if(town, [](char byte) { return byte == ' ' || byte == '-' || byte == '/'; });
    return town;
}

/// The street's name and type words of the street piece.
void ReadStreet(const Words& words, const AddressWords& table, NormalizedAddress& result) {
    std::vector<std::string_view> types;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        result.streetWords += word;
        // Abbreviations written with a dot inside ("C.so" for corso, "P.zza" for piazza)
        if (word.size() == 1 && index + 1 < words.size()) {
            if (const std::string_view type = table.StreetType(std::string(word) + std::string(words[index + 1]));
                !type.empty()) {
                types.push_back(type);
                result.streetWords += words[++index];
                continue;
            }
        }
        if (StartsWithDigit(word)) {
            result.street += word;
        } else if (const std::string_view title = TitleBeforeName(words, index, table); !title.empty()) {
            result.street += title;
        } else if (const std::string_view type = table.StreetType(word); !type.empty()) {
            types.push_back(type);
        } else if (const AddressWords::TypeEnding ending = table.SplitTypeEnding(word); !ending.form.empty()) {
            result.street += ending.name;
            types.push_back(ending.form);
        } else {
            result.street += word;
        }
    }
    for (const std::string_view type : types) {
        if (!result.streetType.empty()) result.streetType += ' ';
        result.streetType += type;
    }
    // "Avenue Road" has no name besides its types: then the types are its name.
    if (result.street.empty()) {
        for (const std::string_view type : types) result.street += type;
        result.streetType.clear();
    }
}

std::string FoldWithoutSpaces(std::string_view text) {
    std::string folded = FoldAddressText(text);
    std::erase_if(folded, [](char byte) { return byte == ' ' || byte == '-' || byte == '/'; });
    return folded;
}

}  // namespace

AddressParts NormalizedAddress::Parts() const {
    return {street, streetType, houseNumber, units, postalCode, town, state, country, streetWords, otherWords};
}

NormalizedAddress NormalizeAddress(const ValidatorAddress& address, const AddressWords& words) {
    return NormalizeAddress(address.GetAddress1(), address.GetAddress2(), address.GetPostalCode(), address.GetCity(),
                            address.GetState(), address.GetCountry(), words);
}

NormalizedAddress NormalizeAddress(std::string_view address1, std::string_view address2, std::string_view postalCode,
                                   std::string_view city, std::string_view state, std::string_view country,
                                   const AddressWords& words) {
    NormalizedAddress result;
    std::vector<std::string> units;
    std::vector<std::string_view> lines = SplitPieces(address1);
    const std::vector<std::string_view> secondLine = SplitPieces(address2);
    lines.insert(lines.end(), secondLine.begin(), secondLine.end());
    // The words are views into the folded pieces: reserved, so that no folded text moves.
    std::vector<std::string> folded;
    folded.reserve(lines.size());
    std::vector<Words> pieces;
    for (const std::string_view piece : lines) {
        Words pieceWords = SplitWords(folded.emplace_back(FoldAddressText(piece)));
        TakeDesignators(pieceWords, words, units);
        if (!pieceWords.empty()) pieces.push_back(std::move(pieceWords));
    }
    std::size_t streetPiece = pieces.size();
    for (std::size_t index = 0; index < pieces.size() && streetPiece == pieces.size(); ++index) {
        std::string number = TakeHouseNumber(pieces[index]);
        if (!number.empty()) {
            result.houseNumber = std::move(number);
            streetPiece = index;
        }
    }
    if (streetPiece == pieces.size() && !pieces.empty()) streetPiece = 0;
    if (streetPiece < pieces.size()) ReadStreet(pieces[streetPiece], words, result);
    // A number in another piece that no designator introduced ("Stair 2", "Haus B 4") may
    // still tell two flats apart: it counts with the designators.
    for (std::size_t index = 0; index < pieces.size(); ++index)
        if (index != streetPiece)
            for (const std::string_view word : pieces[index])
                if (std::any_of(word.begin(), word.end(), IsDigit)) units.push_back("number " + DesignatorValue(word));
    const std::size_t otherPiece = streetPiece == 0 ? 1 : 0;
    if (otherPiece < pieces.size())
        for (const std::string_view word : pieces[otherPiece]) result.otherWords += word;
    std::sort(units.begin(), units.end());
    for (const std::string& unit : units) {
        if (!result.units.empty()) result.units += '|';
        result.units += unit;
    }
    result.postalCode = FoldWithoutSpaces(postalCode);
    result.town = FoldTown(city, words);
    result.state = FoldWithoutSpaces(state);
    result.country = FoldWithoutSpaces(country);
    return result;
}
