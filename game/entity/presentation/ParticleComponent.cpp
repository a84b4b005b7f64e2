/*
 * Runs the particle systems of an entity, each in the scene only while its emitter is on or fading
 * out. Starting an emitter sets its opacity to 0 and attaches it; stopping it only turns the fade
 * rate negative, and Update later detaches it when the opacity runs out. The emitters and running
 * arrays share their index with the description's entries. Of the emitter state only running is
 * saved, and Rebuild starts the emitters again from it.
 */
#include "game/entity/presentation/ParticleComponent.h"

#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "graphics/GraphicsMesh.h"
#include "graphics/Particle.h"
#include "graphics/Scene.h"
#include "io/Serializer.h"
#include "pointlist/PointList.h"

OBJECT_REGISTER(ParticleComponent, "Component");
OBJECT_REGISTER(ParticleDescription, "Description");

namespace {
constexpr float kInstantRate = EntityLimits::ParticleInstantFadeRate;
}

void ParticleEmitterEntry::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    particle.Serialize(s, "particle");
    node.Serialize(s, "node");
    s.Serialize(follow, "follow");
    s.Serialize(startOnAdd, "startOnAdd");
    s.Serialize(eventDriven, "eventDriven");
    s.Serialize(ignoreModel, "ignoreModel");
    // The fade time goes before the warm-up in the stream, though the struct declares them the
    // other way round.
    fadeTime.Serialize(s, "fadeTime");
    warmUp.Serialize(s, "warmUp");
    s.EndRecord();
}

Object::Type ParticleDescription::GetComponentType() const { return ParticleComponent::GetStaticType(); }

bool ParticleDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    emitters.Serialize(s, "emitters");
    pointList.Serialize(s, "pointList");
    return !s.HasFailed();
}

ParticleComponent::ParticleComponent() {
    // Steps are not requested here: Attach sets the update hook, and Detach clears it with the
    // last emitter in the scene.
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld);
}

ParticleComponent::~ParticleComponent() { DestroySystems(); }

const ParticleEmitterEntry* ParticleComponent::Entry(int32 index) const {
    const ParticleDescription* d = Desc();
    return d && index >= 0 && index < d->emitters.GetCount() ? &d->emitters[index] : nullptr;
}

float ParticleComponent::FadeRate(int32 index) const {
    const ParticleEmitterEntry* e = Entry(index);
    const float seconds = e ? e->fadeTime.AsSeconds() : 1.0f;
    // Opacity change per second: a fade of 2 seconds gives 0.5. A missing entry counts as 1
    // second, and a time of zero or less takes the instant rate instead of dividing by it.
    return seconds > 0 ? 1.0f / seconds : kInstantRate;
}

void ParticleComponent::DestroySystems() {
    for (Emitter& e : emitters) {
        if (e.system) {
            // The scene was handed this raw pointer, so the object must leave it before the
            // delete.
            if (Graphics::Scene* scene = e.system->GetScene()) scene->RemoveObject(static_cast<uint32>(e.sceneId));
            delete e.system;
        }
        e.system = nullptr;
        e.sceneId = -1;
    }
}

void ParticleComponent::InitialiseEmitters() {
    DestroySystems();
    const ParticleDescription* d = Desc();
    const int32 count = d ? d->emitters.GetCount() : 0;
    emitters.SetCount(count);
    // Only the size is set here. Both callers clear the flags afterwards, and Rebuild copies the
    // loaded ones first.
    running.SetCount(count);
    for (int32 k = 0; k < count; ++k) {
        emitters[k] = Emitter();
        // An entry without a particle resource stays inert.
        if (const Graphics::Particle* particle = d->emitters[k].particle.Get()) emitters[k].system = particle->CreateInstance();
        Place(k);
    }
}

