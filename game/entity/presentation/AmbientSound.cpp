/*
 * Plays an entity's row of sound slots through the audio scene, and feeds two of those slots from
 * the cells of a map area. A non-zero effectId marks a slot as running; StartSlot sets it and
 * StopSlot clears it. Several emitters can share one effect, so the effect is started for the
 * first and stopped after the last. The scene addresses an emitter by effect id and position,
 * which is why Move has to change both sides together. The area half runs from SetArea or
 * SlowUpdate through UpdateSound into SetSlot.
 */
#include "audio/Scene.h"
#include "audio/SoundEffect.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/AmbientEnvironmentComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AmbientEmitterComponent, "Component");
OBJECT_REGISTER(AmbientEmitterDescription, "Description");
OBJECT_REGISTER(AmbientEnvironmentComponent, "Component");
OBJECT_REGISTER(AmbientEnvironmentDescription, "Description");

namespace {
// Null without services, so the callers here test the result before using it.
Audio::Scene* AudioScene() {
    EntityServices* services = Presentation::Services();
    return services ? services->GetAudioScene() : nullptr;
}
}  // namespace

// --- AmbientEmitter ------------------------------------------------------------------------

Object::Type AmbientEmitterDescription::GetComponentType() const { return AmbientEmitterComponent::GetStaticType(); }

bool AmbientEmitterDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    int32 count = sounds.GetCount();
    if (s.BeginArray(count, "sounds")) {
        // The array is not resized in a dependency pass, so the smaller of the two counts below
        // keeps SerializeArray inside the storage that exists.
        if (s.IsReading() && !s.IsDependencyPass()) sounds.SetCount(count);
        Object::ExternalPtr<Audio::SoundEffect>::SerializeArray(s, std::min(count, sounds.GetCount()), sounds.GetData());
        s.EndArray();
    }
    s.Serialize(autoplay, "autoplay");
    return !s.HasFailed();
}

AmbientEmitterComponent::AmbientEmitterComponent() { SetFlags(0x40 | 0x01 | 0x02, 0); }

// Gives the row one slot per sound of the description and none without a description, so that a
// slot index is also an index into d->sounds.
void AmbientEmitterComponent::MatchDescription() {
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    const int32 count = d ? d->sounds.GetCount() : 0;
    if (slots.GetCount() != count) slots.SetCount(count);
}

void AmbientEmitterComponent::OnAddToWorld() {
    // Must come first: StartAllSlots walks the slots that exist, and a fresh component has none.
    MatchDescription();
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    if (d && d->autoplay) StartAllSlots();
}

// Running emitters are found in the scene by their old position, so position is overwritten only
// after the loop. Stopped slots need no call, as StartSlot reads the position current at that
// time.
void AmbientEmitterComponent::Move(const Math::Vector3& to) {
    if (to.x == position.x && to.y == position.y && to.z == position.z) return;
    if (Audio::Scene* scene = AudioScene())
        for (const Slot& slot : slots)
            if (slot.effectId != 0) scene->MoveEmitter(slot.effectId, position, to);
    position = to;
}

// Joins the effect already playing this sound, or plays it if there is none, then adds this
// entity's emitter to it. If there is no scene, no sound or no effect, effectId stays 0 and a
// later call can try again.
void AmbientEmitterComponent::StartSlot(int32 index) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    // A running slot already has its emitter: a second one would double the sound.
    if (slot.effectId != 0) return;
    const auto* d = GetDescriptionAs<AmbientEmitterDescription>();
    // A sound given through SetSlot wins; only an empty slot takes the description's sound of the
    // same index.
    if (!slot.sound.Get() && d && index < d->sounds.GetCount()) slot.sound = d->sounds[index].Get();
    Audio::Scene* scene = AudioScene();
    if (!scene || !slot.sound.Get()) return;
    slot.effectId = scene->FindEffect3D(slot.sound.Get());
    if (slot.effectId == 0)
        slot.effectId = scene->PlayEffect3D(slot.sound.Get(), EntityLimits::AmbientSoundType, System::Time(), Math::Vector3());
    if (slot.effectId != 0) scene->AddEmitter(slot.effectId, position, slot.volume);
}

