#pragma once

#include <filesystem>
#include <string_view>

class wxWindow;

namespace corvanel::test {

/// Paints `window` (shown on screen) and writes what the screen shows of it as
/// <build tree>/screenshots/<name>.png, for a person to look at. Returns the file's path;
/// a failure ends the test with a message.
std::filesystem::path SaveScreenshot(wxWindow* window, std::string_view name);

}  // namespace corvanel::test
