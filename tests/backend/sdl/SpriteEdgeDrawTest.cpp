// Sprites drawn larger than their texels (interface scale 150 and up) show only their own
// picture: along a sprite's edge, where its own texels are clear, the window shows through,
// never a faint line of the picture next to it on the sheet.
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

// Loads the event popup and two sprite sheets, and decodes each sheet's texture so that the test
// knows every texel's alpha. Each sprite that isn't skipped is put in the popup's imageIcon at 150
// and 200 percent and drawn twice, first transparent and then opaque. The decoded alpha picks the
// border pixels that must look the same in both frames.
class SpriteEdgeDraw : public ContentWindow {};

// Compares the three low bytes one at a time and ignores the top one, so the tolerance holds per
// channel: with 2, 0x102030 matches 0x122030 but not 0x132030.
bool Near(uint32 a, uint32 b, uint32 tolerance) {
    for (int shift : {0, 8, 16}) {
        const int32 d = int32((a >> shift) & 0xFF) - int32((b >> shift) & 0xFF);
        if (uint32(d < 0 ? -d : d) > tolerance) return false;
    }
    return true;
}

TEST_F(SpriteEdgeDraw, EnlargedSpritesTakeNothingFromTheirNeighbours) {
    auto& factory = *Object::ExternalFactory::_singleton;
    const auto* popup = Object::Cast<UI::Dialog>(factory.FindOrLoad(System::String("Dialog/EventPopup.rsc")));
    ASSERT_NE(popup, nullptr);
    for (const char* path : {"Dialog/SpriteSheet.rsc", "Dialog/StatusIcons.rsc"}) {
        SCOPED_TRACE(path);
        const auto* sheet = Object::Cast<UI::SpriteSheet>(factory.FindOrLoad(System::String(path)));
        ASSERT_NE(sheet, nullptr);
        const auto* material = Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
        ASSERT_TRUE(material && material->GetTextureCount() > 0);
        std::vector<uint32> picture;
        int32 pw = 0, ph = 0;
        System::String error;
        ASSERT_TRUE(Graphics::TextureCache::Decode(System::String(m_data) + "/" + material->GetTexture(0).path, pw, ph,
                                                   picture, error))
            << error.c_str();
        // The lambda below uses pw as the row stride for sheet coordinates, so a picture of
        // another width would give it the wrong texels.
        ASSERT_EQ(pw, sheet->GetWidth());
        // tx and ty count from the sprite's own corner. Outside the sprite counts as clear, so an
        // opaque neighbour on the sheet can't excuse a pixel from the check.
        auto clear = [&](const UI::SpriteSheet::SpriteInfo& info, int32 tx, int32 ty) {
            if (tx < 0 || ty < 0 || tx >= info.width || ty >= info.height) return true;
            return (picture[size_t(info.y + ty) * size_t(pw) + size_t(info.x + tx)] >> 24) == 0;
        };
        for (int32 index = 0; index < sheet->GetSpriteCount(); ++index) {
            const UI::SpriteSheet::SpriteInfo* info = sheet->GetSpriteInfo(index);
            ASSERT_NE(info, nullptr);
            if (info->width > 64 || info->name == "White") continue;   // the logo and slot fill the window
            for (int32 percent : {150, 200}) {
                SCOPED_TRACE(std::string(info->name.c_str()) + " at " + std::to_string(percent) + "%");
                UI::UserInterface ui;
                ui.SetScreenSize(Width, Height);
                auto* window = new UI::DialogInstance(&ui, popup);
                ui.AddDialog(window);
                auto* image = Object::Cast<UI::ImageElement>(window->FindElement("imageIcon"));
                ASSERT_NE(image, nullptr);
                image->SetSprite(UI::Sprite(sheet, index));
                // Whole-number division drops the fraction: 17 texels at 150% become 25 pixels.
                image->SetWidthHeight(info->width * percent / 100, info->height * percent / 100);
                ui.Update(0.0f);
                const UI::Rect rect = image->GetScreenRect();
                // Keeps the whole outer ring on screen and the frame index below within bounds.
                ASSERT_TRUE(rect.x > 0 && rect.y > 0 && rect.x + rect.width < Width && rect.y + rect.height < Height);
                // The window without the picture, then with it.
                image->SetColor(System::Color(0x00FFFFFFu));
                // Only the alpha changes between the two draws; the element keeps its place and
                // size, so the frames can be compared pixel by pixel.
                BeginFrame();
                ui.Draw(&Video::Device::Get().GetContext());
                const std::vector<uint32> bare = ReadFrame();
                image->SetColor(System::Color(0xFFFFFFFFu));
                BeginFrame();
                ui.Draw(&Video::Device::Get().GetContext());
                const std::vector<uint32> shown = ReadFrame();

                // Each pixel of the drawn rectangle's outer ring, where the sprite's texels near
                // it (a texel either way, the filter's reach) are all clear, is the window's own.
                const float s = float(percent) / 100.0f;
                int32 bled = 0;
                for (int32 y = 0; y < rect.height; ++y)
                    for (int32 x = 0; x < rect.width; ++x) {
                        if (x != 0 && y != 0 && x != rect.width - 1 && y != rect.height - 1) continue;
                        // Back from pixel to texel: at 150% a 24-texel sprite is 36 pixels wide,
                        // and its last pixel, 35, falls on texel 23.
                        const int32 tx = int32(float(x) / s), ty = int32(float(y) / s);
                        bool empty = true;
                        // At texel 0,0 five of the nine positions lie outside the sprite, so its
                        // four corner texels decide.
                        for (int32 dy = -1; dy <= 1; ++dy)
                            for (int32 dx = -1; dx <= 1; ++dx) empty = empty && clear(*info, tx + dx, ty + dy);
                        if (!empty) continue;
                        const size_t at = size_t(rect.y + y) * Width + size_t(rect.x + x);
                        bled += !Near(shown[at], bare[at], 2);
                    }
                // Checked once per sprite and scale, without stopping the test, so the remaining
                // sprites are still drawn and reported.
                EXPECT_EQ(bled, 0) << "edge pixels tinted by the picture beside the sprite";
            }
        }
    }
}

}  // namespace
