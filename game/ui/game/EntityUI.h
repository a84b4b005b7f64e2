#pragma once
// The entity window: the entity, the pin box, the centre button and the page element whose page
// follows the entity's state (the site on page 2, removal and damage on page 3, the alternative
// view of page 4 kept once chosen). Works together with the frame, ToolUI, on the same window.
#include "ui/DialogController.h"

class ComponentEntity;
class ToolUI;
namespace UI { class CheckElement; class DialogInstance; class PageElement; class UserInterface; }

class EntityUI : public UI::DialogController {
    OBJECT_TYPE(EntityUI)

    static constexpr int32 IdPin = 100;
    static constexpr int32 IdCenter = 101;
    static constexpr uint32 TitleSelected = 0xFFFFCD4Du;
    static constexpr uint32 TitlePlain = 0xFFFFFFFFu;

    void OnCreated() override;
    void OnClosed() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Opens the window the entity's template describes, with the entity as its user object and
    // its settings bytes; null for a template without a window.
    static UI::DialogInstance* OpenWindow(UI::UserInterface& ui, ComponentEntity& entity);

    void ApplyPinState();
    void Pin();
    bool IsPinned() const;
    // Ticks or unticks the pin box; ApplyPinState makes it count.
    void SetPinned(bool pinned);
    int32 GetActivePage() const;
    // The page the window shows for the entity as it stands (the rule the layout pass applies).
    int32 ChoosePage() const;
    void CenterCamera();

    ComponentEntity* GetEntity() const { return entity; }

    ComponentEntity* entity = nullptr;
    UI::CheckElement* pin = nullptr;
    UI::PageElement* pages = nullptr;

private:
    ToolUI* Frame() const;
    // Without a pin box the state lives here.
    bool m_pinned = false;
};
