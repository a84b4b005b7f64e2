// The pointer as the player sees it: each of the game's six cursors, taken from the content's
// cursor table, is drawn from its picture with its hot spot on the pointer, clear where the
// picture is clear (not as a filled square).
#include <cstdlib>
#include <string>
#include <vector>

#include "TestData.h"
#include "ContentWindowFixture.h"
#include "game/session/GlobalData.h"
#include "graphics/Material.h"
#include "graphics/TextureCache.h"
#include "object/ExternalFactory.h"
#include "object/ExternalList.h"
#include "ui/Cursor.h"
#include "ui/SpriteSheet.h"
#include "ui/UserInterface.h"

namespace {

using namespace WindowTest;

// Adds the content's cursor table to the base fixture. The table is loaded only after the base has
// pointed the factory at the content, and it is dropped before the base cleans that factory again.
class CursorDraw : public ContentWindow {
protected:
    void SetUp() override {
        ContentWindow::SetUp();
        // A skip in the base's SetUp returns from that function only, so without this check the
        // load below would still run with no window.
        if (IsSkipped()) return;
        m_global = std::make_unique<GlobalData>();
        auto& factory = *Object::ExternalFactory::_singleton;
        m_global->Load(Object::Cast<Object::ExternalList>(factory.FindOrLoad(System::String("Game/Global.rsc"))));
    }
    void TearDown() override {
        m_global.reset();
        ContentWindow::TearDown();
    }
    std::unique_ptr<GlobalData> m_global;
};

// Compares the three low bytes one by one and ignores the top byte, so alpha never counts. With a
// tolerance of 24, 0x80 against 0x98 passes and 0x80 against 0x99 fails.
bool CursorPixelNear(uint32 a, uint32 b, uint32 tolerance) {
    for (int shift : {0, 8, 16}) {
        const int32 d = int32((a >> shift) & 0xFF) - int32((b >> shift) & 0xFF);
        if (uint32(d < 0 ? -d : d) > tolerance) return false;
    }
    return true;
}

TEST_F(CursorDraw, EveryCursorOfTheTableDrawsItsPictureAtItsHotSpot) {
    constexpr int32 PointerX = 150, PointerY = 110;
    const char* names[CursorCount] = {"Arrow", "Hand", "Hourglass", "Move", "Query", "Place"};
    for (int32 index = 0; index < CursorCount; ++index) {
        SCOPED_TRACE(names[index]);
        const UI::Cursor* cursor = m_global->GetCursor(index);
        ASSERT_NE(cursor, nullptr);
        const UI::Sprite sprite = cursor->GetSprite();
        ASSERT_TRUE(sprite.IsValid());
        EXPECT_EQ(cursor->GetSpriteName(), System::String(names[index]));
        const UI::SpriteSheet* sheet = sprite.GetSheet();
        const UI::SpriteSheet::SpriteInfo* info = sheet->GetSpriteInfo(sprite.GetIndex());
        ASSERT_NE(info, nullptr);
        // The picture the sheet draws from, read as a file.
        const auto* material = Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
        ASSERT_NE(material, nullptr);
        ASSERT_GE(material->GetTextureCount(), 1);
        int32 w = 0, h = 0;
        std::vector<uint32> picture;
        System::String error;
        ASSERT_TRUE(Graphics::TextureCache::Decode(System::String(m_data) + "/" + material->GetTexture(0).path, w, h,
                                                   picture, error))
            << error.c_str();
        // The sprite's offsets are used below as positions in the decoded picture, which holds
        // only while the file and the sheet have the same size.
        ASSERT_EQ(w, sheet->GetWidth());
        ASSERT_EQ(h, sheet->GetHeight());

        UI::UserInterface ui;
        ui.SetScreenSize(Width, Height);
        ui.SetCursor(cursor);
        ui.EnableCursor(true);
        ui.SetPointer(PointerX, PointerY, false);
        BeginFrame();
        ui.Draw(&Video::Device::Get().GetContext());
        const std::vector<uint32> frame = ReadFrame();
        // The picture's corner lies up and left of the pointer by the hot spot: a hot spot of (4,
        // 2) would put it at (146, 108).
        const int32 left = PointerX - cursor->GetHotSpotX(), top = PointerY - cursor->GetHotSpotY();

        int32 solid = 0, clear = 0, wrong = 0;
        // Walks the sprite and a margin of two pixels around it. The frame index is not clamped,
        // so the pointer position has to leave room for both.
        for (int32 y = -2; y < info->height + 2; ++y)
            for (int32 x = -2; x < info->width + 2; ++x) {
                const uint32 shown = frame[size_t(top + y) * Width + size_t(left + x)];
                const bool inside = x >= 0 && y >= 0 && x < info->width && y < info->height;
                // Outside the sprite the texel counts as fully clear, so the margin must show the
                // background and a neighbouring sprite of the sheet may not bleed in.
                const uint32 texel = inside ? picture[size_t(info->y + y) * size_t(w) + size_t(info->x + x)] : 0u;
                // Alpha of 128 and above must show the texel's own colour, and anything lower the
                // background. Blended edge pixels may match neither, and the one in fifty allowed
                // below covers them: a 32 by 32 sprite has 36 * 36 = 1296 pixels checked, so 25
                // may differ.
                if ((texel >> 24) >= 128) {
                    ++solid;
                    wrong += !CursorPixelNear(shown, texel, 24);
                } else {
                    ++clear;
                    wrong += !CursorPixelNear(shown, Background, 8);
                }
            }
        EXPECT_GT(solid, 40) << "the picture has a body";
        EXPECT_GT(clear, 40) << "and clear parts around it: not a square";
        EXPECT_LE(wrong, (solid + clear) / 50) << "pixels that differ from the picture";
        // Nothing of the pointer far from it.
        EXPECT_TRUE(CursorPixelNear(frame[size_t(20) * Width + 20], Background, 8));
    }
}

}  // namespace
