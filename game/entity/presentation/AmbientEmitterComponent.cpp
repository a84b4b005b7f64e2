/*
 * Plays a set of sounds at one position, with one slot for each sound of the description. Slots
 * share effects: a slot joins an effect the scene already has for its sound or starts one, adds
 * itself as an emitter, and on stopping ends the effect only if no emitter is left. An effectId of
 * 0 marks a slot that is not running. The scene is told of an emitter by effect id and position,
 * so the stored position must match what the scene was last given.
 */
#include "game/entity/presentation/AmbientEmitterComponent.h"

#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "game/entity/presentation/Presentation.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AmbientEmitterComponent, "Component");
OBJECT_REGISTER(AmbientEmitterDescription, "Description");

namespace {
Audio::Scene* AudioScene() {
    // Null when there are no services, so every use below checks the result first.
    EntityServices* services = Presentation::Services();
    return services ? services->GetAudioScene() : nullptr;
}
}  // namespace

Object::Type AmbientEmitterDescription::GetComponentType() const { return AmbientEmitterComponent::GetStaticType(); }

bool AmbientEmitterDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    int32 count = sounds.GetCount();
    if (s.BeginArray(count, "sounds")) {
        if (s.IsReading() && !s.IsDependencyPass()) sounds.SetCount(count);
        // A dependency pass does not resize the array, so the smaller count bounds the access: 5
        // in the stream and 3 in the array gives 3.
        Object::ExternalPtr<Audio::SoundEffect>::SerializeArray(s, std::min(count, sounds.GetCount()), sounds.GetData());
        s.EndArray();
    }
    s.Serialize(autoplay, "autoplay");
    return !s.HasFailed();
}

AmbientEmitterComponent::AmbientEmitterComponent() {
    SetHooks(EntityLimits::Hook::Untested | EntityLimits::Hook::AddToWorld |
             EntityLimits::Hook::RemoveFromWorld);
}

// Without a description the count is 0 and every slot goes. With 4 slots and 2 described sounds,
// slots 2 and 3 are stopped and the array shrinks to 2.
void AmbientEmitterComponent::MatchDescription() {
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    const int32 count = d ? d->sounds.GetCount() : 0;
    // Slots the description no longer has stop their sounds before they go.
    for (int32 i = count; i < slots.GetCount(); ++i) StopSlot(i);
    if (slots.GetCount() != count) slots.SetCount(count);
}

void AmbientEmitterComponent::OnAddToWorld() {
    // Must come before the start, which only goes over slots that already exist.
    MatchDescription();
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    if (d && d->autoplay) StartAllSlots();
}

void AmbientEmitterComponent::Move(const Math::Vector3& to) {
    if (to.x == position.x && to.y == position.y && to.z == position.z) return;
    if (Audio::Scene* scene = AudioScene())
        for (const Slot& slot : slots)
            if (slot.effectId != 0) scene->MoveEmitter(slot.effectId, position, to);
    // Set after the loop, because each MoveEmitter call needs the old position.
    position = to;
}

void AmbientEmitterComponent::StartSlot(int32 index) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    // A running slot already has its emitter: a second one would double the sound.
    if (slot.effectId != 0) return;
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    // A sound already in the slot takes precedence; the description only fills an empty one.
    if (!slot.sound.Get() && d && index < d->sounds.GetCount()) slot.sound = d->sounds[index].Get();
    Audio::Scene* scene = AudioScene();
    if (!scene || !slot.sound.Get()) return;
    // Joins an effect already playing this sound, and starts one only when none is found. If that
    // fails too, effectId stays 0 and a later call tries again.
    slot.effectId = scene->FindEffect3D(slot.sound.Get());
    if (slot.effectId == 0)
        slot.effectId = scene->PlayEffect3D(slot.sound.Get(), EntityLimits::AmbientSoundType, System::Time(), Math::Vector3());
    if (slot.effectId != 0) scene->AddEmitter(slot.effectId, position, slot.volume);
}

void AmbientEmitterComponent::StopSlot(int32 index) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId == 0) return;
    if (Audio::Scene* scene = AudioScene()) {
        scene->RemoveEmitter(slot.effectId, position);
        // Counted after this slot's emitter is gone: if another emitter remains, the effect plays
        // on.
        if (scene->GetEmitterCount(slot.effectId) == 0) scene->StopEffect3D(slot.effectId);
    }
    slot.effectId = 0;
}

// A slot that is not running only stores the sound and volume; it does not start. A running one
// restarts for a different sound, while a new volume alone is passed to the scene without a
// restart. A null sound on a running slot makes StartSlot fall back to the description's sound.
void AmbientEmitterComponent::SetSlot(int32 index, Audio::SoundEffect* sound, float volume) {
    MatchDescription();
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId != 0) {
        if (slot.sound.Get() != sound) {
            // Has to precede StartSlot, which returns at once while effectId is set.
            StopSlot(index);
            slot.volume = volume;
            slot.sound = sound;
            StartSlot(index);
        } else if (slot.volume != volume) {
            slot.volume = volume;
            if (Audio::Scene* scene = AudioScene()) scene->SetEmitterVolume(slot.effectId, position, volume);
        }
        return;
    }
    slot.sound = sound;
    slot.volume = volume;
}

void AmbientEmitterComponent::SetSlotVolume(int32 index, float volume) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId != 0 && slot.volume != volume)
        if (Audio::Scene* scene = AudioScene()) scene->SetEmitterVolume(slot.effectId, position, volume);
    // Stored even when the slot is not running, for use when its emitter is next added.
    slot.volume = volume;
}

void AmbientEmitterComponent::StartAllSlots() {
    for (int32 i = 0; i < slots.GetCount(); ++i) StartSlot(i);
}

void AmbientEmitterComponent::StopAllSlots() {
    for (int32 i = 0; i < slots.GetCount(); ++i) StopSlot(i);
}

constexpr int32 AmbientEmitterComponentVersion = 1;

void AmbientEmitterComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, AmbientEmitterComponentVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    position.Serialize(s, "position");
    int32 count = slots.GetCount();
    // Checked before the array is sized, so a count over the limit never reaches SetCount; a
    // failed read leaves no slots.
    if (!s.SerializeCount(count) || count > EntityLimits::MaxAmbientSlots) {
        if (count > EntityLimits::MaxAmbientSlots) s.Fail("too many ambient sound slots");
        count = 0;
    }
    if (reading) slots.SetCount(count);
    for (int32 i = 0; i < count && i < slots.GetCount(); ++i) {
        slots[i].sound.Serialize(s);
        s.Serialize(slots[i].effectId);
        s.Serialize(slots[i].volume);
    }
    // Version 0 data takes its slot count from the description at once; later versions keep the
    // count they were saved with until the next match.
    if (reading && s.GetVersion() == 0) MatchDescription();
}
