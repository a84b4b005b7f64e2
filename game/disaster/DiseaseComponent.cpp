/*
 * Runs sickness on a field, orchard or pasture. While the site is healthy, the slow update counts
 * toward periodic outbreak draws; while it is sick, the same update runs down the duration, kills
 * single crops or animals and tries to infect other sites. An outbreak starts from the site's own
 * draw or from another site's spread, both through StartOutbreak, and finishes in EndOutbreak,
 * which clears every clock and notes anew what the site hosts.
 */
#include "game/disaster/DiseaseComponent.h"

#include <algorithm>
#include <utility>

#include "collection/Array.h"
#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/disaster/DisasterLimits.h"
#include "game/disaster/DisasterServices.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/FieldError.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(DiseaseComponent, "Component");
OBJECT_REGISTER(DiseaseDescription, "Description");

namespace {

const DisasterServices& Services() { return DisasterServices::GetCurrent(); }

// Fractions of a month count: 0.5 gives 150 seconds.
System::Time Months(float months) {
    return System::Time::FromSeconds(double(months) * DisasterLimits::SecondsPerMonth);
}

// The outputs are left unset when there is no MapComponent, so callers must test the result before
// using them.
bool Footprint(const ComponentEntity& entity, int32& x, int32& y, int32& w, int32& d) {
    const auto* footprint = entity.GetComponent<MapComponent>();
    if (!footprint) return false;
    footprint->GetRect(x, y, w, d);
    return w > 0 && d > 0;
}

// The ground entities of the entity's footprint, row by row; the entity itself (a building that
// writes its own footprint) is not one of them.
void CollectGround(const ComponentEntity& entity, Collection::Array<AreaEntry>& list) {
    // Entries are appended, never null, so callers can dereference them. Without a map or a
    // footprint the list stays as it was.
    const Map* map = Services().map;
    int32 x, y, w, d;
    if (!map || !Footprint(entity, x, y, w, d)) return;
    Collection::Array<AreaEntry> all;
    map->CollectEntitiesInArea(x, y, w, d, all, false);
    for (int32 i = 0; i < all.GetCount(); ++i)
        if (all[i].entity && all[i].entity != &entity) list.Append(all[i]);
}

}  // namespace

// ---- Description

int32 DiseaseDescription::GetFileVersion() const { return DisasterLimits::DiseaseDescriptionFileVersion; }
Object::Type DiseaseDescription::GetComponentType() const { return DiseaseComponent::GetStaticType(); }

bool DiseaseDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DisasterLimits::DescriptionBlockVersion);
    s.Serialize(firstMonth, "firstMonth");
    // Months count from 0, so 11 is the last one allowed.
    DataField::Check(s, firstMonth >= 0 && firstMonth < DisasterLimits::MonthsPerYear, "firstMonth",
                     System::String::Format("%i is not a month (0 to 11)", firstMonth));
    s.Serialize(lastMonth, "lastMonth");
    DataField::Check(s, lastMonth >= 0 && lastMonth < DisasterLimits::MonthsPerYear, "lastMonth",
                     System::String::Format("%i is not a month (0 to 11)", lastMonth));
    // Once in so many years: the wait for an outbreak.
    DataField::Period(s, outbreakYears, "outbreakYears", DisasterLimits::SecondsPerMonth * DisasterLimits::MonthsPerYear,
                      "years");
    DataField::Period(s, outbreakYearsOwned, "outbreakYearsOwned",
                      DisasterLimits::SecondsPerMonth * DisasterLimits::MonthsPerYear, "years");
    // The clocks' catch-up loops step by these.
    DataField::Period(s, checkMonths, "checkMonths", DisasterLimits::SecondsPerMonth, "months");
    DataField::Period(s, killMonths, "killMonths", DisasterLimits::SecondsPerMonth, "months");
    DataField::Period(s, spreadPeriodMonths, "spreadPeriodMonths", DisasterLimits::SecondsPerMonth, "months");
    DataField::Period(s, durationMonths, "durationMonths", DisasterLimits::SecondsPerMonth, "months");
    s.Serialize(spreadRange, "spreadRange");
    DataField::Check(s, spreadRange >= 0, "spreadRange", System::String::Format("%i is below 0", spreadRange));
    return !s.HasFailed();
}

