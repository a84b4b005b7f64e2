#pragma once
// An achievement (and the base of a scenario): texts, an icon, and the goals to reach.
//
//   Achievement firstHarvest {
//       stringTable = ref "Dialog/StringTable.rsc:achievements"
//       spriteSheet = ref "Dialog/SpriteSheet.rsc"
//       title = "FirstHarvestTitle"
//       description = "FirstHarvestText"
//       sprite = "AchievementHarvest"
//       goals = [ ref "Game/Achievement/Goals.rsc:harvest" ]
//   }
#include <vector>

#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI {
class SpriteSheet;
class StringTable;
}

namespace Achievement {

class Goal;

class Achievement : public Object::External {
    OBJECT_RESOURCE_TYPE(Achievement)

    Achievement() = default;
    ~Achievement() override = default;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    UI::StringTable* GetStringTable() const { return m_stringTable; }
    UI::SpriteSheet* GetSpriteSheet() const { return m_spriteSheet; }
    // Keys into the string table, and the icon's name in the sprite sheet.
    const System::String& GetTitle() const { return m_title; }
    const System::String& GetDescription() const { return m_description; }
    const System::String& GetSpriteName() const { return m_spriteName; }

    int32 GetGoalCount() const { return static_cast<int32>(m_goals.size()); }
    // Null for an index out of range or a goal that failed to load.
    Goal* GetGoal(int32 index) const;

protected:
    Object::ExternalPtr<UI::StringTable> m_stringTable;
    Object::ExternalPtr<UI::SpriteSheet> m_spriteSheet;
    System::String m_title;
    System::String m_description;
    System::String m_spriteName;
    std::vector<Object::ExternalPtr<Goal>> m_goals;
};

}  // namespace Achievement