// Does nothing for a slot that is not running, so StopAllSlots can be called repeatedly, as on
// leaving the world and again on retiring.
void AmbientEmitterComponent::StopSlot(int32 index) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId == 0) return;
    if (Audio::Scene* scene = AudioScene()) {
        // The emitter goes before the count is taken. With two entities on one effect the first to
        // stop leaves a count of 1 and the effect plays on; the second leaves 0 and ends it.
        scene->RemoveEmitter(slot.effectId, position);
        if (scene->GetEmitterCount(slot.effectId) == 0) scene->StopEffect3D(slot.effectId);
    }
    // Cleared even without a scene, so that the slot counts as stopped and can be started again.
    slot.effectId = 0;
}

// A running slot is restarted for a different sound, but only has its emitter's volume changed for
// the same one, which keeps the sound from starting over. A stopped slot just stores both values
// and waits for StartSlot.
void AmbientEmitterComponent::SetSlot(int32 index, Audio::SoundEffect* sound, float volume) {
    // Comes before the range check and the reference below, because it can resize the array.
    MatchDescription();
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId != 0) {
        if (slot.sound.Get() != sound) {
            // The old emitter is released first, then volume and sound are stored, because
            // StartSlot reads both and refuses a slot that is still running.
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

// The scene is told only about a running slot whose volume really changes. The value is stored
// either way, so a stopped slot uses it at its next start.
void AmbientEmitterComponent::SetSlotVolume(int32 index, float volume) {
    if (index < 0 || index >= slots.GetCount()) return;
    Slot& slot = slots[index];
    if (slot.effectId != 0 && slot.volume != volume)
        if (Audio::Scene* scene = AudioScene()) scene->SetEmitterVolume(slot.effectId, position, volume);
    slot.volume = volume;
}

void AmbientEmitterComponent::StartAllSlots() {
    for (int32 i = 0; i < slots.GetCount(); ++i) StartSlot(i);
}

void AmbientEmitterComponent::StopAllSlots() {
    for (int32 i = 0; i < slots.GetCount(); ++i) StopSlot(i);
}

// Saves the effect ids along with the sounds and volumes, so that a loaded slot still refers to
// its running effect.
void AmbientEmitterComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 1);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    position.Serialize(s);
    int32 count = slots.GetCount();
    // An unreadable or excessive count becomes 0, so no storage is sized from it.
    if (!s.SerializeCount(count) || count > EntityLimits::MaxAmbientSlots) {
        if (count > EntityLimits::MaxAmbientSlots) s.Fail("too many ambient sound slots");
        count = 0;
    }
    if (reading) slots.SetCount(count);
    // Both bounds matter: a dependency pass reads a count but leaves the slots at their old size.
    for (int32 i = 0; i < count && i < slots.GetCount(); ++i) {
        slots[i].sound.Serialize(s);
        s.Serialize(slots[i].effectId);
        s.Serialize(slots[i].volume);
    }
    // Version 0 rows are first read as they were saved and then fitted to the description.
    if (reading && s.GetVersion() == 0) MatchDescription();
}

// --- AmbientEnvironment --------------------------------------------------------------------

void AmbientEnvironmentEntry::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    s.Serialize(mask, "mask");
    templ.Serialize(s, "template");
    warmSound.Serialize(s, "warmSound");
    coldSound.Serialize(s, "coldSound");
    s.Serialize(weight, "weight");
    s.EndRecord();
}

Object::Type AmbientEnvironmentDescription::GetComponentType() const {
    return AmbientEnvironmentComponent::GetStaticType();
}

bool AmbientEnvironmentDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    entries.Serialize(s, "entries");
    s.Serialize(coldTemperature, "coldTemperature");
    s.Serialize(warmTemperature, "warmTemperature");
    return !s.HasFailed();
}

AmbientEnvironmentComponent::AmbientEnvironmentComponent() { SetFlags(0x08, 0); }

