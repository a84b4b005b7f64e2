/*
 * Chooses a landscape sound for a rectangle of map cells and keeps its two volumes in step with
 * the temperature. SetArea and the periodic SlowUpdate both end in UpdateSound, which asks
 * FindDominantEntry for the winning entry and passes that entry's sounds to the owner's
 * AmbientEmitterComponent. The audio scene is not touched from here: starting, stopping and
 * restarting is left to the emitter, so an owner without one gets no sound from this component.
 */
#include "game/entity/presentation/AmbientEnvironmentComponent.h"

#include "audio/SoundEffect.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/Presentation.h"
#include "io/Serializer.h"

OBJECT_REGISTER(AmbientEnvironmentComponent, "Component");
OBJECT_REGISTER(AmbientEnvironmentDescription, "Description");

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
    IO::Serializer s(stream, GetFileVersion());
    entries.Serialize(s, "entries");
    s.Serialize(coldTemperature, "coldTemperature");
    s.Serialize(warmTemperature, "warmTemperature");
    return !s.HasFailed();
}

AmbientEnvironmentComponent::AmbientEnvironmentComponent() {
    SetHooks(EntityLimits::Hook::SlowUpdate);
}

// The centre cell is a row-major index: with size 64, column 10, row 20 and a 4 by 4 area it is 22
// * 64 + 12 = 1420. The emitter moves before UpdateSound, so a slot restarted there is placed at
// the new position.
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

// Cells vote with the weight of the entry they match, and the highest tally wins. Only a strictly
// larger tally takes over, so a tie keeps the lower index.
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
                // Types 32 apart share a bit: type 35 tests bit 3.
                if (!((entry.mask >> (static_cast<uint32>(type) % 32)) & 1)) continue;
                if (object && entry.templ.Get() && entry.templ.Get() != objectTemplate) continue;
                tally[e] += entry.weight;
                // The first matching entry takes the cell, so where masks overlap the order of the
                // entries decides.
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
    if (!d || best < 0 || !GetOwner()) return;
    EntityServices* services = Presentation::Services();
    // Without services the warm temperature stands in, which gives factor 1: warm sound only.
    const float temperature = services ? services->GetTemperature() : d->warmTemperature;
    float factor;
    const float range = d->warmTemperature - d->coldTemperature;
    // With 32 cold and 45 warm, a temperature of 38.5 gives 6.5 / 13 = 0.5; values outside the
    // range are clamped below.
    if (range > 0) factor = (temperature - d->coldTemperature) / range;
    else factor = temperature >= d->warmTemperature ? 1.0f : 0.0f;   // a step instead of a division by zero
    factor = factor < 0 ? 0.0f : (factor > 1 ? 1.0f : factor);
    auto* emitter = GetOwner()->GetComponent<AmbientEmitterComponent>();
    if (!emitter) return;
    const AmbientEnvironmentEntry& entry = d->entries[best];
    // The two volumes add up to 1, so a factor of 0.25 plays warm at 0.25 and cold at 0.75.
    emitter->SetSlot(0, entry.warmSound.Get(), factor);
    emitter->SetSlot(1, entry.coldSound.Get(), 1.0f - factor);
}

constexpr int32 AmbientEnvironmentComponentVersion = 0;

void AmbientEnvironmentComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, AmbientEnvironmentComponentVersion);
    position.Serialize(s, "position");
    s.Serialize(x, "x");
    s.Serialize(y, "y");
    s.Serialize(width, "width");
    s.Serialize(height, "height");
    // The sides read here bound the loops of FindDominantEntry, so a bad pair fails the read and
    // leaves an empty area.
    if (s.IsReading() && (width < 0 || height < 0 || width > EntityLimits::MaxAmbientAreaSide ||
                          height > EntityLimits::MaxAmbientAreaSide)) {
        s.Fail(System::String::Format("ambient sound area: width and height: %i by %i cells, not 0 to %i each", width, height,
                                      EntityLimits::MaxAmbientAreaSide));
        width = height = 0;
    }
}
