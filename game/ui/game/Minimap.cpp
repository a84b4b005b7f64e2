/*
 * Shows the game's overlay textures as two pictures, turns a press into a camera look-at point and
 * outlines the ground in view. MapUI wraps each texture in a material and a one-sprite sheet, and
 * compares buffer pointers on layout updates to know when to rebuild. FrustumOutlineElement works
 * at draw time: view rays are met with the ground, mapped to element units and then to pixels.
 * Both directions put the world origin at the picture's centre, with world y growing upwards and
 * element y downwards.
 */
#include "game/ui/game/Minimap.h"

#include <cmath>

#include "game/session/GameCamera.h"
#include "game/session/GameLoop.h"
#include "game/terrain/OverlayTextures.h"
#include "graphics/Camera.h"
#include "graphics/Material.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/DrawList.h"
#include "ui/SpriteSheet.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"
#include "video/ImageBuffer.h"
#include "volume/Frustum.h"

OBJECT_REGISTER(MapUI, "UI::DialogController");
OBJECT_REGISTER(FrustumOutlineElement, "UI::Element");
OBJECT_REGISTER(FrustumOutlineDescription, "UI::ElementDescription");

namespace {
constexpr int32 OverlayPressId = 1000;
// A ray whose downward slope is below this is treated as reaching the horizon.
constexpr float HorizonSlope = 1e-3f;

// Null while no game runs; MapUI then keeps the pictures it has.
OverlayTextures* Overlays() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetOverlayTextures() : nullptr;
}
}  // namespace

// --- MapUI -----------------------------------------------------------------------------------

MapUI::MapUI() = default;
// Defined here because the header only forward-declares the types held by Picture's unique_ptrs,
// and deleting them needs the full types.
MapUI::~MapUI() = default;

void MapUI::OnCreated() { Build(); }

void MapUI::OnUpdateLayout() {
    OverlayTextures* overlays = Overlays();
    if (!overlays) return;
    // Only the addresses are compared. A change in either buffer rebuilds both pictures.
    if (overlays->GetTerrainTexture() != m_map.buffer || overlays->GetFootprintTexture() != m_overlay.buffer) Build();
}

void MapUI::Build() {
    OverlayTextures* overlays = Overlays();
    if (!overlays || !GetWindow()) return;
    BuildPicture(m_map, overlays->GetTerrainTexture(), "imageMap", "Material/UI/UIMaterialNoBlend.rsc");
    BuildPicture(m_overlay, overlays->GetFootprintTexture(), "imageOverlay", "Material/UI/UIMaterial.rsc");
    // Null when there is no terrain buffer, which is what makes HasPictures() false.
    m_mapSheet = m_map.sheet.get();
    if (auto* overlay = GetWindow()->FindElement<UI::ImageElement>("imageOverlay")) {
        // Only the overlay's id is handled in OnElementEvent, so this element takes the presses
        // for the whole minimap.
        overlay->SetFlagsOnOff(UI::FlagReceivesPresses, 0);
        overlay->SetElementId(OverlayPressId);
    }
}

void MapUI::BuildPicture(Picture& picture, Video::ImageBuffer* buffer, const char* element, const char* materialPath) {
    auto* image = GetWindow()->FindElement<UI::ImageElement>(element);
    // The element lets go of the old sheet before it is freed.
    if (image) image->SetSprite(UI::Sprite());
    // The sheet goes before the material because it was built on a raw pointer to it. Picture
    // declares the material first for the same reason: members are destroyed in reverse order.
    picture.sheet.reset();
    picture.material.reset();
    // Recorded even when null, so that OnUpdateLayout sees no difference and does not rebuild on
    // every update while the texture is absent.
    picture.buffer = buffer;
    if (!buffer) return;
    auto* factory = Object::ExternalFactory::_singleton;
    picture.material = std::make_unique<Graphics::MaterialInstance>();
    picture.material->SetMaterial(
        factory ? Object::Cast<Graphics::Material>(factory->FindOrLoad(System::String(materialPath))) : nullptr);
    picture.material->AddTexture("diffuse", buffer);
    picture.material->BuildParameters();
    const int32 w = buffer->GetWidth(), h = buffer->GetHeight();
    picture.sheet = std::make_unique<UI::SpriteSheet>(picture.material.get(), w, h, System::String(), System::String());
    UI::SpriteSheet::SpriteInfo whole;
    whole.width = w;
    whole.height = h;
    picture.sheet->AddSpriteInfo(whole);
    picture.sheet->SetSpriteInfo(0, whole);
    if (image) image->SetSprite(UI::Sprite(picture.sheet.get(), 0));
}

