/*
 * Keeps the program's pictures as base64 PNG text in one process-wide map, keyed by lower-cased
 * name plus an optional size, and decodes them again on each request. AddImage and AddAlias fill
 * the map. GetImage builds the key with ImageKey, and for an absent or empty entry it falls back
 * to the art provider's missing-image picture. The bitmap getters then convert the decoded image
 * as it is, in grey, or with a checker pattern.
 */
#include "framework/wx/wxImageTable.h"

#include "framework/base/FWMime.h"

#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cctype>

namespace {

// Lower-cases byte by byte; the cast to unsigned char keeps std::tolower defined for bytes above
// 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

wxImage DecodePNG(const std::string& base64) {
    const std::string bytes = Base64Decode(base64);
    // Base64Decode reports a failure by returning MimeError's text for this message, so the result
    // is compared with it instead of being handed to the PNG reader.
    if (bytes == MimeError("base-64 decode failed")) {
        return wxImage();
    }
    // A broken picture is an invalid image, not a log message box.
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

}  // namespace

wxImage wxImageTable::MissingImage(const wxSize& size) {
    wxImage image = wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_OTHER).ConvertToImage();
    // The mask becomes an alpha channel before scaling, so the scaled picture carries its
    // transparency as alpha.
    if (image.HasMask() && !image.HasAlpha()) {
        image.InitAlpha();
    }
    if (size.GetWidth() != 0 || size.GetHeight() != 0) {
        image.Rescale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NORMAL);
    }
    return image;
}

namespace {

wxBitmap ToBitmap(const wxImage& image) {
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

wxImageTable& wxImageTable::Instance() {
    static wxImageTable table;
    return table;
}

void wxImageTable::AddImage(std::string_view name, std::string base64) {
    // The name is lower-cased first, so data stored earlier under the same name in any letter case
    // is replaced.
    images.insert_or_assign(Lower(name), std::move(base64));
}

void wxImageTable::AddAlias(std::string_view alias, std::string_view target) {
    // The alias gets a copy of the target's data as it is now: the target must be added first, and
    // a later AddImage of the target does not change the alias.
    const auto found = images.find(Lower(target));
    AddImage(alias, found != images.end() ? found->second : std::string());
}

std::string wxImageTable::ImageKey(std::string_view name, const wxSize& size) {
    std::string key(name);
    // Example: "ShowAll" at 24 x 24 gives "ShowAll24x24"; lower-casing is left to the callers that
    // look the key up.
    if (size.GetWidth() != 0 || size.GetHeight() != 0) {
        key += std::to_string(size.GetWidth()) + "x" + std::to_string(size.GetHeight());
    }
    return key;
}

bool wxImageTable::HasImage(std::string_view key) const {
    return images.find(Lower(key)) != images.end();
}

wxImage wxImageTable::GetImage(std::string_view name, const wxSize& size) const {
    // The key is lower-cased after the size is appended, so "ShowAll" at 24 x 24 finds the entry
    // stored as "showall24x24".
    const auto found = images.find(Lower(ImageKey(name, size)));
    if (found == images.end() || found->second.empty()) {
        return MissingImage(size);
    }
    return DecodePNG(found->second);
}

wxBitmap wxImageTable::GetBitmap(std::string_view name, const wxSize& size) const {
    return ToBitmap(GetImage(name, size));
}

wxBitmap wxImageTable::GetDisabledBitmap(std::string_view name, const wxSize& size) const {
    const wxImage image = GetImage(name, size);
    // The weights are the usual luma weights for red, green and blue.
    return image.IsOk() ? wxBitmap(image.ConvertToGreyscale(0.299, 0.587, 0.114)) : wxBitmap();
}

wxBitmap wxImageTable::GetCheckedBitmap(std::string_view name, const wxSize& size) const {
    wxImage image = GetImage(name, size);
    if (!image.IsOk()) {
        return wxBitmap();
    }
    // The white pixels are made opaque through the alpha channel, so an image with neither mask
    // nor alpha is returned unchanged.
    if (image.HasMask() && !image.HasAlpha()) {
        image.InitAlpha();
    }
    if (image.HasAlpha()) {
        // Only the part inside both the requested size and the image is patterned; with a 0 x 0
        // size no pixel is changed.
        const int width = std::min(size.GetWidth(), image.GetWidth());
        const int height = std::min(size.GetHeight(), image.GetHeight());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Example: (1,0) and (0,1) turn white while (0,0) and (1,1) keep their colour,
                // giving a checkerboard.
                if ((x + y) % 2 == 1) {
                    image.SetRGB(x, y, 255, 255, 255);
                    image.SetAlpha(x, y, 255);
                }
            }
        }
    }
    return wxBitmap(image);
}
