#include "tests/gui/support/Screenshot.h"

#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <string>

namespace corvanel::test {

std::filesystem::path SaveScreenshot(wxWindow* window, std::string_view name) {
    const std::filesystem::path folder = std::filesystem::path(CORVANEL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (std::string(name) + ".png");

    // Let the window be mapped and painted before reading the screen.
    window->Raise();
    window->Refresh();
    window->Update();
    PumpEvents(std::chrono::milliseconds(300));

    const wxRect area = window->GetScreenRect();
    wxBitmap shot(area.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    EXPECT_TRUE(shot.SaveFile(ToWx(file.string()), wxBITMAP_TYPE_PNG)) << file;
    return file;
}

}  // namespace corvanel::test