Math::Vector3 MapUI::PressPoint(int32 px, int32 py, int32 w, int32 h, int32 s) {
    // An empty picture would divide by zero; the map's centre is returned instead.
    if (w <= 0 || h <= 0) return Math::Vector3();
    // For a 200 x 200 picture of a map of size 400, a press at (150, 50) gives x = (150 - 100) *
    // 400 / 200 = 100 and y = (100 - 50) * 400 / 200 = 100. The y term is reversed because element
    // rows count downwards.
    return Math::Vector3(float(px - w / 2) * float(s) / float(w), float(h / 2 - py) * float(s) / float(h), 0.0f);
}

void MapUI::OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32, void*) {
    if (type != UI::EventPress || id != OverlayPressId || !element) return;
    GameLoop* game = GameLoop::GetRunning();
    if (!game || !game->GetCamera()) return;
    const UI::Rect& r = element->GetRect();
    // The press position is made relative to the picture; presses outside the rect are dropped, as
    // PressPoint does not limit its result to the map.
    const int32 px = a - r.x, py = b - r.y;
    if (px < 0 || py < 0 || px >= r.width || py >= r.height) return;
    game->GetCamera()->SetLookAt(PressPoint(px, py, r.width, r.height, game->GetMapSize()));
}

// --- FrustumOutlineElement -------------------------------------------------------------------

void FrustumOutlineElement::ComputeSize(int32& width, int32& height) {
    width = outlineWidth > 0 ? outlineWidth : 0;
    height = outlineHeight > 0 ? outlineHeight : 0;
}

void FrustumOutlineElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    // The base layout runs first because the SetRect at the end must have the last word: it places
    // the padded size by the element's alignment.
    UI::Element::ComputeLayout(x, y, width, height);
    int32 w = 0, h = 0;
    GetPaddedSize(w, h);
    int32 left = 0, top = 0;
    GetAlignedPosition(x, y, width, height, *this, w, h, left, top);
    SetRect(UI::Rect{left, top, w, h});
}

void FrustumOutlineElement::GroundCorners(const Graphics::Camera& camera, int32 mapSize, Math::Vector3 out[4]) {
    Math::Vector3 corners[8];
    camera.GetFrustum().GetCorners(corners);
    const Math::Transform3& toWorld = camera.GetCameraToWorld();
    const Math::Vector3 eye = toWorld.GetTranslation();
    const float reach = float(mapSize) * std::sqrt(2.0f);
    for (int32 i = 0; i < 4; ++i) {
        // The far corners are in camera space with the eye at the origin, so a normalized corner
        // is already the ray's direction. It is only rotated; the eye's position is added later.
        Math::Vector3 d = toWorld.Rotate(corners[4 + i].Normalized());
        if (d.z < -HorizonSlope && eye.z >= 0.0f) {
            // Scales the ray so that its fall equals the eye's height: eye z = 10 and d.z = -0.8
            // give a factor of 12.5. With the eye below ground the factor would be negative and
            // the point behind the eye, hence the eye.z test.
            out[i] = eye + d * (-eye.z / d.z);
        } else {
            // The ray never comes down in front of the eye: a point far along its heading.
            float flat = std::sqrt(d.x * d.x + d.y * d.y);
            // A ray pointing straight up or down has no heading, so +y is used, and the division
            // below cannot be by zero.
            if (flat <= 0.0f) d = Math::Vector3(0, 1, 0), flat = 1.0f;
            out[i] = Math::Vector3(eye.x + d.x / flat * reach, eye.y + d.y / flat * reach, 0.0f);
        }
    }
}