void ParticleComponent::Place(int32 k) {
    Emitter& emitter = emitters[k];
    const ParticleEmitterEntry* entry = Entry(k);
    if (!emitter.system || !entry) return;
    ComponentEntity* owner = GetOwner();
    const ModelComponent* model = owner ? owner->GetComponent<ModelComponent>() : nullptr;
    EntityServices* services = Presentation::Services();
    const ParticleDescription* d = Desc();

    Math::Transform base;
    Footprint f;
    // The base is the model's transform, else the surface point at the footprint's centre, else
    // the default transform.
    if (model && !entry->ignoreModel) {
        base = model->transform;
    } else if (owner && services && services->GetFootprint(*owner, f)) {
        const int32 size = services->GetMapSize();
        base = Math::Transform::FromTranslation(
            services->GetSurfacePoint(Presentation::CellCentre(Presentation::CentreCellIndex(f, size), size)));
    }

    int32 node = -1;
    Math::Vector3 position = base.GetTranslation();
    // A point list takes the place of the mesh's nodes: if the name is not in it, the mesh is not
    // searched and the effect stays at the base.
    if (const Pathfinding::PointList* points = d ? d->pointList.Get() : nullptr) {
        const int32 found = points->FindPoint(entry->node);
        if (found >= 0) {
            node = found;
            // The point is relative to the base: with an unturned base at x = 10, a point at x = 2
            // lands at x = 12.
            position = (Math::Transform::FromYawPitchOffset(0, 0, points->GetPoint(found).position) * base).GetTranslation();
        }
    } else if (model && model->meshInstance.GetMesh() && !entry->node.IsEmpty()) {
        node = model->meshInstance.GetMesh()->GetNodeIndexFromName(entry->node);
        if (node >= 0) position = model->meshInstance.GetNodeToWorld(node).GetTranslation();
    }
    // Only the position is used here; a following emitter gets the full transform, turn included,
    // in Update.
    emitter.system->SetTransform(Math::Transform::FromTranslation(position));
    emitter.system->SetParticle(entry->particle.Get());
    // The id is forgotten, not released, so the system must already be out of the scene when this
    // runs.
    emitter.sceneId = -1;
    // The index refers to the point list if there is one, else to the mesh's nodes; -1 turns
    // following off.
    emitter.node = entry->follow && model ? node : -1;

    // Warm-up is played with the effect's first look, in bounded steps.
    const System::Time warmUp = std::min(entry->warmUp, EntityLimits::ParticleMaxWarmUp);
    emitter.system->Defer(warmUp);
}

void ParticleComponent::Attach(int32 k) {
    Emitter& emitter = emitters[k];
    // Out of the world nothing is attached and the start is not remembered: OnAddToWorld starts
    // only the entries marked startOnAdd.
    if (!emitter.system || !Presentation::InWorld(*this)) return;
    EntityServices* services = Presentation::Services();
    Graphics::Scene* scene = services ? services->GetGraphicsScene() : nullptr;
    if (!scene) return;
    // A restarted emitter leaves the scene first, because Place resets the id needed to remove it.
    if (emitter.sceneId >= 0) {
        if (Graphics::Scene* current = emitter.system->GetScene()) current->RemoveObject(static_cast<uint32>(emitter.sceneId));
        emitter.sceneId = -1;
    }
    Place(k);
    emitter.system->Update(System::Time());
    emitter.sceneId = static_cast<int32>(scene->AddObject(emitter.system));
    SetFlags(EntityLimits::HookUpdate, 0);
    running[k] = 1;
}

void ParticleComponent::Detach(int32 k) {
    Emitter& emitter = emitters[k];
    if (emitter.sceneId >= 0) {
        if (Graphics::Scene* scene = emitter.system ? emitter.system->GetScene() : nullptr)
            scene->RemoveObject(static_cast<uint32>(emitter.sceneId));
        emitter.sceneId = -1;
    }
    running[k] = 0;
    // The hook stays while another emitter is in the scene: with 0 and 2 attached, detaching 0
    // keeps the steps coming for 2. The array keeps its size, so Update can detach inside its
    // loop.
    for (const Emitter& e : emitters)
        if (e.sceneId >= 0) return;
    SetFlags(0, EntityLimits::HookUpdate);
}

void ParticleComponent::StartEmitter(int32 k) {
    if (k < 0 || k >= emitters.GetCount()) return;
    Emitter& emitter = emitters[k];
    // The rate has to be positive by the next Update, which detaches an emitter that sits at
    // opacity 0 without fading in.
    emitter.fadeRate = FadeRate(k);
    // Each start fades in from nothing, even if the emitter was halfway through fading out.
    if (emitter.system && emitter.system->GetOpacity() != 0.0f) {
        emitter.system->SetOpacity(0.0f);
        emitter.system->MarkChanged();
    }
    Attach(k);
}

float ParticleComponent::StopEmitter(int32 k) {
    if (k < 0 || k >= emitters.GetCount()) return 0;
    const float rate = FadeRate(k);
    emitters[k].fadeRate = -rate;
    // This is the full fade from opacity 1: a rate of 0.5 returns 2 seconds, though an emitter at
    // half opacity is gone after 1. An instant rate returns 0.
    return rate >= kInstantRate ? 0.0f : 1.0f / rate;
}

void ParticleComponent::StopAllEmitters() {
    // Emitters outside the scene get a negative rate too; Update skips them, and StartEmitter
    // overwrites it.
    for (int32 k = 0; k < emitters.GetCount(); ++k) emitters[k].fadeRate = -FadeRate(k);
}

