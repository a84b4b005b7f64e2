/*
 * Gives each fisher a standing slot and a catch spot and tracks both until his task reports back.
 * Assign takes the first free slot and spot, samples random cells around the site for fish, and
 * starts a fishing chain, a wait or the removal of an old catch. Slot and spot numbers travel
 * packed in the task argument, and ReleaseTask unpacks them when the task is done or abandoned.
 * PruneWorkers repairs both tables when a task has vanished without a report.
 */
#include "game/work/FishingWork.h"

#include <algorithm>

#include "game/citizen/ChainBuildersNature.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/FishingComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/NatureWorkLimits.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(FishingWork, "Work");

using namespace NatureWorkLimits;

namespace {

constexpr int32 MinReferenceBytes = 1;
constexpr int32 MinStateBytes = 4;

// Points beyond the 4-bit fields of a task argument cannot be named: a place keeps the first 16.
int32 CountPoints(const ComponentEntity* site, int32 kind) {
    const auto* interact = site ? site->GetComponent<InteractComponent>() : nullptr;
    return interact ? std::min(interact->CountPoints(kind), MaxFishingPoints) : 0;
}

}  // namespace

FishingWork::FishingWork(ComponentEntity* site) : Work(site) {
    // Both tables get their size from the site's interaction points here; a missing site or
    // InteractComponent leaves them empty.
    m_slots.assign(size_t(CountPoints(site, StandPointKind)), nullptr);
    m_spots.assign(size_t(CountPoints(site, CatchSpotKind)), SpotFree);
}

