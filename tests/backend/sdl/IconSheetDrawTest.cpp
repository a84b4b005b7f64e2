// The interface's pictures as the player sees them: every icon of the shared sheet and of the
// marks over buildings draws its picture (more than one colour, not a plain square), shown in
// a window of the content, and "White" fills plain white to the very edge of the screen.
#include <set>
#include <string>
#include <vector>

#include "TestData.h"
#include "ContentWindowFixture.h"
#include "graphics/Material.h"
#include "graphics/TextureCache.h"
#include "object/ExternalFactory.h"
#include "system/Color.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/SpriteSheet.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

// Compares what the window shows with the picture file a sprite sheet draws from. The expected
// texels are decoded from the file that the sheet's material names, while the shown ones are read
// back from a drawn frame. The first test puts one sprite at a time into the image element of a
// dialog, draws it and compares it texel by texel; the second covers the screen through the
// fullscreen fade. Each check needs the same order: begin a frame, draw the interface, then read
// the frame.
class IconSheetDraw : public ContentWindow {
protected:
    const UI::SpriteSheet* Sheet(const char* path) {
        return Object::Cast<UI::SpriteSheet>(Object::ExternalFactory::_singleton->FindOrLoad(System::String(path)));
    }
    // The picture a sheet draws from, read as a file.
    bool Picture(const UI::SpriteSheet* sheet, std::vector<uint32>& picture) {
        // A sheet with no usable material or texture gives plain false here, and the caller's
        // assertion reports it.
        const auto* material = Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
        if (!material || material->GetTextureCount() < 1) return false;
        int32 w = 0, h = 0;
        System::String error;
        if (!Graphics::TextureCache::Decode(System::String(m_data) + "/" + material->GetTexture(0).path, w, h, picture,
                                            error)) {
            ADD_FAILURE() << error.c_str();
            return false;
        }
        // Callers index the picture with the sheet's width as the row length, so a picture of
        // another size would give wrong texels or reads past its end.
        EXPECT_EQ(w, sheet->GetWidth());
        EXPECT_EQ(h, sheet->GetHeight());
        return w == sheet->GetWidth() && h == sheet->GetHeight();
    }
};

// Each colour channel is compared on its own and alpha is ignored. With a tolerance of 24, 0x80
// against 0x98 passes and 0x80 against 0x99 fails.
bool IconPixelNear(uint32 a, uint32 b, uint32 tolerance) {
    for (int shift : {0, 8, 16}) {
        const int32 d = int32((a >> shift) & 0xFF) - int32((b >> shift) & 0xFF);
        if (uint32(d < 0 ? -d : d) > tolerance) return false;
    }
    return true;
}

