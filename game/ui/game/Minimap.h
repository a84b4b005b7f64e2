#pragma once
// The minimap: the ground's overview picture with the footprint picture over it, the outline of
// the ground the camera sees, and a press that moves the camera there.
//
// The pictures are the OverlayTextures' buffers, which the game creates on its first drawn frame
// and replaces when a game is loaded; the minimap builds its sprites over the buffers it finds
// and builds them again whenever the buffers change, so it never draws a freed texture.
#include <memory>

#include "math/Vector3.h"
#include "object/ExternalPtr.h"
#include "ui/DialogController.h"
#include "ui/Element.h"
#include "ui/ElementDescription.h"
#include "ui/Sprite.h"

namespace Graphics { class Camera; class MaterialInstance; }
namespace Math { class Transform3; }
namespace UI { class SpriteSheet; }
namespace Video { class ImageBuffer; }

class MapUI : public UI::DialogController {
    OBJECT_TYPE(MapUI)

    MapUI();
    ~MapUI() override;

    void OnCreated() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The look-at point for a press at (px, py) inside a w x h picture of a map of size s.
    static Math::Vector3 PressPoint(int32 px, int32 py, int32 w, int32 h, int32 s);
    bool HasPictures() const { return m_mapSheet != nullptr; }

private:
    struct Picture {
        std::unique_ptr<Graphics::MaterialInstance> material;
        std::unique_ptr<UI::SpriteSheet> sheet;
        Video::ImageBuffer* buffer = nullptr;
    };
    void Build();
    void BuildPicture(Picture& picture, Video::ImageBuffer* buffer, const char* element, const char* materialPath);

    Picture m_map;
    Picture m_overlay;
    UI::SpriteSheet* m_mapSheet = nullptr;
};

class FrustumOutlineElement : public UI::Element {
    OBJECT_TYPE(FrustumOutlineElement)

    void ComputeSize(int32& width, int32& height) override;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Draw(UI::DrawList& list, float alpha) override;

    // Where the four far corners of the view meet the ground (z = 0), in the order of the
    // frustum's far corners. A ray that does not come down in front of the eye (at or above the
    // horizon) is taken a map diagonal away along its heading instead.
    static void GroundCorners(const Graphics::Camera& camera, int32 mapSize, Math::Vector3 out[4]);
    // A ground point in element units of a W x H outline over a map of size s.
    static void ToElement(const Math::Vector3& ground, int32 w, int32 h, int32 s, int32& x, int32& y);

    UI::Sprite lineSprite;
    int32 outlineWidth = -1;
    int32 outlineHeight = -1;
};

class FrustumOutlineDescription : public UI::ElementDescription {
    OBJECT_RESOURCE_TYPE(FrustumOutlineDescription)

    void SerializeFields(IO::Serializer& s) override;
    UI::Element* CreateElement() const override;

    Object::ExternalPtr<UI::SpriteSheet> lineSheet;
    System::String lineSprite;
    int32 width = -1;
    int32 height = -1;
};