// Halves are rounded down: column 3, row 5, width 5, height 2 on a map of size 100 gives 6 * 100 +
// 5 = 605, which is column 5, row 6. Moving the emitter ahead of UpdateSound lets new emitters
// start in the right place.
void AmbientEnvironmentComponent::SetArea(int32 column, int32 row, int32 w, int32 h) {
    x = column;
    y = row;
    width = w;
    height = h;
    EntityServices* services = Presentation::Services();
    const int32 size = services ? services->GetMapSize() : 0;
    position = Presentation::CellCentre((y + height / 2) * size + x + width / 2, size);
    if (GetOwner())
        if (auto* emitter = GetOwner()->GetComponent<AmbientEmitterComponent>()) emitter->Move(position);
    UpdateSound();
}

void AmbientEnvironmentComponent::SlowUpdate(const System::Time&) { UpdateSound(); }

// Weights can outvote area: three cells of an entry with weight 1 add 3, two cells of an entry
// with weight 2 add 4. Returns -1 without a description or entries, which UpdateSound takes as
// nothing to do.
int32 AmbientEnvironmentComponent::FindDominantEntry() const {
    const auto* d = GetDescriptionAs<AmbientEnvironmentDescription>();
    if (!d || d->entries.GetCount() == 0) return -1;
    EntityServices* services = Presentation::Services();
    const int32 n = d->entries.GetCount();
    Collection::Array<int32> tally;
    tally.SetCount(n);
    for (int32 r = y; services && r < y + height; ++r) {
        for (int32 c = x; c < x + width; ++c) {
            const int32 type = services->GetCellType(c, r);
            const ComponentEntity* object = services->GetCellObject(c, r);
            const ComponentDescription* objectTemplate = object ? object->GetTemplate() : nullptr;
            for (int32 e = 0; e < n; ++e) {
                const AmbientEnvironmentEntry& entry = d->entries[e];
                if (!((entry.mask >> (static_cast<uint32>(type) % 32)) & 1)) continue;
                // The template is compared only where an object stands on the cell.
                if (object && entry.templ.Get() && entry.templ.Get() != objectTemplate) continue;
                tally[e] += entry.weight;
                // Ends the search for this cell, so a cell adds to one tally at most.
                break;
            }
        }
    }
    int32 best = 0;
    for (int32 e = 1; e < n; ++e)
        if (tally[e] > tally[best]) best = e;
    return best;
}

void AmbientEnvironmentComponent::UpdateSound() {
    const auto* d = GetDescriptionAs<AmbientEnvironmentDescription>();
    const int32 best = FindDominantEntry();
    // Returning here leaves the slots as they are; they are not silenced.
    if (!d || best < 0 || !GetOwner()) return;
    EntityServices* services = Presentation::Services();
    const float temperature = services ? services->GetTemperature() : d->warmTemperature;
    float factor;
    const float range = d->warmTemperature - d->coldTemperature;
    // For example 35.25 between 32 and 45 gives 3.25 / 13 = 0.25, so warm plays at 0.25 and cold
    // at 0.75.
    if (range > 0) factor = (temperature - d->coldTemperature) / range;
    else factor = temperature >= d->warmTemperature ? 1.0f : 0.0f;   // a step instead of a division by zero
    factor = factor < 0 ? 0.0f : (factor > 1 ? 1.0f : factor);
    auto* emitter = GetOwner()->GetComponent<AmbientEmitterComponent>();
    if (!emitter) return;
    const AmbientEnvironmentEntry& entry = d->entries[best];
    // Called on each slow update; with an unchanged entry this only adjusts volumes, and nothing
    // at all when the factor is the same.
    emitter->SetSlot(0, entry.warmSound.Get(), factor);
    emitter->SetSlot(1, entry.coldSound.Get(), 1.0f - factor);
}

void AmbientEnvironmentComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, 0);
    position.Serialize(s);
    s.Serialize(x);
    s.Serialize(y);
    s.Serialize(width);
    s.Serialize(height);
    // Checked on reading only. Zeroing both sides after the failure keeps later scans from walking
    // an area of unchecked size.
    if (s.IsReading() && (width < 0 || height < 0 || width > EntityLimits::MaxAmbientAreaSide ||
                          height > EntityLimits::MaxAmbientAreaSide)) {
        s.Fail(System::String::Format("ambient area of %i by %i cells", width, height));
        width = height = 0;
    }
}
