#include "game/entity/Component.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/EntityLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER_ABSTRACT(Component, "Object::Internal");
OBJECT_REGISTER_ABSTRACT(ControllerComponent, "Component");
OBJECT_REGISTER_ABSTRACT(Description, "Object::External");

void Component::SetFlags(uint32 set, uint32 clear) {
    const uint32 old = m_flags;
    m_flags = (m_flags | set) & ~clear;
    if (((old ^ m_flags) & EntityLimits::HookMask) && m_owner) m_owner->RecomputeFlags();
}

void Component::Persist(IO::Stream& stream) {
    Object::Internal::Persist(stream);
    IO::Serializer s(stream, 0);
    Object::Internal* owner = m_owner;
    Object::InternalBasePtr::Serialize(s, owner);
    if (s.IsReading()) m_owner = Object::Cast<ComponentEntity>(static_cast<Object::Base*>(owner));
    s.Serialize(m_flags);
    m_description.Serialize(s);
}

void ControllerComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
}
