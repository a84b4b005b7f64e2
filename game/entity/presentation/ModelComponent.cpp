/*
 * Keeps one mesh instance in the graphics scene while its entity is in the world, and decides who
 * moves its animation clock. EnterScene and LeaveScene add and remove the drawable, with
 * sceneObject as the shared record of whether it is in. At its turn the model steps the clock
 * itself, leaves it to the character that carries it, or defers it to game time for an idle loop;
 * the last two leave the component resting. A new position, animation or mesh therefore wakes the
 * entity before the instance is changed.
 */
#include "game/entity/presentation/ModelComponent.h"

#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/AnimationGroup.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(ModelComponent, "Component");
OBJECT_REGISTER(ModelDescription, "Description");

void ModelVariant::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    animationGroup.Serialize(s, "animationGroup");
    int32 count = meshes.GetCount();
    if (s.BeginArray(count, "meshes")) {
        if (s.IsReading() && !s.IsDependencyPass()) meshes.SetCount(count);
        // The dependency pass leaves the array at its old size, so the smaller count keeps the
        // access inside it: with 3 in the stream and 0 held, no element is visited.
        Object::ExternalPtr<Graphics::GraphicsMesh>::SerializeArray(s, std::min(count, meshes.GetCount()),
                                                                     meshes.GetData());
        s.EndArray();
    }
    s.EndRecord();
}

Object::Type ModelDescription::GetComponentType() const { return ModelComponent::GetStaticType(); }

bool ModelDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    variants.Serialize(s, "variants");
    s.Serialize(defaultVariant, "defaultVariant");
    s.Serialize(defaultMeshIndex, "defaultMeshIndex");
    s.Serialize(randomVariant, "randomVariant");
    return !s.HasFailed();
}

const Graphics::GraphicsMesh* ModelDescription::GetMesh(int32 variant, int32 index) const {
    if (variant < 0 || variant >= variants.GetCount()) return nullptr;
    const auto& meshes = variants[variant].meshes;
    return index >= 0 && index < meshes.GetCount() ? meshes[index].Get() : nullptr;
}

ModelComponent::ModelComponent() {
    SetHooks(EntityLimits::Hook::AddToWorld | EntityLimits::Hook::RemoveFromWorld);
}

ModelComponent::~ModelComponent() {
    // Never leave a drawable behind in the scene.
    if (sceneObject != Graphics::Scene::InvalidId)
        if (Graphics::Scene* scene = meshInstance.GetScene()) scene->RemoveObject(sceneObject);
}

void ModelComponent::OnCreate() {
    const ModelDescription* d = Desc();
    if (!d) return;
    meshVariant = static_cast<int16>(d->defaultVariant);
    if (d->randomVariant) {
        EntityServices* services = Presentation::Services();
        System::Random* random = services ? services->GetRandom() : nullptr;
        // Without a random source the pick falls back to variant 0, not to defaultVariant.
        meshVariant = static_cast<int16>(random ? random->Rand(d->GetVariantCount()) : 0);
    }
    meshIndex = static_cast<int16>(d->defaultMeshIndex);
    // A negative index means no mesh is shown; EnterScene then refuses to add the model.
    if (meshIndex >= 0) meshInstance.SetMesh(d->GetMesh(meshVariant, meshIndex));
}

