#include "engine/AddressNormalizer.h"

#include "engine/AddressText.h"
#include "engine/AddressWords.h"
#include "engine/CountryNames.h"
#include "engine/PartHash.h"
#include "engine/ValidatorAddress.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The designator form of a flat ("Apt", "Unit", "#"), which a number beside a street without
// a designator takes too.
constexpr std::string_view kUnitForm = "unit";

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
std::string_view DesignatorValue(std::string_view word) {
    static constexpr std::array<std::string_view, 9> kOrdinalEndings = {"st", "nd", "rd", "th", "e", "er", "eme", "o", "te"};
    std::size_t digits = 0;
    while (digits < word.size() && IsDigit(word[digits])) ++digits;
    if (digits > 0 && digits < word.size()) {
        const std::string_view ending = word.substr(digits);
        if (std::find(kOrdinalEndings.begin(), kOrdinalEndings.end(), ending) != kOrdinalEndings.end())
            return word.substr(0, digits);
    }
    return word;
}

/// A last word of one or two letters after a name ("Washington Cm", "Evelyn Bl"): an
/// abbreviation of a street type that the table does not know, which sets two streets apart as
/// much as a known one.
bool IsUnknownTypeAbbreviation(const Words& words, std::size_t index) {
    constexpr std::size_t kLongestAbbreviation = 2;
    const std::string_view word = words[index];
    return index > 0 && index + 1 == words.size() && word.size() <= kLongestAbbreviation &&
           std::all_of(word.begin(), word.end(), IsLetter);
}

/// A piece of an address line that names a part of a building by itself: at most three words,
/// each a number or at most three letters ("3 th", "st tv", "hs").
bool IsUnitPiece(const Words& words) {
    constexpr std::size_t kMostWords = 3;
    constexpr std::size_t kLongestWord = 3;
    return words.size() <= kMostWords && std::all_of(words.begin(), words.end(), [](std::string_view word) {
        return word.size() <= kLongestWord || std::any_of(word.begin(), word.end(), IsDigit);
    });
}

void SplitWords(std::string_view folded, Words& words) {
    words.clear();
    std::size_t start = 0;
    for (std::size_t position = 0; position <= folded.size(); ++position) {
        if (position < folded.size() && folded[position] != ' ') continue;
        if (position > start) words.emplace_back(folded.substr(start, position - start));
        start = position + 1;
    }
}

/// Takes the house number from the start of the piece ("12 Main St", "9970 State Highway
/// 193") or, when none is there, from its end ("Hauptstr. 5", "Rue X 12 bis") into `number`.
/// False when neither holds one.
bool TakeHouseNumber(Words& words, std::string& number, const AddressWords& table) {
    if (words.empty()) return false;
    if (IsHouseNumber(words.front()) && words.size() > 1) {
        // "12 bis rue ...", "2 b rue ...": a suffix, but not a letter that is a directional or
        // a street type, as "12 N Main St" is the street North Main and "11 R. de la Paix" a rue
        const bool suffixed = words.size() > 2 && IsNumberSuffix(words[1]) && table.Directional(words[1]).empty() &&
                              table.StreetType(words[1]).empty();
        number.assign(words.front());
        if (suffixed) number.append(words[1]);
        words.erase(words.begin(), words.begin() + (suffixed ? 2 : 1));
        return true;
    }
    if (words.size() >= 2 && IsNumberSuffix(words.back()) && IsHouseNumber(words[words.size() - 2])) {
        number.assign(words[words.size() - 2]);
        number.append(words.back());
        words.resize(words.size() - 2);
        return true;
    }
    if (IsHouseNumber(words.back())) {
        number.assign(words.back());
        words.pop_back();
        return true;
    }
    return false;
}

/// Calls `visit(piece)` for the pieces of an address line split at commas and semicolons, the
/// places where lists join pieces (an empty line is one empty piece).
template <typename Visit>
void ForEachPiece(std::string_view line, const Visit& visit) {
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min({line.find(',', start), line.find(';', start), line.size()});
        visit(line.substr(start, end - start));
        start = end + 1;
    }
}

void FoldWithoutSpaces(std::string_view text, std::string& folded) {
    folded.clear();
    AppendFoldedAddressText(text, folded);
    std::erase_if(folded, [](char byte) { return byte == ' ' || byte == '-' || byte == '/'; });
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
void FoldTown(std::string_view city, const AddressWords& table, std::string& town) {
    town.clear();
    AppendFoldedAddressText(city, town);  // words apart by single spaces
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
}

}  // namespace

AddressNormalizer::PlaceCache::Entry& AddressNormalizer::PlaceCache::EntryFor(std::string_view text) {
    if (entries.empty()) entries.resize(kEntries);
    return entries[PartHash(text) % kEntries];
}