const Profession* FishingWork::GetProfession() const {
    ComponentEntity* site = GetSite();
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

bool FishingWork::HasWorkers() const {
    return std::any_of(m_slots.begin(), m_slots.end(), [](const CitizenComponent* c) { return c != nullptr; });
}

int32 FishingWork::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    Map* map = services.map;
    ComponentEntity* site = GetSite();
    const auto* interact = site ? site->GetComponent<InteractComponent>() : nullptr;
    const auto* fishing = site ? site->GetComponent<FishingComponent>() : nullptr;
    if (!citizen || !map || !services.citizens || !interact || !fishing) return WorkLimits::NotNow;

    const bool full = services.registry && services.registry->IsAtLimit(EconomyLimits::Category::Food);
    // Set before the return below, so that the icon is also cleared on the first call after the
    // stock has dropped.
    if (auto* icon = site->GetComponent<StatusIconComponent>()) icon->SetStatus(WorkLimits::IconOutputFull, full);
    if (full) return WorkLimits::NotNow;

    const auto freeSlot = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (freeSlot == m_slots.end()) return WorkLimits::NotNow;
    const int32 slot = static_cast<int32>(freeSlot - m_slots.begin());

    // The first usable spot wins. A used spot becomes free again when its cell is seen to hold no
    // ground entity, which is checked here and not when the catch is taken away. A reserved spot
    // is passed over.
    int32 spot = -1;
    for (int32 i = 0; i < GetSpotCount() && spot < 0; ++i) {
        const int32 cell = map->CellIndexAt(interact->GetPointTransform(CatchSpotKind, i));
        if (m_spots[size_t(i)] == SpotUsed && map->IsValidCell(cell) && !map->GetGroundEntity(cell))
            m_spots[size_t(i)] = SpotFree;
        if (m_spots[size_t(i)] == SpotFree) spot = i;
    }
    if (spot < 0) {
        // Every spot still holds a catch: the fisher helps carry one away.
        for (int32 i = 0; i < GetSpotCount(); ++i) {
            const int32 cell = map->CellIndexAt(interact->GetPointTransform(CatchSpotKind, i));
            ComponentEntity* catchPile = map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
            const auto* work = catchPile ? catchPile->GetComponent<WorkComponent>() : nullptr;
            // The citizen is offered the pile's own job, so he takes neither a slot nor a spot
            // here; a refusal moves on to the next pile.
            if (work && services.work && services.work->TryWorkById(citizen, work->GetJobId(), true))
                return WorkLimits::Taken;
        }
        return WorkLimits::NotNow;
    }

    float heading = 0.0f;
    const Math::Vector3 stand = interact->GetPointTransform(StandPointKind, slot, &heading);
    const int32 from = CitizenCell(*citizen);
    const int32 standCell = map->CellIndexAt(stand);
    // The walk is checked to the standing point and not to the water, since the fisher works from
    // the shore point.
    if (!map->IsValidCell(from) || !map->AreConnected(WorkLimits::WalkMask, from, standCell)) return WorkLimits::NotNow;

    const FishingDescription* d = fishing->GetFishing();
    const uint32 waterTypes = d ? d->fishCellTypes : WildlifeLimits::DefaultFishCellTypes;
    const int32 radius = [&] {
        const ComponentDescription* templ = site->GetTemplate();
        const RadiusDescription* r = templ ? templ->FindDescription<RadiusDescription>() : nullptr;
        // Without a radius description the disc shrinks to the site's own tile.
        return r ? r->radius : 0;
    }();
    const int32 n = map->GetSize();
    // A tile index is row times map size plus column: with a size of 100, tile 1234 is column 34,
    // row 12.
    const int32 cx = GetSiteTile() % n, cy = GetSiteTile() / n;
    int32 fishCell = -1;
    for (int32 sample = 0; sample < FishingSamples && fishCell < 0 && map->IsValidCell(GetSiteTile()); ++sample) {
        int32 cell = -1;
        // Offsets are drawn from a square and those outside the disc or the map are drawn again:
        // with radius 5, (3, 4) gives 25 and passes, while (4, 4) gives 32 and is redrawn. If
        // every redraw misses, the cell stays -1 and the sample is lost.
        for (int32 draw = 0; draw <= MaxRedraws && cell < 0; ++draw) {
            const int32 dx = services.random ? services.random->RandTol(radius) : 0;
            const int32 dy = services.random ? services.random->RandTol(radius) : 0;
            if (dx * dx + dy * dy <= radius * radius && map->IsInsideCell(cx + dx, cy + dy))
                cell = map->CellIndex(cx + dx, cy + dy);
        }
        // The cell type selects one bit of the mask, so type 3 needs the bit of value 8. Requiring
        // a fish count above zero also keeps the division for the multiplier below defined.
        if (cell >= 0 && ((1u << map->GetCellType(cell)) & waterTypes) && map->GetFish(cell) > 0) fishCell = cell;
    }

    if (fishCell >= 0) {
        FishingChain chain;
        chain.jobId = GetJobId();
        chain.site = site;
        chain.point = stand;
        chain.heading = heading;
        chain.fish = d ? d->fish.Get() : nullptr;
        // The catch per trip is divided by the count on the cell: 6 per trip on a cell with a
        // count of 3 gives a multiplier of 2.
        chain.fishMultiplier = fishing->GetCatchPerTrip() / static_cast<float>(map->GetFish(fishCell));
        chain.outputCell = map->CellIndexAt(interact->GetPointTransform(CatchSpotKind, spot));
        // The low bits hold the slot and the next field the spot with a marker. The marker tells
        // spot 0 from no spot at all, because a waiting fisher's argument is the bare slot.
        chain.taskArgument = slot | ((spot | FishingMarkerBeforeShift) << FishingSpotShift);
        services.citizens->Fish(*citizen, chain);
        // Reserved until the task ends, so that no second fisher is sent to drop a catch on the
        // same spot.
        m_spots[size_t(spot)] = SpotReserved;
        services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_slots[size_t(slot)] = citizen;
        m_waitCount = 0;
        return WorkLimits::Taken;
    }
    // The count is shared by all fishers of the place and goes back to zero when fish are found. A
    // limit of 3 would allow four waits, at counts 0 to 3; after that a citizen is sent to deliver
    // what he carries or is turned away, though each call still searches first.
    if (m_waitCount > FishingMaxWaits) {
        if (!services.citizens->IsCarrying(*citizen)) return WorkLimits::NotNow;
        services.citizens->DeliverCarriedGoods(*citizen);
        return WorkLimits::Taken;
    }
    // A wait occupies the slot but leaves the spot free, as no catch will be laid there.
    services.citizens->Wait(*citizen, GetJobId(), slot);
    services.citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
    m_slots[size_t(slot)] = citizen;
    ++m_waitCount;
    return WorkLimits::Taken;
}

