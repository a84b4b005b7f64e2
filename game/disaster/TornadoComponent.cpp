#include "game/disaster/TornadoComponent.h"

#include "game/disaster/DisasterLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(TornadoComponent, "Component");
OBJECT_REGISTER(TornadoDescription, "Description");

int32 TornadoDescription::GetFileVersion() const { return DisasterLimits::TornadoDescriptionFileVersion; }
Object::Type TornadoDescription::GetComponentType() const { return TornadoComponent::GetStaticType(); }
bool TornadoDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

TornadoComponent::TornadoComponent() = default;
void TornadoComponent::Persist(IO::Stream& stream) { Component::Persist(stream); }
void TornadoComponent::OnCreate() {}
void TornadoComponent::Update(const System::Time&) {}
void TornadoComponent::LayPath(int32, int32, int32, int32) {}
void TornadoComponent::StrikeEntity(ComponentEntity&) {}