// ---- Component

DiseaseComponent::DiseaseComponent() {
    // These flags name the three world and update hooks overridden below.
    SetFlags(EntityLimits::HookAddToWorld | EntityLimits::HookRemoveFromWorld | EntityLimits::HookSlowUpdate, 0);
}

// The order of the fields is the save format. The kind goes through a local pointer, so a failed
// read leaves m_hostKind untouched.
void DiseaseComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, DisasterLimits::DiseaseVersion);
    ComponentDescription* kind = m_hostKind.Get();
    Object::ExternalPtr<ComponentDescription>::Serialize(s, kind, "hostKind");
    s.Serialize(m_onPasture, "onPasture");
    m_outbreakClock.Serialize(s, "outbreakClock");
    m_sickTime.Serialize(s, "sickTime");
    m_killClock.Serialize(s, "killClock");
    m_spreadClock.Serialize(s, "spreadClock");
    if (!s.IsReading() || s.HasFailed()) return;
    m_hostKind = kind;
    // Old saves did not list the site in the town.
    if (s.GetVersion() == 0)
        if (TownRegistry* town = Services().registry) town->AddDiseaseSite(this);
}

// The answer is kept for the component's life: IsEmpty and UpdateSick go by it to choose between
// animals and crops.
void DiseaseComponent::OnCreate() {
    const ComponentEntity* owner = GetOwner();
    m_onPasture = owner && DisasterServices::Hosts().IsPasture(*owner) ? 1 : 0;
}

void DiseaseComponent::OnAddToWorld() {
    if (TownRegistry* town = Services().registry) town->AddDiseaseSite(this);
}

// The site leaves the registry first, then any outbreak is ended so that its emitters stop.
void DiseaseComponent::OnRemoveFromWorld() {
    if (TownRegistry* town = Services().registry) town->RemoveDiseaseSite(this);
    EndOutbreak();
}

// TryOutbreak and UpdateSick use the description unchecked and rely on this test.
void DiseaseComponent::SlowUpdate(const System::Time& elapsed) {
    if (!Desc()) return;
    if (IsSick()) UpdateSick(elapsed);
    else TryOutbreak(elapsed);
}

bool DiseaseComponent::GetFootprint(int32& x, int32& y, int32& w, int32& d) const {
    return GetOwner() && Footprint(*GetOwner(), x, y, w, d);
}

// A pasture answers with its animal kind. Elsewhere the first natural resource on the ground
// decides; ground holding only other things gives null, and only bare ground falls back to the
// kind set for planting.
const ComponentDescription* DiseaseComponent::GetHostedKind(const ComponentEntity& entity) {
    DisasterHosts& hosts = DisasterServices::Hosts();
    if (hosts.IsPasture(entity)) return hosts.GetPastureKind(entity);
    Collection::Array<AreaEntry> ground;
    CollectGround(entity, ground);
    for (int32 i = 0; i < ground.GetCount(); ++i)
        if (hosts.IsNaturalResource(*ground[i].entity)) return ground[i].entity->GetTemplate();
    if (ground.GetCount() > 0) return nullptr;
    return hosts.GetPlantedKind(entity);
}

// Goes by what stands there now, not by what is set for planting: a field with a chosen crop but
// bare ground is empty and cannot fall sick.
bool DiseaseComponent::IsEmpty() const {
    const ComponentEntity* owner = GetOwner();
    if (!owner) return true;
    DisasterHosts& hosts = DisasterServices::Hosts();
    if (m_onPasture) return hosts.CountPastureAnimals(*owner) <= 0;
    Collection::Array<AreaEntry> ground;
    CollectGround(*owner, ground);
    for (int32 i = 0; i < ground.GetCount(); ++i)
        if (hosts.IsNaturalResource(*ground[i].entity)) return false;
    return true;
}

