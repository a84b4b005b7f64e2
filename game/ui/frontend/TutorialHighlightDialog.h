#pragma once
// A small window over everything else that shows the player where to look: a bright frame
// around an interface element, or an arrow bobbing above a building. It lives from the setup that
// makes it until that setup is removed or the game ends; it owns nothing it points at, and it
// holds the element's window and the building by handle, so a closed window or a building torn
// down is never reached.
#include "game/entity/EntityHandle.h"
#include "system/Time.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"

class ComponentEntity;
namespace UI {
class GroupElement;
class ImageElement;
}  // namespace UI

namespace HighlightLimits {
// The glow frame's outer edge stands this many interface units off the element on every side. It
// is a thin line with nothing filled inside, so the element and its neighbours read through it.
constexpr int32 GlowMargin = 13;
// The frame's line; a side with a neighbour closer than the margin draws it in the gap between
// them instead, at least this far off the element.
constexpr int32 GlowLine = 2;
constexpr float BobAmplitude = 8.0f;
}  // namespace HighlightLimits

class TutorialHighlightDialog : public UI::DialogInstance {
    OBJECT_TYPE(TutorialHighlightDialog)

    TutorialHighlightDialog() = default;
    TutorialHighlightDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* parent,
                            UI::Element* targetElement, int32 arrowAngle, ComponentEntity* targetEntity);

    void OnOpened() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;

    // Where the arrow goes for an element rectangle in interface units (left, top, right,
    // bottom), the arrow's width and the bob offset: the arrow's padding left and top.
    static void ArrowPosition(int32 angle, int32 left, int32 top, int32 right, int32 bottom, int32 arrowWidth,
                              float bob, int32& x, int32& y);
    float GetBob() const;
    // What the pointer shows, in interface units: the frame, the arrow and the building under it.
    // False when nothing of it shows.
    bool GetShownRect(UI::Rect& units);
    // The window of the element it frames (null over a building).
    UI::DialogInstance* GetTargetWindow() const { return m_targetWindow.Get(); }
    // The building the arrow stands over (null over an element, or once it is gone).
    ComponentEntity* GetTargetEntity() const { return m_targetEntity.Get(); }
    UI::Element* GetTargetElement() const { return m_targetElement; }
    // A frame whose element's window has closed points at nothing any more.
    bool HasLostItsWindow() const { return m_targetElement && !m_targetWindow.Get(); }
    // What made it (a lesson's setup), so that two pointers of one lesson are told apart.
    const void* owner = nullptr;

    UI::GroupElement* glowGroup = nullptr;
    UI::ImageElement* glow = nullptr;
    UI::ImageElement* arrow = nullptr;
    // The group that carries the arrow; its padding places it (null: the arrow's own padding).
    UI::GroupElement* arrowGroup = nullptr;

private:
    // Shrinks the frame's margins (left, right, top, bottom) to the gaps to what lies beside r.
    void NarrowToNeighbours(const UI::Rect& r, int32 margin[4]) const;
    void PlaceArrow(int32 x, int32 y);
    void PlaceOnElement();
    void KeepInFrontOfTarget();
    void PlaceOnEntity();

    System::Time m_elapsed;
    int32 m_arrowAngle = 0;
    UI::Element* m_targetElement = nullptr;
    UI::DialogHandle m_targetWindow;
    // Set for an arrow over a building; once the building is gone the arrow hides.
    EntityHandle m_targetEntity;
};
