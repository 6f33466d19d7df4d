#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <map>
#include <string>
#include <string_view>

/// The pictures of the program, kept as base64 PNG text inside the executable and keyed by
/// name and pixel size ("showall24x24"); keys are case-insensitive. Filled during start-up,
/// read afterwards; main thread only. Images are decoded on every request.
class wxImageTable {
public:
    /// The process-wide table.
    static wxImageTable& Instance();

    /// Stores `base64` (a whole PNG file) under the lower-cased name, replacing an earlier one.
    void AddImage(std::string_view name, std::string base64);
    /// Stores a copy of the target's data under the alias; an unknown target gives empty data,
    /// which reads as a missing image.
    void AddAlias(std::string_view alias, std::string_view target);

    /// `name` alone for a 0 x 0 size, else name + width + "x" + height.
    static std::string ImageKey(std::string_view name, const wxSize& size);
    bool HasImage(std::string_view key) const;

    /// The stored picture at its own size. A missing one is the art provider's missing-image
    /// picture, scaled to `size` unless that is 0 x 0; data that is not base64 or not a PNG
    /// gives an invalid image.
    wxImage GetImage(std::string_view name, const wxSize& size) const;
    /// GetImage as a bitmap; an invalid image gives an invalid (empty) bitmap.
    wxBitmap GetBitmap(std::string_view name, const wxSize& size) const;
    /// GetImage in grey (red 0.299, green 0.587, blue 0.114), for disabled tools.
    wxBitmap GetDisabledBitmap(std::string_view name, const wxSize& size) const;
    /// GetImage with every pixel whose x + y is odd made opaque white, for checked items.
    wxBitmap GetCheckedBitmap(std::string_view name, const wxSize& size) const;

    /// The art provider's missing-image picture, scaled to `size` unless that is 0 x 0.
    static wxImage MissingImage(const wxSize& size);

private:
    std::map<std::string, std::string, std::less<>> images;
};
