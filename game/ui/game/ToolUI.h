#pragma once
// The frame of an entity window or of a description window: it knows the template shown and
// whether the player may move the window (a pinned entity window, or one dragged by its title).
#include "ui/DialogController.h"

class ComponentDescription;

class ToolUI : public UI::DialogController {
    OBJECT_TYPE(ToolUI)

    void OnCreated() override;

    // The template the window shows: the user object, or the template of the entity shown.
    ComponentDescription* GetDescription() const { return m_description; }
    bool IsMovable() const { return m_movable; }
    void SetMovable(bool movable) {
        m_movable = movable;
        if (!movable) m_dragging = false;
    }

private:
    ComponentDescription* m_description = nullptr;
    bool m_movable = false;
    bool m_dragging = false;
};
