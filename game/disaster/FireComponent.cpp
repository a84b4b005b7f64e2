/*
 * Runs a building fire from ignition to ruin on two countdown timers. SlowUpdate drives it: it
 * counts down a fire that is burning and calls Spread or Extinguish, or else gathers time on the
 * ignition clock and may call Ignite. Spread calls Ignite on the neighbour's own component, which
 * is how fire passes from building to building. Fire-fighting visits come in through OnWorkEvent
 * and shorten the same burn timer. A non-zero burn timer is the burning state itself, so Ignite
 * sets it only after its refusals and Extinguish clears it before anything else.
 */
#include "game/disaster/FireComponent.h"

#include <algorithm>
#include <memory>

#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/DisasterServices.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/FieldError.h"
#include "game/entity/presentation/AmbientEmitterComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/FireWork.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(FireComponent, "Component");
OBJECT_REGISTER(FireDescription, "Description");

namespace {

const DisasterServices& Services() { return DisasterServices::GetCurrent(); }

// Takes a null owner, so Spread can pass in the structure of an empty cell and get no part back.
template <class T>
T* Part(const ComponentEntity* owner) {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace

int32 FireDescription::GetFileVersion() const { return DisasterLimits::FireDescriptionFileVersion; }
Object::Type FireDescription::GetComponentType() const { return FireComponent::GetStaticType(); }

System::Time FireDescription::BurnTime() const {
    return System::Time::FromSeconds(double(burnMonths) * DisasterLimits::SecondsPerMonth + double(burnSeconds));
}

System::Time FireDescription::SpreadPeriod() const {
    return System::Time::FromSeconds(double(spreadMonths) * DisasterLimits::SecondsPerMonth);
}

bool FireDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    DataField::Span(s, burnSeconds, "burnSeconds", 1.0, "seconds");
    DataField::Span(s, burnMonths, "burnMonths", DisasterLimits::SecondsPerMonth, "months");
    const double burn = double(burnMonths) * DisasterLimits::SecondsPerMonth + double(burnSeconds);
    // Only the sum counts here, so one part may be 0 while the other is not. With a burn time of
    // 0, Ignite would add the zone and yet IsBurning, which compares the timer with zero, would
    // say no.
    DataField::Check(s, burn > 0.0, "burnMonths", "the burn time (with burnSeconds) is not above 0");
    DataField::CheckSpan(s, burn, 1.0, "burnMonths", "seconds, with burnSeconds");
    s.Serialize(particleEmitter, "particleEmitter");
    s.Serialize(soundSlot, "soundSlot");
    // The spread loop steps by this period.
    DataField::Period(s, spreadMonths, "spreadMonths", DisasterLimits::SecondsPerMonth, "months");
    s.Serialize(spreadChance, "spreadChance");
    s.Serialize(stepsToExtinguish, "stepsToExtinguish");
    // OnWorkEvent divides the burn time by this number.
    DataField::Check(s, stepsToExtinguish > 0, "stepsToExtinguish",
                     System::String::Format("%i is not above 0", stepsToExtinguish));
    ignitionRate.Serialize(s, "ignitionRate");
    s.Serialize(zoneRadius, "zoneRadius");
    DataField::Check(s, zoneRadius >= 0, "zoneRadius", System::String::Format("%i is below 0", zoneRadius));
    s.Serialize(maxFighters, "maxFighters");
    DataField::Check(s, maxFighters >= 0, "maxFighters", System::String::Format("%i is below 0", maxFighters));
    return !s.HasFailed();
}

FireComponent::FireComponent() {
    SetFlags(EntityLimits::HookSlowUpdate | EntityLimits::HookRemoveFromWorld, 0);
}

void FireComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, DisasterLimits::FireVersion);
    m_burnTimer.Serialize(s, "burnTimer");
    m_spreadTimer.Serialize(s, "spreadTimer");
    s.Serialize(m_fightSteps, "fightSteps");
    // Version 0 data has no such field, so the count starts at 0 there.
    if (s.GetVersion() >= 1) s.Serialize(m_fightStepsAtLastSpread, "fightStepsAtLastSpread");
    else if (s.IsReading()) m_fightStepsAtLastSpread = 0;
    // The ignition clock is not saved: a loaded building gathers time towards a fire from zero.
    if (s.IsReading()) m_ignitionClock = System::Time();
}

