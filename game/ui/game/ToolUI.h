#pragma once
// The frame of an entity window and of a description window: title, close button, and dragging
// by the title border. An unpinned entity window is not movable: a press on its border only arms
// a drag, which starts once the pointer has moved far enough, so a click is not a drag.
#include "ui/DialogController.h"
#include "ui/String.h"

class ComponentDescription;
namespace UI { class StringTable; class TextElement; }

class ToolUI : public UI::DialogController {
    OBJECT_TYPE(ToolUI)

    static constexpr int32 IdBorder = 0;
    static constexpr int32 IdClose = 1;
    // Interface units the pointer moves before an armed press becomes a drag.
    static constexpr int32 DragThreshold = 5;

    void OnCreated() override;
    void OnUpdate(float seconds) override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The window's title: the toolbar entry's title, else the frame table's "Title<file name>"
    // entry, else the template's file name.
    static UI::String TitleOf(const ComponentDescription& description, const UI::StringTable* frameTexts);

    void StartDrag(int32 x, int32 y);
    void Arm(int32 x, int32 y);
    void Stop() { dragging = armed = 0; }

    // The template the window shows: the user object, or the template of the entity shown.
    ComponentDescription* GetDescription() const { return description; }
    bool IsMovable() const { return movable != 0; }
    void SetMovable(bool on) {
        movable = on ? 1 : 0;
        if (!on) dragging = 0;
    }

    ComponentDescription* description = nullptr;
    UI::TextElement* title = nullptr;
    uint8 movable = 0;
    uint8 dragging = 0;
    int32 dragOffsetX = 0;
    int32 dragOffsetY = 0;
    uint8 pressToDrag = 0;
    uint8 armed = 0;
    int32 pressX = 0;
    int32 pressY = 0;
};
