#include "game/disaster/DiseaseComponent.h"

#include "game/disaster/DisasterLimits.h"
#include "io/Serializer.h"

OBJECT_REGISTER(DiseaseComponent, "Component");
OBJECT_REGISTER(DiseaseDescription, "Description");

int32 DiseaseDescription::GetFileVersion() const { return DisasterLimits::DiseaseDescriptionFileVersion; }
Object::Type DiseaseDescription::GetComponentType() const { return DiseaseComponent::GetStaticType(); }
bool DiseaseDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    return !s.HasFailed();
}

DiseaseComponent::DiseaseComponent() = default;
void DiseaseComponent::Persist(IO::Stream& stream) { Component::Persist(stream); }
void DiseaseComponent::OnCreate() {}
void DiseaseComponent::OnAddToWorld() {}
void DiseaseComponent::OnRemoveFromWorld() {}
void DiseaseComponent::SlowUpdate(const System::Time&) {}
void DiseaseComponent::StartOutbreak() {}
void DiseaseComponent::EndOutbreak() {}
const ComponentDescription* DiseaseComponent::GetHostedKind(const ComponentEntity&) { return nullptr; }
bool DiseaseComponent::IsEmpty() const { return true; }