// A loaded burning building holds the zone the saved map counts.
void FireComponent::Rebuild() { m_zoneMarked = IsBurning(); }

void FireComponent::OnRemoveFromWorld() {
    // Leaving while it burns: the zone and the burning count go with it.
    if (m_zoneMarked) MarkFireZone(-1);
    // With the timers cleared IsBurning is false, so a building put back into the world does not
    // go on burning without its zone.
    m_burnTimer = System::Time();
    m_spreadTimer = System::Time();
}

void FireComponent::SlowUpdate(const System::Time& elapsed) {
    const FireDescription* d = Desc();
    if (!d) return;
    if (IsBurning()) {
        GameClock::RunDown(m_burnTimer, elapsed);
        GameClock::RunDown(m_spreadTimer, elapsed);
        // Spreading needs burn time left, so a fire that runs out in this update sets no neighbour
        // alight.
        if (m_burnTimer > System::Time() && m_spreadTimer <= System::Time()) Spread();
        if (m_burnTimer <= System::Time()) Extinguish();
        return;
    }
    const DisasterServices& services = Services();
    // Leaving before the clock advances keeps the time with fires switched off out of the ignition
    // chance.
    if (services.GetDisabledDisasters() & DisasterLimits::NoFires) return;
    m_ignitionClock += elapsed;
    // With no random source there is nothing to test against, so the clock is emptied instead of
    // piling up time.
    if (!services.random) {
        m_ignitionClock = System::Time();
        return;
    }
    if (d->ignitionRate.Test(m_ignitionClock, *services.random)) Ignite();
}

void FireComponent::OnWorkEvent(int32 message, ComponentEntity*, int32, int32) {
    const FireDescription* d = Desc();
    if (message != 0 || !d || !IsBurning()) return;
    ++m_fightSteps;
    // Each visit takes its share of the whole burn time, so the last of the visits a fire
    // needs ends it whatever the timer says.
    GameClock::RunDown(m_burnTimer, System::Time::FromSeconds(d->BurnTime().AsSecondsDouble() / double(d->stepsToExtinguish)));
    // With a burn time of 200 seconds and 100 steps, a visit takes off 2 seconds. The visits are
    // counted as well because rounding in the share could leave a sliver on the timer after the
    // last one.
    if (m_burnTimer <= System::Time() || m_fightSteps >= d->stepsToExtinguish) Extinguish();
}

void FireComponent::Ignite() {
    const FireDescription* d = Desc();
    ComponentEntity* owner = GetOwner();
    auto* destroy = Part<DestroyComponent>(owner);
    if (!d || !destroy || IsBurning()) return;
    if (destroy->IsDamagedOrRuined() || destroy->IsBeingRemoved()) return;
    const System::Time burn = d->BurnTime();
    // The last refusal, and the one that acts on the building: until it succeeds no timer, job or
    // zone has been touched. The damage gets half the burn time, 100 seconds for a fire of 200.
    if (!destroy->StartDamage(burn * 0.5)) return;

    m_burnTimer = burn;
    // The first spread comes one spread period after ignition, as every later one.
    m_spreadTimer = d->SpreadPeriod();
    m_fightSteps = 0;
    m_fightStepsAtLastSpread = 0;

    if (auto* particles = Part<ParticleComponent>(owner)) particles->StartEmitter(d->particleEmitter);
    if (auto* work = Part<WorkComponent>(owner)) {
        work->OfferWork(DisasterLimits::FireJobMask, false, std::make_unique<FireWork>(owner, d->maxFighters));
        if (WorkManager* manager = Services().work; manager && work->HasWork()) manager->MoveToFront(work->GetJobId());
    }
    const Map* map = Services().map;
    // Posted only when the map counts no other fire, so a spreading fire does not announce itself
    // building by building. This must run before MarkFireZone adds this fire to the map.
    if (!map || map->GetInfluenceTotal(Influence::Fire) <= 0)
        Services().PostEvent(DisasterLimits::EventFire, DisasterLimits::EventKind, owner, System::String());
    if (auto* sound = Part<AmbientEmitterComponent>(owner)) {
        if (const auto* model = Part<ModelComponent>(owner)) sound->Move(model->transform.GetTranslation());
        sound->StartSlot(d->soundSlot);
    }
    MarkFireZone(+1);
}