void AddressNormalizer::PlaceCache::Fold(std::string_view text, std::string& form, const AddressWords* titles) {
    Entry& entry = EntryFor(text);
    if (!entry.filled || entry.text != text) {
        if (titles)
            FoldTown(text, *titles, entry.folded);
        else
            FoldWithoutSpaces(text, entry.folded);
        entry.text.assign(text);
        entry.filled = true;
    }
    form.assign(entry.folded);
}

void AddressNormalizer::PlaceCache::FoldCountry(std::string_view text, std::string& form) {
    Entry& entry = EntryFor(text);
    if (!entry.filled || entry.text != text) {
        FoldWithoutSpaces(text, entry.folded);
        if (const std::string_view code = CountryCodeOfName(entry.folded); !code.empty()) entry.folded.assign(code);
        entry.text.assign(text);
        entry.filled = true;
    }
    form.assign(entry.folded);
}

AddressParts NormalizedAddress::Parts() const {
    return {street, streetType, directional, houseNumber, units, postalCode, town, state, country, streetWords, otherWords};
}

AddressNormalizer::AddressNormalizer(const AddressWords& words) : table(words) {}

const NormalizedAddress& AddressNormalizer::Normalize(const ValidatorAddress& address) {
    return Normalize(address.GetAddress1(), address.GetAddress2(), address.GetPostalCode(), address.GetCity(),
                     address.GetState(), address.GetCountry());
}

/// Takes the designators and their values out of `words`, adding "form value" to the units,
/// and the signs of a house number ("Nr. 12", "#12 Main St") before it.
void AddressNormalizer::TakeDesignators(Words& words) {
    const auto numberCount = std::count_if(words.begin(), words.end(), StartsWithDigit);
    // "#" before the only number at the start of a street ("#12 Main St") is the house's; after
    // a street ("Main St #12") it is a flat's.
    if (words.size() > 2 && numberCount == 1 && words[0] == "#" && IsHouseNumber(words[1])) words.erase(words.begin());
    for (std::size_t index = 0; index + 1 < words.size();) {
        if (IsHouseNumber(words[index + 1]) && table.IsNumberSign(words[index]))
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(index));
        else
            ++index;
    }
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
        AddUnit(designator.form, DesignatorValue(words[valueIndex]));
        const std::size_t first = std::min(index, valueIndex);
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(first), words.begin() + static_cast<std::ptrdiff_t>(first + 2));
        index = first;
    }
}

void AddressNormalizer::AddUnit(std::string_view form, std::string_view value) {
    if (unitCount == units.size()) units.emplace_back();
    std::string& unit = units[unitCount++];
    unit.assign(form);
    unit.push_back(' ');
    unit.append(value);
}

/// Takes a directional from the start and from the end of the street's words into
/// result.directional, where a name stays beside it ("N Main St", "Main St NW"; "North
/// Street" and "E St" keep theirs as their name).
void AddressNormalizer::TakeDirectionals(Words& words) {
    const auto nameBeside = [&](std::size_t directional) {
        for (std::size_t index = 0; index < words.size(); ++index)
            if (index != directional && table.StreetType(words[index]).empty() && table.Directional(words[index]).empty())
                return true;
        return false;
    };
    std::string_view before;
    std::string_view after;
    if (words.size() > 1 && !(before = table.Directional(words.front())).empty() && nameBeside(0)) {
        words.erase(words.begin());
    } else {
        before = {};
    }
    if (words.size() > 1 && !(after = table.Directional(words.back())).empty() && nameBeside(words.size() - 1)) {
        words.pop_back();
    } else {
        after = {};
    }
    result.directional.assign(before);
    if (!before.empty() && !after.empty()) result.directional += ' ';
    result.directional.append(after);
}

