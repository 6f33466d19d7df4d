#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Path utilities on UTF-8 strings. Those that split paths take the separator; the program
// passes '/'.

/// True for a path that starts at the file-system root.
bool IsAbsolute(std::string_view path);
/// Everything up to and including the last separator; empty when there is none.
std::string DirName(std::string_view path, char sep);
/// Everything after the last separator; the whole path when there is none.
std::string BaseName(std::string_view path, char sep);
/// From the last '.' of the base name to its end, the dot included; empty without a dot.
std::string Extension(std::string_view path, char sep);
/// The base name without its extension.
std::string StemName(std::string_view path, char sep);
/// Adds `sep` unless the path is empty or already ends with it.
std::string AppendSeparator(std::string_view path, char sep);
/// Removes one trailing `sep` unless the path is its own root.
std::string StripSeparator(std::string_view path, char sep);
/// The root of the file system that holds `path`.
std::string GetRoot(std::string_view path);
/// The folder that holds `path` (with its trailing separator); empty for a root.
std::string GetParent(std::string_view path, char sep);
/// The form of `path` handed to system calls.
std::string LongPath(std::string_view path);

/// The longest text, in UTF-16 units, that ToWide and ToNarrow convert.
inline constexpr std::size_t kMaxConvertedLength = 32766;
/// UTF-8 to UTF-16; invalid bytes become U+FFFD. Empty when the result would be longer
/// than kMaxConvertedLength units.
std::u16string ToWide(std::string_view text);
/// UTF-16 to UTF-8; unpaired surrogates become U+FFFD. Empty when `text` is longer than
/// kMaxConvertedLength units.
std::string ToNarrow(std::u16string_view text);
