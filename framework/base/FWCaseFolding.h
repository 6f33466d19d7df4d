#pragma once

// Unicode case handling and letter tests on UTF-8 text. Bytes that do not form valid UTF-8
// are never folded or lower-cased: they are copied unchanged, so two different malformed texts
// never compare equal.

#include <cstddef>
#include <string>
#include <string_view>

/// Unicode full case folding (mappings of status C and F, for example "Straße" folds to
/// "strasse").
std::string FoldCase(std::string_view text);

/// Whether the two texts are equal after FoldCase.
bool EqualsFolded(std::string_view a, std::string_view b);

/// Unicode lower-casing, character by character (simple mappings, so the byte length of a
/// character may change but the number of characters does not).
std::string LowerCaseUnicode(std::string_view text);

/// Whether the UTF-8 character that starts at `position` is a letter (Unicode general category
/// L). False when the position is past the end, the bytes are not a valid character, or the
/// character's bytes run past the end of the text.
bool IsLetterAt(std::string_view text, std::size_t position);

/// The byte length of a UTF-8 sequence from its lead byte: 1 to 4. Continuation bytes and bytes
/// that can never start a sequence give 1, so a scan always moves forward.
std::size_t Utf8Length(unsigned char leadByte);
inline std::size_t Utf8Length(char leadByte) { return Utf8Length(static_cast<unsigned char>(leadByte)); }
