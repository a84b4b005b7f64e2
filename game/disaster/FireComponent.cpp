#include "game/disaster/FireComponent.h"

#include "game/disaster/DisasterLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(FireComponent, "Component");
OBJECT_REGISTER(FireDescription, "Description");

int32 FireDescription::GetFileVersion() const { return DisasterLimits::FireDescriptionFileVersion; }
Object::Type FireDescription::GetComponentType() const { return FireComponent::GetStaticType(); }
bool FireDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

FireComponent::FireComponent() = default;
void FireComponent::Persist(IO::Stream& stream) { Component::Persist(stream); }
void FireComponent::OnRemoveFromWorld() {}
void FireComponent::Rebuild() {}
void FireComponent::SlowUpdate(const System::Time&) {}
void FireComponent::OnWorkEvent(int32, ComponentEntity*, int32, int32) {}
void FireComponent::Ignite() {}
