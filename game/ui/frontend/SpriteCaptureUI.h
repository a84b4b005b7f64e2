#pragma once
// A developer's tool (debug builds only) for making help images: hold the road-method key and drag
// a box over the screen, name the resource and press the button; what the interface shows in the
// box is written as a text resource into the source tree's data folder.
#include <memory>

#include "object/ExternalPtr.h"
#include "system/String.h"
#include "ui/DialogController.h"
#include "ui/Element.h"
#include "ui/ElementDescription.h"
#include "ui/Sprite.h"

namespace UI { class EditElement; class SpriteCapture; class SpriteSheet; }

class CaptureBoxElement;

class SpriteCaptureUI : public UI::DialogController {
    OBJECT_TYPE(SpriteCaptureUI)

    static constexpr int32 IdCapture = 1000;

    SpriteCaptureUI();
    ~SpriteCaptureUI() override;

    void OnCreated() override;
    void OnUpdate(float seconds) override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void Persist(IO::Stream&) override {}

    // Why a typed resource path may not be written (absolute, or climbing out with ".."); empty
    // when it may.
    static System::String CheckPath(const System::String& path);
    // Where the resource of a typed path goes: the source tree's data folder.
    static System::String TargetFile(const System::String& path);

    void GetBox(int32& x1, int32& y1, int32& x2, int32& y2) const { x1 = m_x1, y1 = m_y1, x2 = m_x2, y2 = m_y2; }
    bool IsDragging() const { return m_dragging; }
    bool IsCapturing() const { return m_capture != nullptr; }
    // The last refusal or failed write; empty after a capture written.
    const System::String& GetError() const { return m_error; }

private:
    void BeginCapture();
    void EndCapture();
    void Fail(const System::String& error);

    UI::EditElement* m_edit = nullptr;
    UI::Element* m_button = nullptr;
    CaptureBoxElement* m_box = nullptr;
    int32 m_x1 = 0, m_y1 = 0, m_x2 = 100, m_y2 = 100;
    bool m_dragging = false;
    std::unique_ptr<UI::SpriteCapture> m_capture;
    int32 m_frames = 0;
    System::String m_error;
};

// The outline of the box being dragged, in interface units from the screen's corner.
class CaptureBoxElement : public UI::Element {
    OBJECT_TYPE(CaptureBoxElement)

    void ComputeSize(int32& width, int32& height) override;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Draw(UI::DrawList& list, float alpha) override;

    void SetCorners(int32 x1, int32 y1, int32 x2, int32 y2) { m_x1 = x1, m_y1 = y1, m_x2 = x2, m_y2 = y2; }

    UI::Sprite lineSprite;

private:
    int32 m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

class CaptureBoxDescription : public UI::ElementDescription {
    OBJECT_RESOURCE_TYPE(CaptureBoxDescription)

    void SerializeFields(IO::Serializer& s) override;
    UI::Element* CreateElement() const override;

    Object::ExternalPtr<UI::SpriteSheet> lineSheet;
    System::String lineSprite;
};