void FireComponent::Spread() {
    const FireDescription* d = Desc();
    const DisasterServices& services = Services();
    const auto* footprint = Part<MapComponent>(GetOwner());
    Map* map = services.map;
    if (!d) return;
    if (!footprint || !map || map->GetSize() <= 0) {
        // A full period is set even though nothing was tried; a timer left at zero would bring
        // SlowUpdate back here on every update.
        m_spreadTimer = d->SpreadPeriod();
        return;
    }
    int32 x, y, w, h;
    footprint->GetRect(x, y, w, h);
    // The search area is the footprint grown by its shorter side and cut to the map. A 3 by 4
    // building at column 10, row 10 grows by 3, giving columns 7 to 15 and rows 7 to 16.
    const int32 m = std::min(w, h), last = map->GetSize() - 1;
    const int32 x0 = std::clamp(x - m, 0, last), x1 = std::clamp(x + w + m - 1, 0, last);
    const int32 y0 = std::clamp(y - m, 0, last), y1 = std::clamp(y + h + m - 1, 0, last);
    while (m_burnTimer > System::Time() && m_spreadTimer <= System::Time()) {
        // Added before the draw, so a try that lands on an empty cell and continues still moves
        // the loop towards its end.
        m_spreadTimer += d->SpreadPeriod();
        const int32 column = services.Rand(x0, x1);
        const int32 row = services.Rand(y0, y1);
        ComponentEntity* neighbour = map->GetStructure(map->CellIndex(column, row));
        auto* fire = Part<FireComponent>(neighbour);
        const FireDescription* nd = fire ? fire->Desc() : nullptr;
        if (!nd) continue;
        // The neighbour's description sets the chance, not the burning building's. A chance of 0.5
        // falls to 0.25 in rain or snow, and to 0.125 when the fire is also being fought hard.
        float p = nd->spreadChance;
        if (services.IsPrecipitating()) p *= 0.5f;
        // With 100 steps the limit is 20, so 21 visits since the last spread are needed to halve
        // the chance.
        if (m_fightSteps - m_fightStepsAtLastSpread > nd->stepsToExtinguish / 5) p *= 0.5f;
        // The draw can land on the burning building itself; Ignite then does nothing, because it
        // is already burning.
        if (services.RandFloat() < p) fire->Ignite();
    }
    // Stored after the loop, so tries made in one call are measured against the same earlier
    // count.
    m_fightStepsAtLastSpread = m_fightSteps;
}

void FireComponent::Extinguish() {
    const FireDescription* d = Desc();
    ComponentEntity* owner = GetOwner();
    m_burnTimer = System::Time();
    m_spreadTimer = System::Time();
    if (!d) return;
    if (auto* particles = Part<ParticleComponent>(owner)) particles->StopEmitter(d->particleEmitter);
    if (auto* destroy = Part<DestroyComponent>(owner)) destroy->BecomeRuin();
    if (auto* work = Part<WorkComponent>(owner)) work->WithdrawWork();
    if (auto* sound = Part<AmbientEmitterComponent>(owner)) sound->StopSlot(d->soundSlot);
    // The flag guards the count: a fire whose zone was never added must not take one away.
    if (m_zoneMarked) MarkFireZone(-1);
}

void FireComponent::MarkFireZone(int32 delta) {
    const FireDescription* d = Desc();
    const auto* footprint = Part<MapComponent>(GetOwner());
    Map* map = Services().map;
    if (!d || !footprint || !map) return;
    int32 x, y, w, h;
    footprint->GetRect(x, y, w, h);
    const int32 r = d->zoneRadius;
    // Both corners are inclusive, hence the -1. A 3 by 4 footprint at 10, 10 with radius 8 covers
    // 2, 2 to 20, 21. Removal works the rectangle out again, so footprint and radius must be the
    // same as when the zone was added.
    map->AddAreaCount(x - r, y - r, x + w + r - 1, y + h + r - 1, delta);
    m_zoneMarked = delta > 0;
}
