#include "tests/gui/support/Screenshot.h"

#include "tests/gui/support/GuiTestApplication.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>

namespace corvanel::test {

std::filesystem::path SaveScreenshot(wxWindow* window, std::string_view name) {
    const std::filesystem::path folder = std::filesystem::path(CORVANEL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (std::string(name) + ".png");
    std::filesystem::remove(file);

    // Let the window be mapped and painted before reading the screen.
    window->Raise();
    window->Refresh();
    window->Update();
    PumpEvents(std::chrono::milliseconds(300));

    // ImageMagick reads the X server's screen as it is; a wxScreenDC copy comes out black for
    // some windows.
    const wxRect area = window->GetScreenRect();
    const std::string command = "import -window root -crop " + std::to_string(area.width) + "x" +
                                std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                                std::to_string(area.y) + " +repage '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    return file;
}

}  // namespace corvanel::test
