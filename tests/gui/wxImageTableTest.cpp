/*
 * Checks the image table that RegisterImages fills with the program's built-in pictures. Every
 * entry of kProgramImages must decode at its stated size, and its PNG file must carry the expected
 * colour type. Further tests cover case-insensitive keys built from a name and a size, logo
 * aliases, missing and undecodable images, and the disabled and checked bitmap variants.
 * ProgramIcons is checked for one icon at each listed size. Each fixture test registers the images
 * into a fresh table, so images one test adds do not reach another.
 */
#include "framework/base/FWMime.h"
#include "framework/wx/wxImageTable.h"
#include "app/gui/ProgramImages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ProgramImage {
    const char* key;
    int width;
    int height;
    bool alpha;
};

// Key, pixel size and whether the PNG file stores an alpha channel, for each image RegisterImages
// is expected to provide.
constexpr ProgramImage kProgramImages[] = {
    {"validator32x32", 32, 32, true},           {"validator96x96", 96, 96, true},
    {"quenwick121x32", 121, 32, false},         {"showall16x16", 16, 16, true},
    {"showall24x24", 24, 24, true},             {"showbads16x16", 16, 16, true},
    {"showbads24x24", 24, 24, true},            {"showduplicates16x16", 16, 16, true},
    {"showduplicates24x24", 24, 24, true},      {"showneedvalidate16x16", 16, 16, true},
    {"showneedvalidate24x24", 24, 24, true},    {"savelist16x16", 16, 16, true},
    {"savelist24x24", 24, 24, true},            {"loadlist16x16", 16, 16, true},
    {"loadlist24x24", 24, 24, true},            {"uploadpage16x16", 16, 16, true},
    {"uploadpage24x24", 24, 24, true},
};

// The colour type byte of a PNG file's header.
constexpr char kRgbColourType = 2;
// These are the PNG colour types for truecolour without and with alpha.
constexpr char kRgbaColourType = 6;

class ImageTableTest : public testing::Test {
protected:
    // Runs before each test, so every test starts from the same registered set.
    void SetUp() override { RegisterImages(table); }
    wxImageTable table;
};

}  // namespace

TEST_F(ImageTableTest, EveryProgramImageDecodesAtItsSize) {
    for (const ProgramImage& expected : kProgramImages) {
        SCOPED_TRACE(expected.key);
        ASSERT_TRUE(table.HasImage(expected.key));
        // A zero size asks for the image at its own size, as the width and height checks below
        // expect.
        const wxImage image = table.GetImage(expected.key, wxSize(0, 0));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), expected.width);
        EXPECT_EQ(image.GetHeight(), expected.height);
        // wxWidgets drops an alpha channel that is opaque everywhere, so look at the file.
        const std::string png = corvanel::test::ReadBytes(
            corvanel::test::TestDataDir() / "../../resources/images/png" / (std::string(expected.key) + ".png"));
        // The colour type sits at offset 25, after the 8-byte signature, the IHDR chunk's length
        // and type (8 bytes), width and height (8 bytes) and bit depth (1 byte); the size check
        // keeps png[25] in range.
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], expected.alpha ? kRgbaColourType : kRgbColourType);
    }
}

TEST_F(ImageTableTest, KeysAreCaseInsensitiveNamesWithSizes) {
    // The size is appended as WIDTHxHEIGHT, so ShowAll at 16x16 becomes ShowAll16x16, while a zero
    // size leaves the bare name.
    EXPECT_EQ(wxImageTable::ImageKey("ShowAll", wxSize(16, 16)), "ShowAll16x16");
    EXPECT_EQ(wxImageTable::ImageKey("ProductLogo", wxSize(0, 0)), "ProductLogo");
    EXPECT_TRUE(table.HasImage("SHOWALL16x16"));
    // A bare name plus a size finds the sized entry, here the 24x24 image.
    EXPECT_EQ(table.GetImage("ShowAll", wxSize(24, 24)).GetWidth(), 24);

    struct Alias { const char* name; int width; int height; };
    // Logo names are aliases for program images; their expected sizes match entries in
    // kProgramImages.
    for (const Alias& alias : {Alias{"ProductLogo", 96, 96}, Alias{"ProductSmallLogo", 32, 32},
                               Alias{"CompanyLogo", 121, 32}}) {
        SCOPED_TRACE(alias.name);
        const wxImage image = table.GetImage(alias.name, wxSize(0, 0));
        EXPECT_EQ(image.GetSize(), wxSize(alias.width, alias.height));
    }
}

TEST_F(ImageTableTest, MissingAndBrokenPictures) {
    // Missing: the art provider's picture, scaled to the size asked for.
    const wxImage missing = table.GetImage("Nothing", wxSize(24, 24));
    ASSERT_TRUE(missing.IsOk());
    EXPECT_EQ(missing.GetSize(), wxSize(24, 24));
    // An alias to a missing name counts as present for HasImage, and the lookup ignores case.
    table.AddAlias("Dangling", "Nothing");
    EXPECT_TRUE(table.HasImage("dangling"));
    EXPECT_EQ(table.GetImage("Dangling", wxSize(16, 16)).GetSize(), wxSize(16, 16));

    // Broken data: an invalid image and an empty bitmap, no message box.
    table.AddImage("NotBase64", "@@@");
    table.AddImage("NotPng", Base64Encode("GIF89a this is no PNG"));
    for (const char* name : {"NotBase64", "NotPng"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(table.GetImage(name, wxSize(0, 0)).IsOk());
        EXPECT_FALSE(table.GetBitmap(name, wxSize(0, 0)).IsOk());
    }
}

TEST_F(ImageTableTest, DisabledAndCheckedVariants) {
    const wxImage disabled = table.GetDisabledBitmap("ShowBads", wxSize(24, 24)).ConvertToImage();
    ASSERT_TRUE(disabled.IsOk());
    // Every pixel of the disabled variant must be grey, with equal red, green and blue.
    for (int y = 0; y < disabled.GetHeight(); ++y) {
        for (int x = 0; x < disabled.GetWidth(); ++x) {
            ASSERT_EQ(disabled.GetRed(x, y), disabled.GetGreen(x, y)) << x << "," << y;
            ASSERT_EQ(disabled.GetGreen(x, y), disabled.GetBlue(x, y)) << x << "," << y;
        }
    }

    const wxImage checked = table.GetCheckedBitmap("SaveList", wxSize(16, 16)).ConvertToImage();
    ASSERT_TRUE(checked.IsOk());
    const wxImage plain = table.GetImage("SaveList", wxSize(16, 16));
    // Pixels the check mark is expected to cover: full red channel and fully opaque.
    for (const auto& [x, y] : {std::pair{0, 1}, {5, 6}, {15, 14}}) {
        EXPECT_EQ(checked.GetRed(x, y), 255);
        EXPECT_EQ(checked.GetAlpha(x, y), 255);
    }
    // Corners and the centre lie outside the mark and must match the plain image.
    for (const auto& [x, y] : {std::pair{0, 0}, {8, 8}, {15, 15}}) {
        EXPECT_EQ(checked.GetRed(x, y), plain.GetRed(x, y));
        EXPECT_EQ(checked.GetAlpha(x, y), plain.GetAlpha(x, y));
    }
}

TEST(ProgramIcons, EverySizeIsThere) {
    const wxIconBundle icons = ProgramIcons();
    // Seven icons, one per size listed below; FALLBACK_NONE makes a missing size return an invalid
    // icon instead of a different size.
    ASSERT_EQ(icons.GetIconCount(), 7u);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE).GetWidth(), size);
    }
}
