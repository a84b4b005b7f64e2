#include "game/entity/Component.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(Component, "Object::Internal");
OBJECT_REGISTER_ABSTRACT(Description, "Object::External");

void Component::SetFlags(uint32 set, uint32 clear) {
    const uint32 old = m_flags;
    m_flags = (m_flags | set) & ~clear;
    if (((old ^ m_flags) & EntityLimits::HookMask) && m_owner) m_owner->RecomputeFlags();
}

void Component::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, ComponentVersion);
    // Which of the entity's calls reach a component is the class's to say (its constructor set
    // them): a save gives only the steps the component switches on and off as it runs, and the
    // class's own bits above the hooks. Never the entity's own marks.
    const uint32 made = m_flags;
    if (s.IsReading()) {
        s.Serialize(m_flags, "flags");
    } else {
        uint32 saved = GetSavedFlags();
        s.Serialize(saved, "flags");
    }
    if (s.IsReading()) {
        constexpr uint32 running = EntityLimits::HookUpdate | EntityLimits::HookSlowUpdate | EntityLimits::HookFrame;
        constexpr uint32 classBits = ~uint32(0xFFFF);
        m_flags = (m_flags & (running | classBits)) | (made & 0xFFFF & ~running & ~EntityLimits::EntityMarks);
    }
    m_description.Serialize(s, "description");
}
