#pragma once
// One kind of worker: its texts and icon, its place in the lists, and what its workers carry.
//
//   Profession farmer {
//       stringTable = ref "Dialog/StringTable.rsc:professions"
//       spriteSheet = ref "Dialog/SpriteSheet.rsc"
//       nameKey = "Farmer"
//       tooltipKey = "FarmerTip"
//       thirdKey = ""
//       sortOrder = 4
//       roaming = false
//       diseaseProofAtWork = false
//       firstFactor = 1.0
//       secondFactor = 1.0
//       carryCapacity = 100
//       listed = true
//       accidentKey = "WoodcutterAccident"
//       accidentRate = { rate = 40.0  scale = 1.0 }
//   }
//
// The accident fields came with file version 4; older files read as a trade without accidents.
#include "object/External.h"
#include "game/data/ChanceRate.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI {
class StringTable;
class SpriteSheet;
}  // namespace UI

class Profession : public Object::External {
    OBJECT_RESOURCE_TYPE(Profession)

    static constexpr int32 FileVersion = 4;
    static constexpr int32 FirstVersionWithAccident = 4;

    Profession() = default;
    ~Profession() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    UI::StringTable* GetStringTable() const { return m_stringTable; }
    UI::SpriteSheet* GetSpriteSheet() const { return m_spriteSheet; }
    // The name key is also the icon's sprite name.
    const System::String& GetNameKey() const { return m_nameKey; }
    const System::String& GetTooltipKey() const { return m_tooltipKey; }
    const System::String& GetThirdKey() const { return m_thirdKey; }
    int32 GetSortOrder() const { return m_sortOrder; }
    bool IsRoaming() const { return m_roaming; }
    bool IsDiseaseProofAtWork() const { return m_diseaseProofAtWork; }
    bool IsListed() const { return m_listed; }
    int32 GetCarryCapacity() const { return m_carryCapacity; }
    float GetFirstFactor() const { return m_firstFactor; }
    float GetSecondFactor() const { return m_secondFactor; }
    // The text of a death at work, by its key in the string table.
    const System::String& GetAccidentKey() const { return m_accidentKey; }
    // How often a worker of the trade has an accident; off (scale 0) unless the file gives one.
    const ChanceRate& GetAccidentRate() const { return m_accidentRate; }

private:
    Object::ExternalPtr<UI::StringTable> m_stringTable;
    Object::ExternalPtr<UI::SpriteSheet> m_spriteSheet;
    System::String m_nameKey;
    System::String m_tooltipKey;
    System::String m_thirdKey;
    int32 m_sortOrder = 0;
    bool m_roaming = false;
    bool m_diseaseProofAtWork = false;
    bool m_listed = true;
    int32 m_carryCapacity = 100;
    float m_firstFactor = 1.0f;
    float m_secondFactor = 1.0f;
    System::String m_accidentKey;
    ChanceRate m_accidentRate{1.0f, 0.0f};
};
