#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The word tables of near-duplicate finding: street-type words with their one form, the
/// titles written before names ("St", "Saint"), the directionals ("N", "Nord"), the signs
/// of a house number ("Nr."), and the designators of flats, units and floors. Built from "kind,form,word" tables (see resources/street-types.csv and
/// resources/unit-designators.csv); read-only afterwards, so
/// one object serves any number of threads. Words are looked up in the folded spelling that
/// FoldAddressText gives.
class AddressWords {
public:
    /// What a designator word introduces.
    enum class DesignatorKind { None, Unit, Floor };
    struct Designator {
        DesignatorKind kind = DesignatorKind::None;
        std::string_view form;
    };
    /// A street type found at the end of a word: the name before it and the type's form.
    struct TypeEnding {
        std::string_view name;
        std::string_view form;
    };

    AddressWords(std::string_view streetTypeTable, std::string_view designatorTable);

    /// The tables embedded in the program, built on the first call (safe from any thread).
    static const AddressWords& Load();

    /// The one form of a street-type word, or empty when `word` is none.
    std::string_view StreetType(std::string_view word) const;
    /// The type at the end of a longer word ("hauptstrasse" gives "haupt" and "st"); empty
    /// form when the word does not end in a type that is written joined, or the name before
    /// it would be shorter than three bytes.
    TypeEnding SplitTypeEnding(std::string_view word) const;
    /// The one form of a title written before a name ("st" and "saint" give "saint"), or
    /// empty when `word` is none. "St" is also a street type: which one it is, its place
    /// tells (see ReadStreet).
    std::string_view Title(std::string_view word) const {
        // Most words are told to be none by their length or first letter, without a look-up.
        if (word.empty() || word.size() > longestTitle || (InitialBit(word.front()) & titleInitials) == 0) return {};
        return FindTitle(word);
    }
    /// The designator that `word` is, if any.
    Designator FindDesignator(std::string_view word) const;
    /// The one form of a directional ("north", "nord" and "n" give "n"; "nordost" gives
    /// "ne"), or empty when `word` is none.
    std::string_view Directional(std::string_view word) const;
    /// Whether `word` marks the house number that follows it ("no", "nr", "nummer").
    bool IsNumberSign(std::string_view word) const;

    /// The folded spelling under which a table word is looked up: FoldAddressText without
    /// the dots and spaces.
    static std::string Key(std::string_view word);

private:
    /// Lets the maps be searched with a string_view, without a string made for each look-up.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a: the words are short
            for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
            return static_cast<std::size_t>(hash);
        }
    };
    template <typename Value>
    using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
    struct Ending {
        std::string ending;
        std::string form;
    };
    /// The words of a map as two bits each of 4,096, placed by their first, second and last
    /// bytes and their length: most words of an address are none, and are told so without a
    /// look-up (a word whose bits are both set is looked up).
    class WordFilter {
    public:
        void Add(std::string_view word);
        bool MayHold(std::string_view word) const;

    private:
        static constexpr std::uint32_t kBits = 4096;
        static std::uint32_t Mix(std::string_view word);
        std::array<std::uint64_t, kBits / 64> bits{};
    };

    TextMap<std::string> streetTypes;
    /// A bit for each letter a to z; the last bit for any other first byte.
    static std::uint32_t InitialBit(char byte) { return 1U << (byte >= 'a' && byte <= 'z' ? byte - 'a' : 31); }
    std::string_view FindTitle(std::string_view word) const;

    TextMap<std::string> titles;
    std::size_t longestTitle = 0;
    std::uint32_t titleInitials = 0;  // a bit for each letter a to z that starts a title
    WordFilter streetTypeFilter;
    WordFilter designatorFilter;
    std::vector<Ending> endings;  // longest first, so "strasse" is tried before "str"
    /// The places in `endings` of those that end in each byte, in the same order.
    std::array<std::vector<std::size_t>, 256> endingsByLastByte;
    std::vector<std::size_t> mistypableEndings;  // the places of those long enough to be found mistyped
    /// For each of mistypableEndings, ByteSet of its first three letters.
    std::vector<std::uint32_t> mistypableEndingStarts;
    TextMap<Designator> designators;
    std::vector<std::string> designatorForms;
    TextMap<std::string> directionals;
    WordFilter directionalFilter;
    TextMap<bool> numberSigns;
    WordFilter numberSignFilter;
};