void ModelComponent::EnterScene() {
    // Calling this twice adds nothing twice. Out of the world it does nothing either, so a mesh
    // chosen there appears when OnAddToWorld runs.
    if (meshIndex < 0 || sceneObject != Graphics::Scene::InvalidId || !Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr;
    if (!scene) return;
    // Other components may write transform directly, so it is copied to the instance again before
    // the scene takes it.
    meshInstance.SetTransform(transform);
    meshInstance.Update(System::Time());
    sceneObject = scene->AddObject(&meshInstance);
}

void ModelComponent::LeaveScene() {
    // The guard reads the current meshIndex, so SetMesh must call this before it stores the new
    // one. With -1 already stored, the old drawable would stay in the scene.
    if (meshIndex < 0 || sceneObject == Graphics::Scene::InvalidId) return;
    if (Graphics::Scene* scene = meshInstance.GetScene()) scene->RemoveObject(sceneObject);
    sceneObject = Graphics::Scene::InvalidId;
    // Sent after sceneObject is cleared, so a listener that asks IsInScene gets false.
    if (ComponentEntity* owner = GetOwner()) owner->BroadcastEvent(EntityLimits::EventModelChanged);
}

void ModelComponent::OnAddToWorld() { EnterScene(); }

void ModelComponent::OnRemoveFromWorld() { LeaveScene(); }

void ModelComponent::Rebuild() {
    if (m_restoreInScene) EnterScene();
    // Cleared so that one load restores the model once; a later Rebuild does not add it again.
    m_restoreInScene = false;
}

void ModelComponent::Update(const System::Time& step) {
    // While a walk carries the model, the step's tail below does nothing (no walk defers, and it
    // plays), and nothing between this turn and the character's reads the clock: the character
    // steps it there.
    if (m_carried && !_ownSteps && meshInstance.WalksOn()) {
        m_handedOver = true;
        // At rest the model gets no turns of its own, so StepCarried has to move the clock until
        // something wakes it.
        if (ComponentEntity* owner = GetOwner()) owner->SetResting(this);
        return;
    }
    m_handedOver = false;
    meshInstance.Update(step);
    FinishStep();
}

void ModelComponent::StepCarriedInFull(const System::Time& step) {
    meshInstance.Update(step);
    // A change that did not wake the model: it takes the step's tail and its own steps back.
    if (!meshInstance.WalksOn()) {
        m_handedOver = false;
        // Waking has to come before FinishStep, which may put the model back to rest or drop its
        // update hook. The other way round, the wake would undo that rest.
        Wake();
        FinishStep();
    }
}

void ModelComponent::FinishStep() {
    if (!meshInstance.IsAnimating()) {
        // Nothing is left to step, so the update hook is dropped; PlayAnimation sets it again.
        SetFlags(0, EntityLimits::HookUpdate);
        return;
    }
    // An idle loop only moves its clock: it rests and works the clock out from game time when
    // drawn, saved or changed.
    ComponentEntity* owner = GetOwner();
    EntityManager* manager = owner ? owner->GetManager() : nullptr;
    // The instance gets the clock's address, not its value, so it can read the time later. A model
    // without a manager, or one whose Defer refuses, keeps taking its steps.
    if (manager && meshInstance.Defer(manager->GetClockAddress())) owner->SetResting(this);
}

void ModelComponent::OnWake() {
    // Woken, the model steps its own clock again (and hands it over at its turn if still carried).
    m_handedOver = false;
    ComponentEntity* owner = GetOwner();
    EntityManager* manager = owner ? owner->GetManager() : nullptr;
    // A manager is found only through an owner, so the owner needs no null test below.
    if (!manager || !meshInstance.IsDeferred()) return;
    // Woken before its step of a running pass, the clock stands where the last step left it;
    // the pass then steps it as usual.
    const System::Time now = manager->GetClock() - (owner->HasSteppedThisPass(this) ? System::Time::Zero() : manager->GetPassStep());
    // With the clock at 1000 and a pass step of 50, a model not yet stepped resumes at 950 and its
    // own turn adds the 50. One already stepped resumes at 1000.
    meshInstance.Resume(now);
}

void ModelComponent::Wake() {
    if (ComponentEntity* owner = GetOwner()) owner->Wake();
}

void ModelComponent::SetPositionYaw(const Math::Vector3& position, float newYaw) {
    Wake();
    // Rebuilt from yaw and position alone: any pitch in the old transform is lost.
    transform = Math::Transform::FromYawPitchOffset(newYaw, 0.0f, position);
    yaw = newYaw;
    meshInstance.SetTransform(transform);
}

void ModelComponent::PlayAnimation(int32 animation, float timeA, float timeB, float rate) {
    Wake();
    const ModelDescription* d = Desc();
    // SetVariantAndMesh stores the variant unchecked, so the range is tested here; a variant
    // outside it plays with a null group.
    const Graphics::AnimationGroup* group =
        d && meshVariant >= 0 && meshVariant < d->GetVariantCount() ? d->variants[meshVariant].animationGroup.Get()
                                                                     : nullptr;
    meshInstance.PlayAnimation(group, animation, System::Time::FromSeconds(timeA), System::Time::FromSeconds(timeB),
                               rate);
    SetFlags(EntityLimits::HookUpdate, 0);
}

void ModelComponent::SetMesh(int32 n, bool force) {
    ComponentEntity* owner = GetOwner();
    // An unchanged index only notifies listeners: the model is neither woken nor taken out of the
    // scene.
    if (n == meshIndex && !force) {
        if (owner) owner->BroadcastEvent(EntityLimits::EventModelChanged);
        return;
    }
    Wake();
    if (meshIndex >= 0) LeaveScene();
    meshIndex = static_cast<int16>(n);
    // A negative index leaves the model out of the scene, while the instance keeps the mesh it
    // last had.
    if (meshIndex >= 0) {
        const ModelDescription* d = Desc();
        meshInstance.SetMesh(d ? d->GetMesh(meshVariant, meshIndex) : nullptr);
        EnterScene();
    }
    // A model that was in the scene has already sent this event from LeaveScene, while it was out;
    // this one comes once the new mesh is in place.
    if (owner) owner->BroadcastEvent(EntityLimits::EventModelChanged);
}

void ModelComponent::SetVariantAndMesh(int32 variant, int32 n) {
    meshVariant = static_cast<int16>(variant);
    // Forced because the index may stay the same while the variant changes. Going from variant 0,
    // mesh 2 to variant 1, mesh 2 would otherwise return early and keep the old mesh.
    SetMesh(n, true);
}

void ModelComponent::SetMaterialSet(int32 set) {
    if (meshVariant < 0 || meshIndex < 0) return;
    const Graphics::GraphicsMesh* mesh = meshInstance.GetMesh();
    if (!mesh) return;
    const auto& list = mesh->GetMaterialList(set);
    // List entry i goes to material slot i; slots past the end of the list keep what they had.
    for (int32 i = 0; i < list.GetCount(); ++i) meshInstance.SetMaterialInstance(i, list[i].Get());
}

int32 ModelComponent::GetMeshVariantCount() const {
    const ModelDescription* d = Desc();
    return d ? d->GetVariantCount() : 0;
}

int32 ModelComponent::GetMeshCount(int32 variant) const {
    const ModelDescription* d = Desc();
    return d ? d->GetMeshCount(variant) : 0;
}

int32 ModelComponent::GetNodeIndex(const System::String& name) const {
    const Graphics::GraphicsMesh* mesh = meshInstance.GetMesh();
    if (!mesh || name.IsEmpty()) return -1;
    return mesh->GetNodeIndexFromName(name);
}

constexpr int32 ModelComponentVersion = 0;

void ModelComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, ModelComponentVersion);
    s.Serialize(meshVariant, "meshVariant");
    s.Serialize(meshIndex, "meshIndex");
    transform.Serialize(s, "transform");
    s.Serialize(yaw, "yaw");
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    if (reading && meshIndex >= 0) {
        const ModelDescription* d = Desc();
        // The mesh comes from the two indices just read, and is in place before the instance reads
        // its own data below.
        meshInstance.SetMesh(d ? d->GetMesh(meshVariant, meshIndex) : nullptr);
    }
    meshInstance.Serialize(stream);
    bool inScene = sceneObject != Graphics::Scene::InvalidId;
    s.Serialize(inScene, "inScene");
    // The scene is not saved: the model goes back into it once the entity is live again (Rebuild).
    if (reading) {
        m_restoreInScene = inScene;
        m_handedOver = false;
    }
}
