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
