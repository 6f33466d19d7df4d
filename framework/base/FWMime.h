#pragma once

#include <string>
#include <string_view>

/// Standard Base64 with "=" padding and no line breaks; empty input gives empty text.
std::string Base64Encode(std::string_view bytes);

/// Decodes Base64 text. A text that is empty, whose length is not a multiple of 4 or that holds
/// a byte of 128 or more decodes to MimeError("base-64 decode failed"), returned like a value;
/// nothing is thrown. Other characters outside the alphabet count as zero bits.
std::string Base64Decode(std::string_view text);

/// "<MIME error: " + message + ">".
std::string MimeError(std::string_view message);
