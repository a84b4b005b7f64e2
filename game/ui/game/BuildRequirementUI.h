#pragma once
// The CreateBar's panel: what is being placed, its status and its size, and the count its costs
// are multiplied by. A placing tool sets these every frame through the Player.
#include "system/String.h"
#include "system/Types.h"
#include "ui/DialogController.h"

class ComponentDescription;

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
    const System::String& GetSizeText() const { return m_sizeText; }
    int32 GetCountMultiplier() const { return m_multiplier; }

private:
    const ComponentDescription* m_placed = nullptr;
    uint32 m_iconColour = 0xFFFFFFFFu;
    System::String m_statusKey;
    System::String m_sizeText;
    int32 m_multiplier = 1;
};
