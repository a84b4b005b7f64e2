#include "game/economy/WildAnimalComponent.h"

#include "game/economy/HerdComponent.h"
#include "io/Serializer.h"

OBJECT_REGISTER(WildAnimalComponent, "Component");
OBJECT_REGISTER(WildAnimalDescription, "Description");

WildAnimalComponent::WildAnimalComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookRemoveFromWorld, 0);
}

void WildAnimalComponent::OnRemoveFromWorld() {
    if (HerdComponent* herd = m_herd) {
        m_herd = nullptr;
        herd->RemoveMember(this);
    }
}

System::String WildAnimalComponent::LinkParts() {
    // The herd an animal names is the one it leaves when it goes: one that does not list it
    // would leave this animal in another herd's list, to be walked once freed.
    if (m_herd && !m_herd->Lists(this)) return System::String("herd: names a herd that does not list it");
    return {};
}

void WildAnimalComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::WildAnimalVersion);
    Object::Internal* herd = m_herd;
    Object::InternalBasePtr::Serialize(s, herd, Object::Internal::GetStaticType(), "herd");
    if (s.IsReading()) m_herd = Object::Cast<HerdComponent>(static_cast<Object::Base*>(herd));
}

Object::Type WildAnimalDescription::GetComponentType() const { return WildAnimalComponent::GetStaticType(); }

bool WildAnimalDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, WildlifeLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}
