/*
 * Reads and writes an achievement's definition with one field list for both directions, and hands
 * out its goals by index. The goals are references to other resources, so no progress is kept
 * here.
 */
#include "achievement/Achievement.h"

#include "achievement/Goal.h"
#include "io/Serializer.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

namespace Achievement {

OBJECT_REGISTER(Achievement, "Object::External");

bool Achievement::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_stringTable.Serialize(s, "stringTable");
    m_spriteSheet.Serialize(s, "spriteSheet");
    s.Serialize(m_title, "title");
    s.Serialize(m_description, "description");
    s.Serialize(m_spriteName, "sprite");
    // Holds the size to write; on a read the list is sized from it first, because the loop fills
    // the elements in place.
    int32 count = static_cast<int32>(m_goals.size());
    if (s.BeginArray(count, "goals", 1)) {
        // The dependency pass walks the goals it has; it must not empty them.
        if (s.IsReading() && !s.IsDependencyPass()) m_goals.assign(count, Object::ExternalPtr<Goal>());
        for (auto& goal : m_goals) goal.Serialize(s, nullptr);
        s.EndArray();
    }
    return !s.HasFailed();
}

Goal* Achievement::GetGoal(int32 index) const {
    if (index < 0 || index >= GetGoalCount()) return nullptr;
    return m_goals[index];
}

}  // namespace Achievement