void FrustumOutlineElement::ToElement(const Math::Vector3& ground, int32 w, int32 h, int32 s, int32& x, int32& y) {
    if (s <= 0) {
        x = y = 0;
        return;
    }
    // Clamped far outside the picture: the scissor cuts the line, and the ints stay sound.
    const float limit = 1e6f;
    // With w = h = 200 and s = 400, ground (100, 100) gives x = 50 + 100 = 150 and y = 199 - (50 +
    // 100) = 49.
    const float fx = std::clamp(ground.x * float(w) / float(s) + float(w) / 2.0f, -limit, limit);
    const float fy = std::clamp(float(h - 1) - (ground.y * float(h) / float(s) + float(h) / 2.0f), -limit, limit);
    x = static_cast<int32>(fx);
    y = static_cast<int32>(fy);
}

void FrustumOutlineElement::Draw(UI::DrawList& list, float alpha) {
    UI::Element::Draw(list, alpha);
    GameLoop* game = GameLoop::GetRunning();
    UI::UserInterface* ui = GetInterface();
    if (!game || !game->GetCamera() || !ui || IsHidden()) return;
    // Without a configured size the outline spans the laid-out rect, so the mapping fits whatever
    // size the layout gave.
    const int32 w = outlineWidth > 0 ? outlineWidth : GetRect().width;
    const int32 h = outlineHeight > 0 ? outlineHeight : GetRect().height;
    const int32 s = game->GetMapSize();
    Math::Vector3 ground[4];
    GroundCorners(game->GetCamera()->GetCamera(), s, ground);
    int32 px[4], py[4];
    const UI::Rect& r = GetRect();
    for (int32 i = 0; i < 4; ++i) {
        int32 x = 0, y = 0;
        ToElement(ground[i], w, h, s, x, y);
        px[i] = ui->ToPixels(r.x + x);
        py[i] = ui->ToPixels(r.y + y);
    }
    const uint32 colour = ModulateColor(GetColor(), alpha);
    const UI::Rect screen = GetScreenRect();
    // Corners may lie far outside the map, so the lines are cut to the outline's area. The
    // previous scissor must be restored afterwards or later drawing would be cut too.
    const UI::ClipRect previous = list.SetScissor(screen.x, screen.y, ui->ToPixels(w), ui->ToPixels(h));
    // Joins 0-1, 1-3, 3-2 and 2-0 into a closed outline; the fifth entry repeats the first so that
    // k + 1 is valid for the last side.
    const int32 order[5] = {0, 1, 3, 2, 0};
    for (int32 k = 0; k < 4; ++k)
        list.AddLine(px[order[k]], py[order[k]], px[order[k + 1]], py[order[k + 1]], colour, this,
                     lineSprite.GetSheet(), lineSprite.GetIndex());
    list.RestoreScissor(previous);
}

// --- FrustumOutlineDescription ---------------------------------------------------------------

void FrustumOutlineDescription::SerializeFields(IO::Serializer& s) {
    UI::ElementDescription::SerializeFields(s);
    lineSheet.Serialize(s, "lineSheet");
    s.Serialize(lineSprite, "lineSprite");
    s.Serialize(width, "width");
    s.Serialize(height, "height");
}

UI::Element* FrustumOutlineDescription::CreateElement() const {
    auto* element = new FrustumOutlineElement();
    element->lineSprite = UI::Sprite(lineSheet.Get(), lineSprite.c_str());
    element->outlineWidth = width;
    element->outlineHeight = height;
    return element;
}