void DiseaseComponent::TryOutbreak(const System::Time& elapsed) {
    const DiseaseDescription* d = Desc();
    const DisasterServices& services = Services();
    if (services.GetDisabledDisasters() & DisasterLimits::NoOutbreaks) return;
    // 1000 s into the year gives 1000 / 3600 x 12 = 3.33, so month 3.
    int32 month = static_cast<int32>(services.GetTimeOfYear().AsSecondsDouble() / DisasterLimits::SecondsPerYear *
                                     DisasterLimits::MonthsPerYear);
    // A time of exactly 3600 s would give month 12; it counts as month 0.
    if (month >= DisasterLimits::MonthsPerYear || month < 0) month = 0;
    // Both end months belong to the window. Outside it the clock stands still and keeps what it
    // had counted.
    if (month < d->firstMonth || month > d->lastMonth) return;
    GameClock::CountOn(m_outbreakClock, elapsed);
    const System::Time period = Months(d->checkMonths);
    int32 x = 0, y = 0, w = 0, h = 0;
    const bool placed = GetFootprint(x, y, w, h);
    // One draw for each full period, so a long update makes as many draws as several short ones. A
    // clock exactly at the period waits for the next update.
    while (m_outbreakClock > period) {
        m_outbreakClock -= period;
        const bool owned = placed && services.map && services.map->AreaHasOwner(x, y, w, h, m_hostKind.Get());
        const float years = owned ? d->outbreakYearsOwned : d->outbreakYears;
        // Spreads one expected outbreak over the given years: with checkMonths 3 and years 5 there
        // are 4 checks a year, 20 in all, so each has a chance of 0.05.
        const float chance = 1.0f / ((float(DisasterLimits::MonthsPerYear) / d->checkMonths) * years);
        if (chance > services.RandFloat()) StartOutbreak();
        // Asks for the state rather than the draw, because StartOutbreak may refuse; the remaining
        // periods then still get their draws.
        if (IsSick()) {
            // The rest of the time belongs to the next window.
            m_outbreakClock = System::Time();
            break;
        }
    }
}

void DiseaseComponent::StartOutbreak() {
    const DiseaseDescription* d = Desc();
    ComponentEntity* owner = GetOwner();
    // Another site's spread also calls this, so a site already sick is refused here; otherwise
    // each new infection would restart its duration and clocks.
    if (!d || !owner || IsSick() || IsEmpty()) return;
    // A site not yet in the operating state cannot fall sick; one without a state machine is let
    // through.
    if (const auto* machine = owner->GetComponent<StateMachineComponent>())
        if (machine->GetMachine().GetState() < DisasterLimits::StateOperating) return;
    const DisasterServices& services = Services();
    const System::String name = services.session ? services.session->GetDisplayName(*owner) : System::String();
    services.PostEvent(DisasterLimits::EventOutbreak, DisasterLimits::EventKind, owner, name);
    if (auto* particles = owner->GetComponent<ParticleComponent>())
        for (int32 i = 0; i < particles->GetEmitterCount(); ++i) particles->StartEmitter(i);
    m_sickTime = Months(d->durationMonths);
    m_killClock = System::Time();
    m_spreadClock = System::Time();
}

void DiseaseComponent::UpdateSick(const System::Time& elapsed) {
    const DiseaseDescription* d = Desc();
    GameClock::RunDown(m_sickTime, elapsed);
    GameClock::CountOn(m_killClock, elapsed);
    GameClock::CountOn(m_spreadClock, elapsed);
    // Tested before the kill and spread loops, so the update in which the sickness runs out kills
    // and spreads nothing more, whatever the clocks hold.
    if (m_sickTime <= System::Time() || IsEmpty()) {
        EndOutbreak();
        return;
    }
    const System::Time kill = Months(d->killMonths);
    // With killMonths 0.5 the period is 150 s: a clock at 400 s kills twice and keeps 100 s. If
    // the last crop or animal goes here, the next update ends the outbreak.
    while (m_killClock > kill) {
        m_killClock -= kill;
        if (m_onPasture) KillAnimal();
        else KillCrop();
    }
    const System::Time spread = Months(d->spreadPeriodMonths);
    while (m_spreadClock > spread) {
        m_spreadClock -= spread;
        SpreadOnce();
    }
}

