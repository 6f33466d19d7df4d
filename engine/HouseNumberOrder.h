#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

/// Where a house number goes in a street line.
enum class HouseNumberPlace { BeforeStreet, AfterStreet };

/// The order of house number and street name per country and per list language, from a
/// "kind,key,place" table (the one embedded from resources/house-number-order.csv unless a
/// test gives its own). Read-only after construction.
class HouseNumberOrder {
public:
    /// Builds the table from its text; lines that are empty, start with "#" or do not read
    /// as "country,XX,before|after" or "language,xx,before|after" are ignored.
    explicit HouseNumberOrder(std::string_view table);

    /// The process-wide table built from the embedded resource on first use (any thread).
    static const HouseNumberOrder& Load();

    /// The order of a record whose country is `countryCode` (two letters, upper case), else
    /// that of a list in `language` (a code such as "de"), else the number first.
    HouseNumberPlace For(std::string_view countryCode, std::string_view language) const;

private:
    std::unordered_map<std::string, HouseNumberPlace> byCountry;
    std::unordered_map<std::string, HouseNumberPlace> byLanguage;
};

/// The street line of `street` with `number` in `place`, one blank between them; `street`
/// alone when there is no number, `number` alone when there is no street.
std::string JoinHouseNumber(std::string_view street, std::string_view number, HouseNumberPlace place);

/// The house number with its suffix: a single letter joined to it ("12" and "a" give "12a"),
/// a longer suffix after a blank ("12 bis"). `number` alone without a suffix.
std::string JoinNumberSuffix(std::string_view number, std::string_view suffix);

/// A street line that already holds its house number with `suffix` added to that number: after
/// the number at the start of the line ("12 Main St" and "a" give "12a Main St"), else at the
/// end of the line ("Hauptstr. 12" and "a" give "Hauptstr. 12a").
std::string AddNumberSuffix(std::string_view streetLine, std::string_view suffix);

/// The second line with the floor and the unit of a delivery point after it, each part
/// separated from the one before it by ", ", the floor and the unit by a blank ("3 th"); the
/// parts given alone when the others are empty.
std::string JoinBuildingParts(std::string_view secondLine, std::string_view floor, std::string_view unit);
