#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AddressWords;
class ValidatorAddress;

/// The parts of an address in the form near-duplicate finding compares (see
/// NormalizedAddress); views into texts that someone else keeps.
struct AddressParts {
    std::string_view street;       // the street's name without its type words, no spaces
    std::string_view streetType;   // the one forms of its type words, in order, space-separated
    std::string_view directional;  // the one forms of its directionals ("n", "n sw"), before then after the name
    std::string_view houseNumber;  // "12", "12a", "12-14", "12bis"; empty when none was found
    std::string_view units;        // "floor 3|unit 4b": flat, unit and floor designators, sorted
    std::string_view postalCode;   // folded, without spaces and hyphens
    std::string_view town;         // folded, without spaces
    std::string_view state;        // folded, without spaces
    std::string_view country;      // the two-letter code, or the folded text
    std::string_view streetWords;  // the street's words as written (folded), no spaces
    std::string_view otherWords;   // the words of the first other piece (folded), no spaces
};

/// The directionals of AddressParts::directional as a set: a bit for each of the eight.
std::uint8_t DirectionalBits(std::string_view directional);

/// An address record in normalised form: texts folded (FoldAddressText), street-type words
/// and directionals reduced to one form, the house number and the flat or unit designators
/// parsed out of both address lines. The lines are read as comma- or semicolon-separated pieces; the street is
/// the first piece with a house number (else the first piece left once the designators are
/// taken out), so a second line merged into the first, or swapped with it, gives the same
/// form. A short piece of numbers and short words beside the street ("3 th", a floor and a
/// door) counts with the designators. Pieces besides the street and the designators (company
/// names, "c/o", building names) are not part of the form, except for the words of the first
/// of them, which serve to recognise two lines swapped.
struct NormalizedAddress {
    std::string street;
    std::string streetType;
    std::string directional;
    std::string houseNumber;
    std::string units;
    std::string postalCode;
    std::string town;
    std::string state;
    std::string country;
    std::string streetWords;
    std::string otherWords;

    AddressParts Parts() const;
};

/// Normalises addresses one after another into buffers it keeps, so that after the first few
/// records a normalisation allocates nothing. One per thread: Normalize's result stays valid
/// until the next call.
class AddressNormalizer {
public:
    explicit AddressNormalizer(const AddressWords& words);

    const NormalizedAddress& Normalize(const ValidatorAddress& address);
    const NormalizedAddress& Normalize(std::string_view address1, std::string_view address2, std::string_view postalCode,
                                       std::string_view city, std::string_view state, std::string_view country);

private:
    using Words = std::vector<std::string_view>;

    void FoldPieces(std::string_view line);
    void TakeDesignators(Words& words);
    void AddUnit(std::string_view form, std::string_view value);
    void ReadStreet(Words& words);
    void TakeDirectionals(Words& words);

    /// The folded forms of the last place texts (towns, states, countries), which repeat
    /// from record to record in most lists: a small table indexed by a hash of the text.
    class PlaceCache {
    public:
        /// `form` = the text folded without spaces, hyphens and slashes, and with `titles`
        /// (a town's) a title before a name in its one form.
        void Fold(std::string_view text, std::string& form, const AddressWords* titles = nullptr);
        /// Fold for a country: a name in one of the languages CountryNames knows gives its
        /// code ("Deutschland" and "Germany" give "de").
        void FoldCountry(std::string_view text, std::string& form);

    private:
        struct Entry {
            std::string text;
            std::string folded;
            bool filled = false;
        };
        Entry& EntryFor(std::string_view text);
        static constexpr std::size_t kEntries = 1024;
        std::vector<Entry> entries;  // made on first use
    };

    const AddressWords& table;
    PlaceCache towns;   // towns apart: they are folded with their titles
    PlaceCache places;  // states
    PlaceCache countries;
    NormalizedAddress result;
    std::string folded;                                       // the folded pieces, one after another
    std::vector<std::pair<std::size_t, std::size_t>> pieceRanges;  // [begin, end) in `folded`
    std::vector<Words> pieces;                                // the words of each piece; the first pieceCount count
    std::size_t pieceCount = 0;
    std::vector<std::string> units;                           // the first unitCount count
    std::size_t unitCount = 0;
    std::vector<std::string_view> types;
    std::string joined;
};

NormalizedAddress NormalizeAddress(const ValidatorAddress& address, const AddressWords& words);
/// The same from the texts of an address.
NormalizedAddress NormalizeAddress(std::string_view address1, std::string_view address2, std::string_view postalCode,
                                   std::string_view city, std::string_view state, std::string_view country,
                                   const AddressWords& words);
