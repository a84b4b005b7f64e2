/*
 * Gets a pile on the ground carried to a store, with one job per pile. Assign works out how much
 * the citizen can take, makes sure a store will have it, and fills the rest of his hands from free
 * piles close by, each ordered under its own job. m_state and m_worker say whether a pile is free,
 * has a carrier on the way or is picked up, and the task reports move them on. RefusesAtOnce and
 * GetQuickRefusalGoods give cheap answers from that state, so changes to it have to be announced
 * through NoteQuickAnswer.
 */
#include "game/work/Pickup.h"

#include <algorithm>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(Pickup, "Work");

namespace {

int32 SpaceOf(const ComponentDescription* item) {
    const RawMaterialDescription* goods = GetGoods(item);
    // At least 1, even for goods without a description or with no space given, because Assign
    // divides by this value.
    return goods && goods->spacePerUnit > 0 ? goods->spacePerUnit : 1;
}

struct PileCandidate {
    int32 cell = -1;
    int32 approach = -1;
    int32 cost = 0;
    Pickup* job = nullptr;
    ComponentEntity* pile = nullptr;
    int32 quantity = 0;
    const ComponentDescription* item = nullptr;
};

}  // namespace

Pickup::Pickup(ComponentEntity* pile, const Profession* oldProfession) : Work(pile) {
    m_oldProfession = const_cast<Profession*>(oldProfession);
}

int32 Pickup::Assign(CitizenComponent* citizen, System::Time* clock) {
    const WorkServices& services = Services();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    ComponentEntity* site = GetSite();
    PileInfo own;
    if (m_state != Free) return WorkLimits::NotNow;
    if (!citizen || !map || !citizens || !services.goods || !services.registry || !services.work || !site ||
        !services.goods->GetPile(site, own) || own.quantity <= 0)
        return WorkLimits::NotNow;

    // A pile larger than the free hands: a carrier with goods delivers first; one with empty
    // hands takes what he can and leaves the rest for the next carrier.
    const int32 space = SpaceOf(own.item);
    const int32 room = citizens->GetFreeCarryCapacity(*citizen);
    int32 amount = own.quantity;
    if (room < own.quantity * space) {
        if (citizens->IsCarrying(*citizen)) {
            citizens->DeliverCarriedGoods(*citizen);
            return WorkLimits::Taken;
        }
        // Whole units only: a pile of 10 units at 3 space each needs 30, so a citizen with 20 free
        // takes 20 / 3 = 6 and leaves 4.
        amount = room / space;
        if (amount <= 0) return WorkLimits::NotNow;
    }
    const bool partial = amount < own.quantity;
    // The town is asked before any path work, and with the amount this citizen would take rather
    // than the whole pile.
    if (!services.registry->CanStoreAnywhere(own.item, amount)) return WorkLimits::NotNow;

    const int32 pileCell = GetSiteTile();
    const int32 from = citizens->GetCell(*citizen);
    if (!map->IsValidCell(pileCell) || !map->IsValidCell(from)) return WorkLimits::NotNow;
    const int32 approach = map->FindNeighbourToward(pileCell, from, WorkLimits::ApproachMask);
    if (approach < 0 || !map->AreConnected(WorkLimits::WalkMask, approach, from)) return WorkLimits::NotNow;
    if (!IsWithinReach(citizen, approach, from, clock)) return WorkLimits::Cannot;
    Math::Vector3 access;
    ComponentEntity* target = services.registry->FindStorageFor(approach, own.item, amount, true, access, nullptr);
    if (!target) return WorkLimits::NotNow;

    std::vector<PileCandidate> candidates;
    candidates.push_back({pileCell, approach, map->TravelCost(from, pileCell), this, site, amount, own.item});
    // The free piles around this one, when the carrier takes this one whole.
    const auto* targetStock = target->GetComponent<StorageComponent>();
    const int32 n = map->GetSize();
    for (int32 dy = -WorkLimits::PickupNeighbourhood; dy <= WorkLimits::PickupNeighbourhood && !partial; ++dy)
        for (int32 dx = -WorkLimits::PickupNeighbourhood; dx <= WorkLimits::PickupNeighbourhood; ++dx) {
            const int32 column = pileCell % n + dx, row = pileCell / n + dy;
            if ((dx == 0 && dy == 0) || !map->IsInsideCell(column, row)) continue;
            const int32 cell = map->CellIndex(column, row);
            ComponentEntity* e = map->GetStructure(cell) ? map->GetStructure(cell) : map->GetGroundEntity(cell);
            PileInfo info;
            if (!e || !services.goods->GetPile(e, info) || info.quantity <= 0) continue;
            // One unit fitting into the store chosen for this pile is enough to make a neighbour a
            // candidate; its full quantity is not tested against the store.
            if (!targetStock || !targetStock->CanStore(info.item, 1)) continue;
            const int32 near = map->FindNeighbourToward(cell, from, WorkLimits::ApproachMask);
            if (near < 0 || !map->AreConnected(WorkLimits::WalkMask, near, from)) continue;
            const auto* work = e->GetComponent<WorkComponent>();
            auto* job = work ? Object::Cast<Pickup>(static_cast<Object::Base*>(services.work->GetWork(work->GetJobId())))
                             : nullptr;
            // Leaves out things that have no pickup job and piles that already have a carrier. The
            // test against this job stops its own pile from being listed twice, should the same
            // entity also answer on a neighbouring cell.
            if (!job || job == this || job->m_worker || job->m_state != Free) continue;
            candidates.push_back({cell, near, map->TravelCost(from, cell), job, e, info.quantity, info.item});
        }
    // Nearest first; equal costs by cell, so the order is the same every run.
    std::sort(candidates.begin(), candidates.end(), [](const PileCandidate& a, const PileCandidate& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.cell < b.cell;
    });

    int32 left = room;
    bool first = true;
    for (const PileCandidate& c : candidates) {
        const int32 need = c.quantity * SpaceOf(c.item);
        // A pile that does not fit is skipped, not split, and later ones are still tried: with 20
        // free and needs of 12, 9 and 6 in order of cost, the first and third are taken. This
        // job's own amount fits into empty room by itself, so at least one order goes out.
        if (need > left) continue;
        left -= need;
        PickupOrder order;
        order.jobId = c.job->GetJobId();
        order.pile = c.pile;
        order.point = CellPoint(c.approach);
        order.cell = c.cell;
        order.amount = c.quantity;
        // Positive only when a part of this pile is taken; OnTaskDone likewise reads positive
        // flags as a part and frees the pile again.
        order.taskArgument = c.job == this && partial ? amount : 0;
        // Only the first order sent carries this, since all of them make up one trip.
        order.clearFirst = first;
        first = false;
        citizens->PickupItem(*citizen, order);
        c.job->SendCarrier(citizen);
    }
    citizens->SetCurrentJob(*citizen, GetJobId(), services.general);
    return WorkLimits::Taken;
}

