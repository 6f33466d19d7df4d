#include "engine/MatchPrefilter.h"

#include "engine/PostalCodeText.h"

#include <bit>

namespace {

constexpr std::size_t kPostalCodeCharacters = 10;
constexpr unsigned kCharacterBits = MatchPrefilter::kPostalCodeCharacterBits;
constexpr std::uint32_t kCharacterMask = (1U << kCharacterBits) - 1;
constexpr std::uint32_t kPostalCodeNotKept = MatchPrefilter::kPostalCodeNotKept;

/// A folded postal code character as a number from 1 (digits first, then letters); 0 for any
/// other byte.
std::uint32_t PostalCharacterCode(char byte) {
    if (byte >= '0' && byte <= '9') return static_cast<std::uint32_t>(byte - '0') + 1;
    if (byte >= 'a' && byte <= 'z') return static_cast<std::uint32_t>(byte - 'a') + 11;
    return 0;
}

char PostalCharacter(std::uint32_t code) {
    return static_cast<char>(code <= 10 ? '0' + (code - 1) : 'a' + (code - 11));
}

std::array<std::uint32_t, 2> PackPostalCode(std::string_view code) {
    if (code.size() > kPostalCodeCharacters) return {0, kPostalCodeNotKept};
    std::uint64_t packed = 0;
    for (std::size_t index = 0; index < code.size(); ++index) {
        const std::uint64_t character = PostalCharacterCode(code[index]);
        if (character == 0) return {0, kPostalCodeNotKept};
        packed |= character << (index * kCharacterBits);
    }
    return {static_cast<std::uint32_t>(packed), static_cast<std::uint32_t>(packed >> 32)};
}

/// The text of a packed postal code, written into `text`.
std::string_view UnpackPostalCode(const std::array<std::uint32_t, 2>& packed,
                                  std::array<char, kPostalCodeCharacters>& text) {
    std::uint64_t rest = (std::uint64_t{packed[1]} << 32) | packed[0];
    std::size_t length = 0;
    for (; rest != 0; rest >>= kCharacterBits) text[length++] = PostalCharacter(rest & kCharacterMask);
    return {text.data(), length};
}

/// The set of bytes of a name, folded into 32 bits: the ten digits and the letters each a
/// bit of their own but for a few letters that share one, other bytes on the last.
constexpr std::array<std::uint8_t, 256> kLetterBits = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t code = 0; code < bits.size(); ++code) {
        const bool digit = code >= '0' && code <= '9';
        const bool letter = code >= 'a' && code <= 'z';
        bits[code] = static_cast<std::uint8_t>(digit ? code - '0' : letter ? 10 + (code - 'a') % 21 : 31);
    }
    return bits;
}();

std::uint32_t Letters(std::string_view text) {
    std::uint32_t letters = 0;
    for (const char byte : text) letters |= 1U << kLetterBits[static_cast<unsigned char>(byte)];
    return letters;
}

/// An 8-bit hash, 0 only for an empty text.
std::uint8_t Hash8(std::string_view text) {
    const std::uint32_t hash = PartHash(text);
    const auto folded = static_cast<std::uint8_t>(hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24));
    return hash == 0 || folded != 0 ? folded : 1;
}

}  // namespace

MatchPrefilter::MatchPrefilter(const AddressParts& parts)
    : postalCode(PackPostalCode(parts.postalCode)),
      houseNumber(PartHash(parts.houseNumber)),
      town(PartHash(parts.town)),
      streetLetters(Letters(parts.street)),
      streetWordLetters(Letters(parts.streetWords)),
      townLetters(FoldedLetters(Letters(parts.town))),
      otherWordLetters(FoldedLetters(Letters(parts.otherWords))),
      units(Hash8(parts.units)),
      country(Hash8(parts.country)),
      directionals(DirectionalBits(parts.directional)) {}

bool MatchPrefilter::PostalCodeTextsMayMatch(const MatchPrefilter& other) const {
    std::array<char, kPostalCodeCharacters> text{};
    std::array<char, kPostalCodeCharacters> otherText{};
    const PostalRelation postal =
        ComparePostalCodes(UnpackPostalCode(postalCode, text), UnpackPostalCode(other.postalCode, otherText));
    const bool townAgrees = (town != 0 && town == other.town) || LettersClose(townLetters, other.townLetters);
    if (postal == PostalRelation::Different) return false;
    return !((postal == PostalRelation::Mistyped || postal == PostalRelation::Missing) && !townAgrees);
}
