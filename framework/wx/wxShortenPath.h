#pragma once

#include <string>
#include <string_view>

class wxWindow;

/// Path separator of this platform, as the program passes it to the path functions.
inline constexpr char kPathSeparator = '/';

/// `text` (UTF-8) shortened with "..." to fit `maxWidth` pixels in the window's font (the
/// default GUI font when `window` is null): whole folders are dropped from the middle first,
/// keeping the text up to the first separator after the start and the last part; then
/// characters go from the kept start, then from the kept end. A text that fits is returned
/// unchanged. Throws FWEInternal when the font measuring gives no width for some character.
std::string ShortenPath(std::string_view text, wxWindow* window, int maxWidth);
