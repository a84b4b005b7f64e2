#pragma once
// The CreateBar's panel: what is being placed, its status and its size, and the count its costs
// are multiplied by. A placing tool sets these every frame through the Player.
#include <vector>

#include "system/String.h"
#include "system/Types.h"
#include "ui/DialogController.h"

class ComponentDescription;
namespace UI { class LabelElement; }

class BuildRequirementUI : public UI::DialogController {
    OBJECT_TYPE(BuildRequirementUI)

    void OnCreated() override;

    void SetIcon(uint32 colour);
    // A key of the placed template's toolbar string table; empty hides the status.
    void SetStatus(const System::String& key);
    void SetSize(const System::String& text);
    void SetCountMultiplier(int32 count);

    const ComponentDescription* GetPlaced() const { return m_placed; }
    uint32 GetIconColour() const { return m_iconColour; }
    const System::String& GetStatusKey() const { return m_statusKey; }
    // What refuses the place, under the status line; empty hides the line.
    void SetWhy(const System::String& text);
    // The same on a CreateBar window (nothing without one).
    static void ShowWhy(UI::DialogInstance* bar, const System::String& text);
    const System::String& GetSizeText() const { return m_sizeText; }
    int32 GetCountMultiplier() const { return m_multiplier; }
    int32 GetCostLabelCount() const { return static_cast<int32>(m_costLabels.size()); }
    int32 GetUnitCostCount() const { return static_cast<int32>(m_unitCosts.size()); }

private:
    const ComponentDescription* m_placed = nullptr;
    uint32 m_iconColour = 0xFFFFFFFFu;
    System::String m_statusKey;
    System::String m_sizeText;
    int32 m_multiplier = 1;
    // The labels and the costs are walked together only as far as both go: content may give
    // fewer materials than labels, and a resource may give fewer labels than materials.
    std::vector<UI::LabelElement*> m_costLabels;
    std::vector<int32> m_unitCosts;
};