// Makes one try at one cell. A miss is not drawn again, so the range and how densely sites stand
// decide how fast the sickness travels.
void DiseaseComponent::SpreadOnce() {
    const DiseaseDescription* d = Desc();
    const DisasterServices& services = Services();
    ComponentEntity* owner = GetOwner();
    Map* map = services.map;
    int32 x, y, w, h;
    if (!map || !owner || !GetFootprint(x, y, w, h)) return;
    const int32 last = map->GetSize() - 1;
    // Offsets start from the middle of the footprint: x 10 and width 5 give column 12.
    int32 column = x + w / 2 + services.RandTol(d->spreadRange);
    int32 row = y + h / 2 + services.RandTol(d->spreadRange);
    // Keeps the cell index on the map. On a map of 256 cells a side, column 260 becomes 255, so
    // draws past the edge land on the border cells.
    column = std::clamp(column, 0, last);
    row = std::clamp(row, 0, last);
    ComponentEntity* target = map->GetZoneOrOccupant(map->CellIndex(column, row));
    // A draw that falls back on the sick site itself uses up the try.
    if (!target || target == owner) return;
    auto* disease = target->GetComponent<DiseaseComponent>();
    if (!disease) return;
    // Only a site hosting the same kind catches it. The month window and the chance belong to
    // TryOutbreak, so a spread can infect outside them, but the refusals in StartOutbreak still
    // hold.
    if (GetHostedKind(*target) == GetHostedKind(*owner)) disease->StartOutbreak();
}

void DiseaseComponent::KillCrop() {
    const ComponentEntity* owner = GetOwner();
    if (!owner) return;
    Collection::Array<AreaEntry> ground;
    CollectGround(*owner, ground);
    if (ground.GetCount() == 0) return;
    DisasterHosts& hosts = DisasterServices::Hosts();
    // Picks at random with repeats, since the ground may also hold things that are no crop or are
    // claimed by a worker. The limit of 50 ends the search when nothing suits, and this period
    // then passes without a kill.
    for (int32 pick = 0; pick < DisasterLimits::KillPicks; ++pick) {
        ComponentEntity* crop = ground[Services().Rand(ground.GetCount())].entity;
        if (hosts.IsNaturalResource(*crop) && !hosts.IsResourceClaimed(*crop)) {
            hosts.KillCrop(*crop);
            return;
        }
    }
}

void DiseaseComponent::KillAnimal() {
    const ComponentEntity* owner = GetOwner();
    EntityManager* entities = Services().entities;
    DisasterHosts& hosts = DisasterServices::Hosts();
    // Read once, which holds because at most one animal is removed per call.
    const int32 count = owner ? hosts.CountPastureAnimals(*owner) : 0;
    if (count <= 0) return;
    for (int32 pick = 0; pick < DisasterLimits::KillPicks; ++pick) {
        ComponentEntity* animal = hosts.GetPastureAnimal(*owner, Services().Rand(count));
        // A null or targeted animal costs one pick and another is drawn.
        if (animal && !hosts.IsAnimalTargeted(*animal)) {
            if (entities) entities->Remove(animal);
            return;
        }
    }
}

// Also called for a site that is not sick, when it leaves the world, so each step must be harmless
// then.
void DiseaseComponent::EndOutbreak() {
    ComponentEntity* owner = GetOwner();
    if (auto* particles = owner ? owner->GetComponent<ParticleComponent>() : nullptr) particles->StopAllEmitters();
    // The next draw is a whole check period away once the sickness is over.
    m_outbreakClock = System::Time();
    m_sickTime = System::Time();
    m_killClock = System::Time();
    m_spreadClock = System::Time();
    // Taken after the deaths, so it reflects what is left on the site. TryOutbreak passes it to
    // the ownership test that picks between the two outbreak rates. The cast is needed because the
    // member holds a non-const pointer.
    m_hostKind = owner ? const_cast<ComponentDescription*>(GetHostedKind(*owner)) : nullptr;
}
