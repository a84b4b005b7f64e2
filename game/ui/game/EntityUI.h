#pragma once
// The part of an entity window that holds the entity and its pin box. A pinned window is movable
// and remembered by the Player; an unpinned one is placed over its entity by the default tool.
#include "ui/DialogController.h"

namespace UI { class CheckElement; }
class ComponentEntity;
class ToolUI;

class EntityUI : public UI::DialogController {
    OBJECT_TYPE(EntityUI)

    void OnCreated() override;
    void OnClosed() override;

    ComponentEntity* GetEntity() const { return m_entity; }
    bool IsPinned() const;
    // Ticks or unticks the pin box; ApplyPinState makes it count.
    void SetPinned(bool pinned);
    // The pin box's state becomes the frame's and the Player's record of the window.
    void ApplyPinState();
    void Pin() {
        SetPinned(true);
        ApplyPinState();
    }

private:
    ToolUI* GetFrame() const;

    ComponentEntity* m_entity = nullptr;
    UI::CheckElement* m_pin = nullptr;
    // Without a pin box (a window made before its content is complete) the state lives here.
    bool m_pinned = false;
};
