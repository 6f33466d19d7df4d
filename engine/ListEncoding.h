#pragma once

#include "framework/base/FWTextDecoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How the bytes of a list are decoded: one of the Unicode shapes that detection knows (UTF-8,
/// UTF-16, UTF-32), or a character set that ICU converts (a code page such as windows-1252).
struct ListEncoding {
    /// The Unicode shape; used when `charset` is empty.
    FWEncoding shape{1, false, false};
    /// The registered name of a code page ("windows-1252", "shift_jis"); empty for Unicode.
    std::string charset;
};

/// The encoding a caller names ("utf-8", "UTF-16LE", "latin1", "cp1252", "Shift_JIS", ...) for
/// the given bytes: a Unicode name gives its shape (byte order from the name, else from a
/// byte-order mark, else from detection; a mark of the named form is skipped), any other name
/// that ICU converts gives that character set. Nothing when the name is unknown.
std::optional<ListEncoding> ListEncodingNamed(std::string_view name, std::string_view bytes);

/// Decodes `bytes` to UTF-8 in place. A Unicode shape decodes as detection does; a character
/// set that the bytes are not valid in leaves `bytes` empty and gives false.
bool DecodeListBytes(std::string& bytes, const ListEncoding& encoding);

/// The MIME-style type of a list text decoded from `encoding`, before a separator is known:
/// for example "text/plain; charset=utf-16le" or "text/plain; charset=windows-1252".
std::string ListFileType(const ListEncoding& encoding, std::string_view text, std::uint64_t charCount);

/// The code page a file type names ("text/csv; charset=windows-1252" gives "windows-1252");
/// empty for the types of the Unicode shapes and for types without a charset.
std::string CodePageOfFileType(std::string_view fileType);

/// Decodes bytes that are not valid UTF-8 (and hold no zero byte) to UTF-8 in place with the
/// character set extended detection takes for them, and returns its name: ICU's detector's
/// guess when it names a multi-byte set with some confidence, or a non-Western 8-bit set with
/// good confidence on enough bytes, and the bytes decode in it; else windows-1252, which
/// takes every byte. `why` receives the reason in words.
std::string DecodeGuessedCharset(std::string& bytes, std::string& why);
