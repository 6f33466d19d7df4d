/*
 * Makes the pictures built into the program available to the interface. RegisterImages adds the
 * toolbar and logo pictures to an image table under string keys, then three aliases that name
 * pictures by role. ProgramIcons collects the application icon in seven sizes into one bundle. The
 * picture data are declared here as extern string views holding PNG bytes.
 */
#include "app/gui/ProgramImages.h"

#include "framework/base/FWMime.h"
#include "framework/wx/wxImageTable.h"

#include <wx/mstream.h>

#include <string_view>

namespace corvanel::resources {
extern const std::string_view kImage_validator32x32;
extern const std::string_view kImage_validator96x96;
extern const std::string_view kImage_quenwick121x32;
extern const std::string_view kImage_showall16x16;
extern const std::string_view kImage_showall24x24;
extern const std::string_view kImage_showbads16x16;
extern const std::string_view kImage_showbads24x24;
extern const std::string_view kImage_showduplicates16x16;
extern const std::string_view kImage_showduplicates24x24;
extern const std::string_view kImage_showneedvalidate16x16;
extern const std::string_view kImage_showneedvalidate24x24;
extern const std::string_view kImage_showgroups16x16;
extern const std::string_view kImage_showgroups24x24;
extern const std::string_view kImage_savelist16x16;
extern const std::string_view kImage_savelist24x24;
extern const std::string_view kImage_loadlist16x16;
extern const std::string_view kImage_loadlist24x24;
extern const std::string_view kImage_uploadpage16x16;
extern const std::string_view kImage_uploadpage24x24;
extern const std::string_view kIcon16;
extern const std::string_view kIcon24;
extern const std::string_view kIcon32;
extern const std::string_view kIcon48;
extern const std::string_view kIcon64;
extern const std::string_view kIcon128;
extern const std::string_view kIcon256;
}  // namespace corvanel::resources

void RegisterImages(wxImageTable& table) {
    using namespace corvanel::resources;
    // Keys follow the pattern name plus "WxH". Each toolbar picture comes in a 16 and a 24 pixel
    // form, e.g. "showall16x16" and "showall24x24".
    struct Image { const char* key; std::string_view png; };
    const Image images[] = {
        {"validator32x32", kImage_validator32x32},
        {"validator96x96", kImage_validator96x96},
        {"quenwick121x32", kImage_quenwick121x32},
        {"showall16x16", kImage_showall16x16},
        {"showall24x24", kImage_showall24x24},
        {"showbads16x16", kImage_showbads16x16},
        {"showbads24x24", kImage_showbads24x24},
        {"showduplicates16x16", kImage_showduplicates16x16},
        {"showduplicates24x24", kImage_showduplicates24x24},
        {"showneedvalidate16x16", kImage_showneedvalidate16x16},
        {"showneedvalidate24x24", kImage_showneedvalidate24x24},
        {"showgroups16x16", kImage_showgroups16x16},
        {"showgroups24x24", kImage_showgroups24x24},
        {"savelist16x16", kImage_savelist16x16},
        {"savelist24x24", kImage_savelist24x24},
        {"loadlist16x16", kImage_loadlist16x16},
        {"loadlist24x24", kImage_loadlist24x24},
        {"uploadpage16x16", kImage_uploadpage16x16},
        {"uploadpage24x24", kImage_uploadpage24x24},
    };
    for (const Image& image : images) {
        // The table receives each picture as Base64 text of its PNG bytes, not the raw bytes.
        table.AddImage(image.key, Base64Encode(image.png));
    }
    // The aliases are added after the pictures, so each one names a key the table already holds.
    // Callers can then ask for a role such as "ProductLogo" instead of a size-specific key.
    table.AddAlias("CompanyLogo", "quenwick121x32");
    table.AddAlias("ProductLogo", "validator96x96");
    table.AddAlias("ProductSmallLogo", "validator32x32");
}

wxIconBundle ProgramIcons() {
    using namespace corvanel::resources;
    wxIconBundle icons;
    // Seven PNGs from 16 to 256 pixels. Each is read through a memory stream over the view's
    // bytes; the stream lives only for its AddIcon call, which decodes the PNG.
    for (const std::string_view png : {kIcon16, kIcon24, kIcon32, kIcon48, kIcon64, kIcon128, kIcon256}) {
        wxMemoryInputStream stream(png.data(), png.size());
        icons.AddIcon(stream, wxBITMAP_TYPE_PNG);
    }
    return icons;
}
