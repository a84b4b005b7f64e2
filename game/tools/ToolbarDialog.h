#pragma once
// One level of the toolbar: the root bar at the bottom of the screen, or the pop-up bar of a
// sub-bar button. It makes one button per shown Toolbar entry of its level, in order (ties by
// resource path, so every run lays the bar out alike), gives them icons, tooltips and hot keys,
// keeps the tool, pause and speed buttons in step with the Player and turns clicks into Player
// operations. A pop-up is held by handle: the interface may close it under the bar.
#include <vector>

#include "system/Types.h"
#include "ui/DialogHandle.h"
#include "ui/DialogInstance.h"

namespace UI { class RadioElement; class TableElement; class Element; class UserInterface; }
class ComponentDescription;
class Toolbar;

class ToolbarDialog : public UI::DialogInstance {
    OBJECT_TYPE(ToolbarDialog)

    static constexpr const char* DialogPath = "Dialog/Toolbar.rsc";
    static constexpr int32 ToolBarId = 1000;
    // The speed label's text while the game is paused, in the label's string table.
    static constexpr const char* PausedKey = "SpeedPaused";

    ToolbarDialog() = default;
    ToolbarDialog(UI::UserInterface* ui, const UI::Dialog* dialog, UI::DialogInstance* parent, const Toolbar* level);

    void OnClosed() override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    int32 GetButtonCount() const { return static_cast<int32>(m_buttons.size()); }
    UI::Element* GetButton(int32 index) const { return m_buttons[static_cast<size_t>(index)]; }
    const Toolbar* GetEntry(int32 index) const { return m_entries[static_cast<size_t>(index)]; }
    ToolbarDialog* GetPopup() const { return m_popup.Get<ToolbarDialog>(); }
    // The sub-bar entry this bar shows; null for the root bar.
    const Toolbar* GetLevel() const { return m_level; }
    // Closes the open pop-up bar and clears the selection; false when none was open.
    bool CloseOpenPopup();
    // A tool button of this bar picks that template.
    bool Offers(const ComponentDescription* description) const;
    // The root bar among the interface's open windows; null when there is none.
    static ToolbarDialog* FindRootBar(const UI::UserInterface* ui);

    // The entries of a level in button order: shown, with that parent, by order, ties by path.
    static std::vector<const Toolbar*> CollectEntries(const Toolbar* level);
    // The hot-key inputs the entries get, in order; -1 for none. depth: the level's depth.
    static std::vector<int32> AssignHotKeys(const std::vector<const Toolbar*>& entries, int32 depth);

private:
    void Build();
    void ClosePopup();
    void ChangeSpeed(int32 delta);
    void OpenPopup(int32 index);
    // Puts the open pop-up centred above its button, just above this bar.
    void PlacePopup();

    UI::RadioElement* m_toolBar = nullptr;
    std::vector<UI::Element*> m_buttons;
    std::vector<const Toolbar*> m_entries;
    const Toolbar* m_level = nullptr;
    UI::DialogHandle m_popup;
    int32 m_popupIndex = -1;
    const ComponentDescription* m_popupTool = nullptr;   // the pop-up's tool the Player took
    int32 m_speedIndex = 0;
};
