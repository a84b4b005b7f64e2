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
    s.Serialize(m_flags, "flags");
    // The entity's own marks never come from a component, whatever the save says.
    if (s.IsReading()) m_flags &= ~EntityLimits::EntityMarks;
    m_description.Serialize(s, "description");
}
