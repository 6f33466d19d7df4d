#pragma once

#include <string>
#include <string_view>

/// The folded spelling of address text that near-duplicate finding compares: Unicode case
/// folding, letters with accents written the way the language writes them without (ü as
/// "ue", ß as "ss", é as "e", ø as "oe", å as "aa"), every character that is neither a letter
/// nor a digit a single space, except "#" (a unit sign) and "-" or "/" between two digits (a
/// range of house numbers), no spaces at either end. Letters outside the Latin script are
/// kept as they are; bytes that are not UTF-8 too.
std::string FoldAddressText(std::string_view text);

/// FoldAddressText appended to `out` (which may hold other text before it), so that a caller
/// folding many texts reuses one buffer. Pure ASCII text takes a short path without any
/// Unicode work.
void AppendFoldedAddressText(std::string_view text, std::string& out);
