#pragma once

#include <cstdint>
#include <string_view>

/// Reads an unsigned number by the rules of C's strtoul in the classic "C" locale, without
/// needing a terminated string: leading white space, an optional sign, for base 16 an
/// optional "0x" or "0X", then the digits of `base` up to the first other byte. Base 0 picks
/// 16 for a "0x" prefix, 8 for a leading "0" and 10 otherwise. A minus negates in unsigned
/// arithmetic; a magnitude beyond 64 bits gives the largest value, with or without a minus.
/// Gives 0 without digits and for a base outside 0 and 2-36.
std::uint64_t ParseUnsignedLong(std::string_view text, int base = 10);