void ParticleComponent::StartAllEmitters() {
    for (int32 k = 0; k < emitters.GetCount(); ++k) StartEmitter(k);
}

void ParticleComponent::OnCreate() {
    InitialiseEmitters();
    for (uint8& r : running) r = 0;
}

void ParticleComponent::OnAddToWorld() {
    for (int32 k = 0; k < emitters.GetCount(); ++k) {
        const ParticleEmitterEntry* entry = Entry(k);
        if (entry && entry->startOnAdd) StartEmitter(k);
    }
}

void ParticleComponent::OnRemoveFromWorld() {
    // Removal is immediate, without a fade. The systems themselves are kept, so the emitters can
    // start again if the entity returns.
    for (int32 k = 0; k < emitters.GetCount(); ++k) Detach(k);
}

void ParticleComponent::Rebuild() {
    // Flags saved for emitters the description no longer has are dropped; new emitters start off.
    Collection::Array<uint8> saved;
    // Copied before InitialiseEmitters resizes the array. Loaded flags 1, 0, 1 with two entries
    // left in the description start emitter 0 alone.
    saved.Assign(running);
    InitialiseEmitters();
    for (int32 k = 0; k < running.GetCount(); ++k) running[k] = 0;
    for (int32 k = 0; k < emitters.GetCount() && k < saved.GetCount(); ++k)
        if (saved[k]) StartEmitter(k);
}

void ParticleComponent::OnEvent(int32 code) {
    for (int32 k = 0; k < emitters.GetCount(); ++k) {
        const ParticleEmitterEntry* entry = Entry(k);
        if (!entry || !entry->eventDriven) continue;
        // The start attaches at once, while the departure below only reverses the fade and leaves
        // the removal to Update.
        if (code == EntityLimits::EventFirstOccupant) StartEmitter(k);
        else if (code == EntityLimits::EventLastOccupantGone) emitters[k].fadeRate = -FadeRate(k);
    }
}

void ParticleComponent::Update(const System::Time& step) {
    const ParticleDescription* d = Desc();
    const ModelComponent* model = GetOwner() ? GetOwner()->GetComponent<ModelComponent>() : nullptr;
    const float dt = step.AsSeconds();
    for (int32 k = 0; k < emitters.GetCount(); ++k) {
        Emitter& emitter = emitters[k];
        if (!emitter.system) continue;
        // Following emitters are moved before the scene test. A point index past the end of the
        // list leaves the transform as it was.
        if (emitter.node >= 0 && model) {
            const Pathfinding::PointList* points = d ? d->pointList.Get() : nullptr;
            if (points && emitter.node < points->GetPointCount())
                emitter.system->SetTransform(
                    Math::Transform::FromYawPitchOffset(0, 0, points->GetPoint(emitter.node).position) * model->transform);
            else if (!points)
                emitter.system->SetTransform(model->meshInstance.GetNodeToWorld(emitter.node));
        }
        if (emitter.sceneId < 0) continue;
        float level = emitter.system->GetOpacity();
        if (emitter.fadeRate != 0) {
            // With a 2 second fade and steps of 0.1 seconds, the level moves by 0.05 a step. A
            // level of exactly 1 keeps its rate until the next step overshoots and is clamped.
            level += dt * emitter.fadeRate;
            if (level > 1) {
                level = 1;
                emitter.fadeRate = 0;
            } else if (level < 0) {
                emitter.fadeRate = 0;
                // The last opacity is not written back; StartEmitter resets it on the next start.
                Detach(k);
                continue;
            }
        }
        // At level 0 with a positive rate neither branch runs, so an emitter just started waits
        // through a zero-length step.
        if (level > 0) {
            if (level != emitter.system->GetOpacity()) emitter.system->SetOpacity(level);
            // Played when a frame draws it: a game nobody watches runs no particles.
            emitter.system->Defer(step);
        } else if (emitter.fadeRate <= 0) {
            // Faded out exactly to 0, or steady at 0: only a fade-in keeps it.
            Detach(k);
        }
    }
}

constexpr int32 ParticleComponentVersion = 0;

void ParticleComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, ParticleComponentVersion);
    int32 count = running.GetCount();
    // A count that fails to serialize is taken as 0, so a failed read leaves every emitter off.
    if (!s.SerializeCount(count)) count = 0;
    if (s.IsReading() && !s.IsDependencyPass()) running.SetCount(count);
    // The dependency pass does not resize the array, so the bytes are passed on only when its size
    // matches the count.
    if (count > 0 && running.GetCount() == count) s.SerializeBytes(running.GetData(), count);
}