// Frees the slot but marks the spot used, not free, even after an abandoned task: a catch may
// already lie there, and Assign looks at the cell before giving the spot out again. Numbers beyond
// the tables are ignored.
void FishingWork::ReleaseTask(int32 flags) {
    const int32 slot = flags & FishingSlotBits;
    if (slot < GetSlotCount()) m_slots[size_t(slot)] = nullptr;
    const int32 spot = (flags >> FishingSpotShift) & FishingSlotBits;
    if ((flags & FishingMarker) && spot < GetSpotCount()) m_spots[size_t(spot)] = SpotUsed;
}

bool FishingWork::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    ReleaseTask(flags);
    return false;
}

void FishingWork::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) { ReleaseTask(flags); }

void FishingWork::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    for (CitizenComponent*& slot : m_slots) {
        CitizenComponent* worker = slot;
        // The slot is freed first: a chain that no longer reports here would keep it taken.
        slot = nullptr;
        if (worker && citizens) citizens->ClearActions(*worker);
    }
}

bool FishingWork::PruneWorkers() {
    bool dropped = false;
    // Collects the spots that tasks still running refer to, so that the reservations left over can
    // be told apart below.
    std::vector<bool> named(m_spots.size(), false);
    for (CitizenComponent*& slot : m_slots) {
        if (!slot) continue;
        int32 argument = 0;
        if (!FindWorkerTask(slot, &argument)) {
            slot = nullptr;
            dropped = true;
            continue;
        }
        const int32 spot = (argument >> FishingSpotShift) & FishingSlotBits;
        if ((argument & FishingMarker) && spot < GetSpotCount()) named[size_t(spot)] = true;
    }
    // A reservation whose task is gone would block its spot for good, since Assign skips reserved
    // spots. Marking it used lets the next search check the cell and free it.
    if (dropped)
        for (size_t i = 0; i < m_spots.size(); ++i)
            if (m_spots[i] == SpotReserved && !named[i]) m_spots[i] = SpotUsed;
    return !dropped;
}

void FishingWork::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, FishingWorkVersion);
    int32 slots = GetSlotCount();
    // More points than the limit would not fit the fields of the task argument, so such a save is
    // refused.
    if (!s.SerializeCount(slots, "slotCount", MinReferenceBytes) || slots > MaxFishingPoints) {
        if (s.IsReading() && !s.HasFailed()) s.Fail("fishing job: too many standing points");
        return;
    }
    if (s.IsReading()) m_slots.assign(size_t(slots), nullptr);
    for (CitizenComponent*& slot : m_slots) {
        Object::Internal* object = slot;
        Object::InternalBasePtr::Serialize(s, object, Object::Internal::GetStaticType(), "slot");
        if (s.IsReading()) slot = Object::Cast<CitizenComponent>(static_cast<Object::Base*>(object));
    }
    int32 spots = GetSpotCount();
    if (!s.SerializeCount(spots, "spotCount", MinStateBytes) || spots > MaxFishingPoints) {
        if (s.IsReading() && !s.HasFailed()) s.Fail("fishing job: too many catch spots");
        return;
    }
    if (s.IsReading()) m_spots.assign(size_t(spots), SpotFree);
    for (int32& state : m_spots) {
        s.Serialize(state, "spotState");
        // An unknown state is read as used rather than free, so the cell is checked before a
        // fisher gets the spot.
        if (s.IsReading() && (state < SpotFree || state > SpotUsed)) state = SpotUsed;
    }
    s.Serialize(m_waitCount, "waitCount");
}