// True spares the caller a full Assign. False promises nothing: it also covers the cases that
// cannot be judged here, and Assign then decides.
bool Pickup::RefusesAtOnce(const WorkAsker& asker) const {
    if (m_state != Free) return true;
    const WorkServices& services = Services();
    const ComponentEntity* site = GetSite();
    if (!site || !services.citizens || !services.registry) return false;
    // Goods of which no store takes even one: whatever part of the pile the citizen could take
    // is refused (a unit's space is never negative, so more never fits where one does not).
    // One who already carries goods may be sent to deliver them instead, so he is asked.
    if (!m_item) {
        m_item = site->GetTemplate();
        m_goods = GetGoods(m_item);
    }
    if (!m_goods || m_goods->spacePerUnit < 0) return false;
    return asker.RefusesPileOf(m_item);
}

// Names the goods by which this pile can be refused, or null when they cannot speak for it: the
// pile is not free, has a carrier, or its goods lack a usable space per unit.
const ComponentDescription* Pickup::GetQuickRefusalGoods() const {
    if (m_state != Free || m_worker || !GetSite()) return nullptr;
    if (!m_item) {
        m_item = GetSite()->GetTemplate();
        m_goods = GetGoods(m_item);
    }
    return m_goods && m_goods->spacePerUnit >= 0 ? m_item : nullptr;
}

void Pickup::SetState(int32 state, CitizenComponent* worker) {
    const bool changed = state != m_state || worker != m_worker;
    m_state = state;
    m_worker = worker;
    // Repeating the same state and worker announces nothing, so callers may set Free again after a
    // task report has already done so.
    if (changed) NoteQuickAnswer();
}

bool Pickup::TakeOver(CitizenComponent* citizen, System::Time* clock) {
    if (m_state == Free || !m_worker || !citizen || m_worker->profession == citizen->profession) return false;
    // Kept aside because clearing his actions can report the task abandoned, which sets m_worker
    // to null. The state must be Free before Assign is called, as it refuses anything else.
    CitizenComponent* old = m_worker;
    if (WorkCitizens* citizens = Services().citizens) citizens->ClearActions(*old);
    SetState(Free, nullptr);
    if (Assign(citizen, clock) == WorkLimits::Taken) return true;
    // The newcomer could not take the pile, so it is offered to the former carrier again. His
    // answer does not change the result: the takeover failed either way.
    Assign(old, clock);
    return false;
}

bool Pickup::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    // A part taken leaves the rest of the pile free for the next carrier.
    SetState(flags > 0 ? Free : PickedUp, nullptr);
    return false;
}

void Pickup::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32) {
    SetState(Free, nullptr);
}

void Pickup::CancelWorkers() {
    if (m_state != OnTheWay || !m_worker) return;
    // Copied first, since the abandoned report may empty m_worker while his actions are being
    // cleared.
    CitizenComponent* worker = m_worker;
    if (WorkCitizens* citizens = Services().citizens) citizens->ClearActions(*worker);
    SetState(Free, nullptr);
}

bool Pickup::PruneWorkers() {
    // A carrier who no longer has a task for this job will send no report, so the pile is freed
    // here; false tells that he was dropped.
    if (m_worker && !FindWorkerTask(m_worker)) {
        SetState(Free, nullptr);
        return false;
    }
    return true;
}

void Pickup::AfterLoad(int32) {
    const WorkServices& services = Services();
    // Moves the loaded job from the profession it was saved under to the general one, the same
    // that Assign gives its carriers.
    if (services.work) services.work->MoveProfession(GetJobId(), m_oldProfession.Get(), services.general);
}

void Pickup::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::PickupVersion);
    s.Serialize(m_state, "state");
    Object::InternalBasePtr::SerializeAs(s, m_worker, "worker");
    if (s.GetVersion() >= WorkLimits::PickupOldProfessionSince) m_oldProfession.Serialize(s, "oldProfession");
    // A number outside the known states becomes Free, so the pile can be offered again. Loading
    // writes the fields directly instead of through SetState, which is why the quick answer is
    // announced separately afterwards.
    if (s.IsReading() && (m_state < Free || m_state > PickedUp)) m_state = Free;
    if (s.IsReading()) NoteQuickAnswer();
}