/// The street's name, type words and directionals of the street piece.
void AddressNormalizer::ReadStreet(Words& words) {
    TakeDirectionals(words);
    types.clear();
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string_view word = words[index];
        result.streetWords += word;
        // Abbreviations written with a dot inside ("C.so" for corso, "P.zza" for piazza); a
        // letter before another ("R. d'Angleterre") is an abbreviation of its own.
        if (word.size() == 1 && index + 1 < words.size() && words[index + 1].size() > 1) {
            joined.assign(word);
            joined.append(words[index + 1]);
            if (const std::string_view type = table.StreetType(joined); !type.empty()) {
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
        } else if (IsUnknownTypeAbbreviation(words, index)) {
            types.push_back(word);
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

void AddressNormalizer::FoldPieces(std::string_view line) {
    ForEachPiece(line, [this](std::string_view piece) {
        const std::size_t begin = folded.size();
        AppendFoldedAddressText(piece, folded);
        pieceRanges.emplace_back(begin, folded.size());
    });
}

const NormalizedAddress& AddressNormalizer::Normalize(std::string_view address1, std::string_view address2,
                                                      std::string_view postalCode, std::string_view city,
                                                      std::string_view state, std::string_view country) {
    for (std::string* part : {&result.street, &result.streetType, &result.directional, &result.houseNumber, &result.units,
                              &result.streetWords, &result.otherWords})
        part->clear();
    unitCount = 0;
    // All pieces are folded into one buffer first, so that the words' views stay valid.
    folded.clear();
    pieceRanges.clear();
    FoldPieces(address1);
    FoldPieces(address2);
    pieceCount = 0;
    for (const auto& [begin, end] : pieceRanges) {
        if (pieceCount == pieces.size()) pieces.emplace_back();
        Words& pieceWords = pieces[pieceCount];
        SplitWords(std::string_view(folded).substr(begin, end - begin), pieceWords);
        TakeDesignators(pieceWords);
        if (!pieceWords.empty()) ++pieceCount;
    }
    std::size_t streetPiece = pieceCount;
    for (std::size_t index = 0; index < pieceCount && streetPiece == pieceCount; ++index)
        if (TakeHouseNumber(pieces[index], result.houseNumber, table)) streetPiece = index;
    // A range is one house number however it is written: "12/14" is "12-14".
    std::replace(result.houseNumber.begin(), result.houseNumber.end(), '/', '-');
    if (streetPiece == pieceCount && pieceCount != 0) streetPiece = 0;
    // A number set apart from its street by a comma ("Laubenweg, 21", "21, Laubenweg") is the
    // house number of the piece beside it.
    if (streetPiece < pieceCount && pieces[streetPiece].empty()) {
        if (streetPiece > 0)
            --streetPiece;
        else if (pieceCount > 1)
            ++streetPiece;
    }
    if (streetPiece < pieceCount) ReadStreet(pieces[streetPiece]);
    // A number in another piece that no designator introduced ("Stair 2", "Haus B 4") may
    // still tell two flats apart: it counts as a unit, as "Apt 2" does, and so does every
    // word of a piece that holds nothing but numbers and short words (a floor and a door:
    // "3 th", "st tv").
    for (std::size_t index = 0; index < pieceCount; ++index) {
        if (index == streetPiece) continue;
        const bool unitPiece = IsUnitPiece(pieces[index]);
        for (const std::string_view word : pieces[index]) {
            if (std::any_of(word.begin(), word.end(), IsDigit))
                AddUnit(kUnitForm, DesignatorValue(word));
            else if (unitPiece)
                AddUnit(kUnitForm, word);
        }
    }
    const std::size_t otherPiece = streetPiece == 0 ? 1 : 0;
    if (otherPiece < pieceCount)
        for (const std::string_view word : pieces[otherPiece]) result.otherWords += word;
    const auto usedUnits = units.begin() + static_cast<std::ptrdiff_t>(unitCount);
    std::sort(units.begin(), usedUnits);
    for (auto unit = units.begin(); unit != usedUnits; ++unit) {
        if (!result.units.empty()) result.units += '|';
        result.units += *unit;
    }
    FoldWithoutSpaces(postalCode, result.postalCode);
    towns.Fold(city, result.town, &table);
    places.Fold(state, result.state);
    countries.FoldCountry(country, result.country);
    return result;
}

NormalizedAddress NormalizeAddress(const ValidatorAddress& address, const AddressWords& words) {
    return AddressNormalizer(words).Normalize(address);
}

NormalizedAddress NormalizeAddress(std::string_view address1, std::string_view address2, std::string_view postalCode,
                                   std::string_view city, std::string_view state, std::string_view country,
                                   const AddressWords& words) {
    return AddressNormalizer(words).Normalize(address1, address2, postalCode, city, state, country);
}

std::uint8_t DirectionalBits(std::string_view directional) {
    static constexpr std::array<std::string_view, 8> kForms = {"n", "s", "e", "w", "ne", "nw", "se", "sw"};
    std::uint8_t bits = 0;
    for (std::size_t start = 0; start < directional.size();) {
        std::size_t end = directional.find(' ', start);
        if (end == std::string_view::npos) end = directional.size();
        const std::string_view form = directional.substr(start, end - start);
        for (std::size_t bit = 0; bit < kForms.size(); ++bit)
            if (kForms[bit] == form) bits = static_cast<std::uint8_t>(bits | (1U << bit));
        start = end + 1;
    }
    return bits;
}