TEST_F(IconSheetDraw, EveryIconDrawsItsPictureInTheEventWindow) {
    const UI::Dialog* popup =
        Object::Cast<UI::Dialog>(Object::ExternalFactory::_singleton->FindOrLoad(System::String("Dialog/EventPopup.rsc")));
    ASSERT_NE(popup, nullptr);
    for (const char* path : {"Dialog/SpriteSheet.rsc", "Dialog/StatusIcons.rsc"}) {
        SCOPED_TRACE(path);
        const UI::SpriteSheet* sheet = Sheet(path);
        ASSERT_NE(sheet, nullptr);
        std::vector<uint32> picture;
        ASSERT_TRUE(Picture(sheet, picture)) << "the sheet's material names no picture";
        for (int32 index = 0; index < sheet->GetSpriteCount(); ++index) {
            const UI::SpriteSheet::SpriteInfo* info = sheet->GetSpriteInfo(index);
            ASSERT_NE(info, nullptr);
            const std::string name = info->name.c_str();
            // A plain fill could not pass the two-colour check below, so "White" has its own test.
            // The rfind from position 0 matches "Unused" only as a prefix.
            if (name == "White" || name.rfind("Unused", 0) == 0) continue;
            SCOPED_TRACE(name);

            // A new interface for each sprite keeps the size and the hidden text set for one icon
            // from carrying over to the next.
            UI::UserInterface ui;
            ui.SetScreenSize(Width, Height);
            auto* window = new UI::DialogInstance(&ui, popup);
            ui.AddDialog(window);
            auto* image = Object::Cast<UI::ImageElement>(window->FindElement("imageIcon"));
            ASSERT_NE(image, nullptr);
            image->SetSprite(UI::Sprite(sheet, index));
            // Drawn at its own size; the logo and the save slot are wider than the window's text
            // leaves room for.
            image->SetWidthHeight(info->width, info->height);
            if (info->width > 32)
                if (UI::Element* text = window->FindElement("textEvent")) text->Hide();
            ui.Update(0.0f);
            const UI::Rect rect = image->GetScreenRect();
            // At exactly the sprite's size one texel falls on one pixel, so the loop below can
            // compare them without scaling.
            ASSERT_EQ(rect.width, info->width);
            ASSERT_EQ(rect.height, info->height);
            ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= Width && rect.y + rect.height <= Height);
            BeginFrame();
            ui.Draw(&Video::Device::Get().GetContext());
            const std::vector<uint32> frame = ReadFrame();

            int32 solid = 0, wrong = 0;
            std::set<uint32> colours;
            for (int32 y = 0; y < info->height; ++y)
                for (int32 x = 0; x < info->width; ++x) {
                    // The sprite's corner is added before the row is scaled: pixel (3, 2) of a
                    // sprite at (32, 64) in a sheet 256 wide is texel 66 * 256 + 35 = 16931.
                    const uint32 texel = picture[size_t(info->y + y) * size_t(sheet->GetWidth()) + size_t(info->x + x)];
                    if ((texel >> 24) < 250) continue;   // clear or soft: the window shows through
                    const uint32 shown = frame[size_t(rect.y + y) * Width + size_t(rect.x + x)];
                    ++solid;
                    wrong += !IconPixelNear(shown, texel, 24);
                    // Only the top four bits of each channel are kept, so slight shading such as
                    // 0x81 and 0x8E counts as one colour.
                    colours.insert(shown & 0xF0F0F0u);
                }
            EXPECT_GT(solid, info->width * info->height / 8) << "the icon has a body";
            EXPECT_GE(colours.size(), 2u) << "an outline and a body: not a plain square";
            // One solid pixel in fifty may differ: 20 of 1024, and none when fewer than 50 are
            // solid.
            EXPECT_LE(wrong, solid / 50) << "pixels that differ from the picture";
        }
    }
}

TEST_F(IconSheetDraw, WhiteFillsTheScreenPlainWhiteToItsEdges) {
    const UI::SpriteSheet* sheet = Sheet("Dialog/SpriteSheet.rsc");
    ASSERT_NE(sheet, nullptr);
    const UI::Sprite white(sheet, "White");
    ASSERT_TRUE(white.IsValid());
    UI::UserInterface ui;
    ui.SetScreenSize(Width, Height);
    ui.SetFullscreenFadeSprite(white);
    ui.SetFullscreenFade(true, System::Color(0xFFFFFFFFu), true);
    BeginFrame();
    ui.Draw(&Video::Device::Get().GetContext());
    const std::vector<uint32> frame = ReadFrame();
    int32 off = 0;
    for (uint32 pixel : frame) off += !IconPixelNear(pixel, 0xFFFFFFFFu, 3);
    EXPECT_EQ(off, 0) << "pixels of the fill that are not white";
    // A fade in another colour takes that colour, the sprite lending it nothing.
    ui.SetFullscreenFade(true, System::Color(0xFF2060A0u), true);
    BeginFrame();
    ui.Draw(&Video::Device::Get().GetContext());
    const std::vector<uint32> tinted = ReadFrame();
    // These are the first and last pixels of the first and last rows, where a fill that stops
    // short would show.
    for (int32 corner : {0, Width - 1, (Height - 1) * Width, Height * Width - 1})
        EXPECT_TRUE(IconPixelNear(tinted[size_t(corner)], 0xFF2060A0u, 3)) << std::hex << tinted[size_t(corner)];
}

}  // namespace
