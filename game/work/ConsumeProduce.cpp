/*
 * Assign goes down a fixed list of chores and hands out the first that can be done; a worker who
 * hauls or produces for this job holds a slot meanwhile. The task flags carry slot and output
 * point to EndTask, which OnTaskDone and OnTaskAbandoned both use to release them. An output point
 * goes from free to reserved at Assign, to holding at EndTask, and back to free in a later Assign
 * that finds its cell empty. Output is booked at Assign and given back by EndTask on abandonment,
 * while PruneWorkers clears slots whose task has vanished.
 */
#include "game/work/ConsumeProduce.h"

#include <algorithm>

#include "game/citizen/ChainBuildersWork.h"
#include "game/citizen/CitizenComponent.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(ConsumeProduce, "Work");

namespace {

// Never below 1, because Assign divides the free carrying room by it.
int32 SpaceOf(const ComponentDescription* item) {
    const RawMaterialDescription* goods = GetGoods(item);
    return goods && goods->spacePerUnit > 0 ? goods->spacePerUnit : 1;
}

// The output counts as part of the recipe, so finished goods in the workshop's own stock are not
// carried out as foreign goods.
bool IsPartOf(const Recipe& recipe, const ComponentDescription* item) {
    if (recipe.output.Get() == item) return true;
    return std::any_of(recipe.inputs.begin(), recipe.inputs.end(),
                       [item](const RecipeInput& in) { return in.itemType.Get() == item; });
}

void SetIcon(ComponentEntity* site, int32 bit, bool on) {
    if (auto* icon = site->GetComponent<StatusIconComponent>()) icon->SetStatus(static_cast<uint32>(bit), on);
}

// Slot 3 with point 2 gives 3 | 2 << 8 = 515; SlotOf reads back 515 & 127 = 3 and PointOf 515 >> 8
// = 2. A plain haul passes only its slot, so its point reads as 0 and means nothing.
int32 Flags(int32 slot, int32 point) { return slot | point << WorkLimits::TaskPointShift; }
int32 SlotOf(int32 flags) { return flags & WorkLimits::TaskSlotMask; }
int32 PointOf(int32 flags) { return flags >> WorkLimits::TaskPointShift & WorkLimits::TaskSlotMask; }

}  // namespace

ConsumeProduce::ConsumeProduce(ComponentEntity* site, Object::Type messageType, int32 messageNumber)
    : Work(site), m_messageType(messageType), m_messageNumber(messageNumber) {
    // Without a site or interact points both lists stay empty, and Assign then answers NotNow for
    // want of a slot.
    const auto* interact = site ? site->GetComponent<InteractComponent>() : nullptr;
    if (!interact) return;
    // Slot and point numbers travel in 7 bits of the task flags.
    const int32 slots = std::min(interact->CountPoints(InteractDescription::Use), WorkLimits::MaxWorkshopPoints);
    const int32 points = std::min(interact->CountPoints(InteractDescription::Create), WorkLimits::MaxWorkshopPoints);
    m_slots.assign(static_cast<size_t>(slots), nullptr);
    m_points.assign(static_cast<size_t>(points), WorkLimits::PointFree);
}

// With a fixed choice only the given recipe's output matters. With random choice one output at its
// limit stops the whole workshop, whichever recipe was drawn. An output without a category
// (negative row) has no limit here.
bool ConsumeProduce::IsOutputFull(const ConsumeProduceComponent& producer, int32 recipe) const {
    const TownRegistry* town = Services().registry;
    const ConsumeProduceDescription* d = producer.GetRecipes();
    if (!town || !d) return false;
    auto full = [town](const Recipe& r) {
        const int32 row = GetResourceCategory(r.output.Get());
        return row >= 0 && town->IsAtLimit(row);
    };
    if (!producer.IsRandomChoice()) return full(d->recipes[static_cast<size_t>(recipe)]);
    return std::any_of(d->recipes.begin(), d->recipes.end(), full);
}

int32 ConsumeProduce::Assign(CitizenComponent* citizen, System::Time*) {
    const WorkServices& services = Services();
    ComponentEntity* site = GetSite();
    Map* map = services.map;
    WorkCitizens* citizens = services.citizens;
    TownRegistry* town = services.registry;
    if (!citizen || !site || !map || !citizens || !town || !services.work) return WorkLimits::NotNow;
    const auto* interact = site->GetComponent<InteractComponent>();
    auto* producer = site->GetComponent<ConsumeProduceComponent>();
    const ConsumeProduceDescription* d = producer ? producer->GetRecipes() : nullptr;
    auto* stock = site->GetComponent<StorageComponent>();
    const auto* location = site->GetComponent<StorageLocationComponent>();
    if (!interact || !d || d->recipes.empty() || !stock) return WorkLimits::NotNow;
    const int32 r = producer->ChooseRecipe();
    const Recipe& recipe = d->recipes[static_cast<size_t>(r)];

    const bool full = IsOutputFull(*producer, r);
    SetIcon(site, WorkLimits::IconOutputFull, full);
    if (full || !producer->BelowLimit()) {
        // Only the building's own limit halts the producer. A full town stock just makes this call
        // answer NotNow, and a later Assign tests it again.
        if (!producer->BelowLimit()) producer->Halt();
        // The missing-input icon goes out, since inputs are not what holds the workshop up now.
        SetIcon(site, WorkLimits::IconNotProducing, false);
        return WorkLimits::NotNow;
    }

    // No slot at all is "not now" before any draw: Rand(0) has no answer.
    const int32 slots = GetSlotCount();
    if (slots == 0 || !services.random) return WorkLimits::NotNow;
    // The search starts at a random slot and wraps around, so each slot is tried once: with 4
    // slots and start 3 the order is 3, 0, 1, 2. Hauls need a slot too, so the slot count caps
    // haulers and producers together.
    const int32 start = services.random->Rand(slots);
    int32 slot = -1;
    for (int32 i = 0; i < slots && slot < 0; ++i)
        if (!m_slots[static_cast<size_t>((start + i) % slots)]) slot = (start + i) % slots;
    if (slot < 0) return WorkLimits::NotNow;

    const int32 from = citizens->GetCell(*citizen);
    const int32 siteTile = GetSiteTile();
    // Called once the chain is queued, to book the worker on his slot. The paths that only send
    // him to unload, or pass him on to a pile's job, skip it and leave the slot free.
    auto take = [&](int32 s) {
        citizens->SetCurrentJob(*citizen, GetJobId(), GetProfession());
        m_slots[static_cast<size_t>(s)] = citizen;
        return WorkLimits::Taken;
    };

    // Goods that are no part of the recipe go to a storage first.
    const std::vector<StorageEntry> entries = stock->GetEntries();
    for (const StorageEntry& entry : entries) {
        // Tested against the recipe chosen in this call, so an input that only another recipe
        // needs is carried out as well.
        if (IsPartOf(recipe, entry.itemType) || entry.count - entry.reserved <= 0) continue;
        const int32 space = SpaceOf(entry.itemType);
        const int32 room = citizens->GetFreeCarryCapacity(*citizen);
        int32 amount = entry.count - entry.reserved;
        // 8 free units of space 3 need 24; with room for 10 the load becomes 10 / 3 = 3 units.
        if (room < amount * space) amount = room / space;
        if (amount <= 0) {
            citizens->DeliverCarriedGoods(*citizen);
            return WorkLimits::Taken;
        }
        Math::Vector3 destinationPoint;
        ComponentEntity* destination = town->FindStorageFor(siteTile, entry.itemType, amount, true, destinationPoint, site);
        // Foreign goods that no storage takes stay where they are and do not stop production.
        if (!destination) continue;
        if (!map->IsValidCell(from) || !map->IsValidCell(siteTile) ||
            !map->AreConnected(WorkLimits::WalkMask, from, siteTile))
            return WorkLimits::NotNow;
        Math::Vector3 pickupPoint;
        if (location) {
            if (location->FindAccessCell(map->CellIndexAt(destinationPoint), pickupPoint) < 0) continue;
        } else if (interact->CountPoints(InteractDescription::Use) > 0) {
            pickupPoint = interact->GetPointTransform(InteractDescription::Use, 0);
        } else {
            continue;
        }
        HaulOrder order;
        order.jobId = GetJobId();
        order.source = site;
        order.sourcePoint = pickupPoint;
        order.destination = destination;
        order.destinationPoint = destinationPoint;
        order.item = entry.itemType;
        order.amount = amount;
        // Only the slot, without TaskProduction or TaskCreatesOutput: EndTask then frees the slot
        // and leaves the step counter and the output points alone.
        order.taskArgument = slot;
        order.completeAtPickup = true;
        citizens->Haul(*citizen, order);
        return take(slot);
    }

    // Missing inputs are fetched, one trip per Assign.
    bool inputsPresent = true;
    for (const RecipeInput& input : recipe.inputs) {
        const ComponentDescription* item = input.itemType.Get();
        // The stock must hold the full amount for one recipe run. Each input is checked in turn,
        // and the first missing one that a storage can supply is fetched.
        if (stock->GetAvailable(item) >= input.amount) continue;
        inputsPresent = false;
        Math::Vector3 access;
        // Searched from the worker's cell, not the site's, and for a single unit, so a storage
        // with less than the recipe needs will do. When none is found the next missing input is
        // tried, but inputsPresent stays false.
        ComponentEntity* source = town->FindStorageFor(from, item, 1, false, access, site);
        const auto* sourceStock = source ? source->GetComponent<StorageComponent>() : nullptr;
        if (!sourceStock || sourceStock->GetAvailable(item) <= 0) continue;
        // A fetch starts with empty hands and room for at least one unit; otherwise he unloads
        // first and a later Assign sends him out.
        if (citizens->GetFreeCarryCapacity(*citizen) < SpaceOf(item) || citizens->IsCarrying(*citizen)) {
            citizens->DeliverCarriedGoods(*citizen);
            return WorkLimits::Taken;
        }
        HaulOrder order;
        order.jobId = GetJobId();
        order.source = source;
        order.sourcePoint = access;
        order.destination = site;
        order.destinationPoint = interact->GetPointTransform(InteractDescription::Use, slot);
        order.item = item;
        order.amount = -1;
        order.partialPickup = true;
        order.taskArgument = slot;
        citizens->Haul(*citizen, order);
        return take(slot);
    }

    // Output points whose pile has been carried away are free again.
    int32 freeCount = 0, firstFree = -1, firstFreeCell = -1;
    const int32 points = static_cast<int32>(m_points.size());
    for (int32 i = 0; i < points; ++i) {
        const int32 cell = map->CellIndexAt(interact->GetPointTransform(InteractDescription::Create, i));
        int32& state = m_points[static_cast<size_t>(i)];
        // A sapling or a seed that took root on an output point would hold it for good (only a
        // pile's pickup frees a point) and the workshop would never make anything again: the
        // yard is kept clear of plants.
        if (ComponentEntity* plant = map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
            plant && plant != site && services.goods && services.entities && services.goods->IsNaturalResource(plant) &&
            !services.goods->IsClaimed(plant))
            services.entities->Remove(plant);
        // Only holding points are tested. A reserved point also has an empty cell while its worker
        // is still busy, and freeing it would give it to a second product.
        if (state == WorkLimits::PointHolding && map->IsValidCell(cell) && !map->GetGroundEntity(cell))
            state = WorkLimits::PointFree;
        if (state != WorkLimits::PointFree) continue;
        if (freeCount++ == 0) firstFree = i, firstFreeCell = cell;
    }
    // Blocking starts when no point is free and ends only when all are. With 3 points, all taken
    // sets it; one pile gone leaves it set; the third pile gone clears it. A workshop without
    // points ends up blocked, because the second test runs last.
    if (freeCount == points) m_blocked = false;
    if (freeCount == 0) m_blocked = true;

    // When no step can start cleanly, the worker is offered the jobs of the piles on the output
    // points. The site itself is skipped, as it may be the ground entity of such a cell.
    if (!(freeCount > 0 && !m_blocked && inputsPresent)) {
        for (int32 i = 0; i < points; ++i) {
            const int32 cell = map->CellIndexAt(interact->GetPointTransform(InteractDescription::Create, i));
            ComponentEntity* pile = map->IsValidCell(cell) ? map->GetGroundEntity(cell) : nullptr;
            const auto* work = pile && pile != site ? pile->GetComponent<WorkComponent>() : nullptr;
            if (work && services.work->TryWorkById(citizen, work->GetJobId(), true)) return WorkLimits::Taken;
        }
        // With a free point the call goes on even while blocked: if no pile job took the worker
        // and the inputs are there, he produces after all. From here on firstFree is a valid
        // index.
        if (freeCount == 0) return WorkLimits::NotNow;
    }

    SetIcon(site, WorkLimits::IconNotProducing, !inputsPresent);
    if (!inputsPresent) return WorkLimits::NotNow;

    // What the worker took off the output points is in his hands, where the town's stock does not
    // see it: he stores it before the next product, or the workshop goes on past its limit.
    if (citizens->IsCarrying(*citizen)) {
        citizens->DeliverCarriedGoods(*citizen);
        return WorkLimits::Taken;
    }

    float heading = 0.0f;
    const Math::Vector3 workPoint = interact->GetPointTransform(InteractDescription::Use, slot, &heading);
    const int32 workCell = map->CellIndexAt(workPoint);
    if (!map->IsValidCell(from) || !map->AreConnected(WorkLimits::WalkMask, from, workCell)) return WorkLimits::NotNow;

    // With 3 steps per output, steps 1 to 3 raise the counter to 3. Step 4 finds 3, drops it to 0
    // and creates the output, and its own end makes it 1, so step 7 creates the next. Taking the
    // steps off now, not at the end, keeps a second worker from claiming the same ones.
    const bool createsOutput = m_finished >= d->stepsPerOutput;
    if (createsOutput) {
        m_finished -= d->stepsPerOutput;
        producer->AddProduced();
    }
    ProduceChain chain;
    chain.jobId = GetJobId();
    chain.workshop = site;
    chain.workPoint = workPoint;
    chain.heading = heading;
    chain.workshopTemplate = site->GetTemplate();
    chain.recipe = r;
    chain.output = recipe.output.Get();
    chain.createsOutput = createsOutput;
    chain.messageType = m_messageType;
    chain.messageNumber = m_messageNumber;
    chain.outputCell = firstFreeCell;
    chain.workSeconds = d->workTime;
    // The point number is packed in even when the step creates nothing. EndTask and the
    // reservation below heed it only together with TaskCreatesOutput.
    chain.taskArgument = Flags(slot, firstFree) | WorkLimits::TaskProduction |
                         (createsOutput ? WorkLimits::TaskCreatesOutput : 0);
    citizens->Produce(*citizen, chain);
    // Reserved before the next Assign can run its count, so two workers never get the same point
    // for their output.
    if (createsOutput) m_points[static_cast<size_t>(firstFree)] = WorkLimits::PointReserved;
    return take(slot);
}

// Frees what the task held, whatever its kind. The point becomes holding even after an abandoned
// step that left no pile; the next Assign that gets as far as the output points sees the empty
// cell and frees it. Numbers beyond the lists are ignored.
void ConsumeProduce::EndTask(int32 flags, bool finished) {
    const int32 slot = SlotOf(flags);
    if (slot < GetSlotCount()) m_slots[static_cast<size_t>(slot)] = nullptr;
    const int32 point = PointOf(flags);
    if (flags & WorkLimits::TaskCreatesOutput && point < static_cast<int32>(m_points.size()))
        m_points[static_cast<size_t>(point)] = WorkLimits::PointHolding;
    if (!(flags & WorkLimits::TaskProduction)) return;
    if (finished) {
        ++m_finished;
        return;
    }
    // The output counted at Assign was never made: give the step and the production back.
    if (!(flags & WorkLimits::TaskCreatesOutput)) return;
    ComponentEntity* site = GetSite();
    auto* producer = site ? site->GetComponent<ConsumeProduceComponent>() : nullptr;
    const ConsumeProduceDescription* d = producer ? producer->GetRecipes() : nullptr;
    // Undoes the booking in Assign: a counter that went from 3 to 0 returns to 3, so the next
    // production step creates the output instead.
    if (d) m_finished += d->stepsPerOutput;
    if (producer) producer->RemoveProduced();
}

bool ConsumeProduce::OnTaskDone(CitizenComponent*, ComponentEntity*, int32 flags) {
    EndTask(flags, true);
    return false;
}

void ConsumeProduce::OnTaskAbandoned(CitizenComponent*, ComponentEntity*, int32 flags) { EndTask(flags, false); }

void ConsumeProduce::CancelWorkers() {
    WorkCitizens* citizens = Services().citizens;
    for (CitizenComponent*& slot : m_slots) {
        // Copied first, because the report sets the slot to null through the same reference.
        // EndTask writes slots and points in place and never resizes them, so the loop stays
        // valid.
        CitizenComponent* worker = slot;
        if (!worker) continue;
        // The abandoned report frees the slot; freeing it here too keeps a lost report harmless.
        if (citizens) citizens->ClearActions(*worker);
        slot = nullptr;
    }
}

// Frees slots whose worker has no task any more, and notes the points named by the tasks still
// running. Returns true when nothing had to be freed.
bool ConsumeProduce::PruneWorkers() {
    std::vector<bool> held(m_points.size(), false);
    bool freed = false;
    for (CitizenComponent*& worker : m_slots) {
        if (!worker) continue;
        int32 flags = 0;
        if (FindWorkerTask(worker, &flags)) {
            if (PointOf(flags) < static_cast<int32>(held.size())) held[static_cast<size_t>(PointOf(flags))] = true;
            continue;
        }
        worker = nullptr;
        freed = true;
    }
    // Reserved points named by no running task would stay taken for good. They become holding, not
    // free, because a pile may already lie there; Assign looks at the cell and decides.
    if (freed)
        for (size_t i = 0; i < m_points.size(); ++i)
            if (m_points[i] == WorkLimits::PointReserved && !held[i]) m_points[i] = WorkLimits::PointHolding;
    return !freed;
}

// Null when the site has no WorkPlaceComponent.
const Profession* ConsumeProduce::GetProfession() const {
    const ComponentEntity* site = GetSite();
    const auto* place = site ? site->GetComponent<WorkPlaceComponent>() : nullptr;
    return place ? place->profession : nullptr;
}

bool ConsumeProduce::HasWorkers() const {
    return std::any_of(m_slots.begin(), m_slots.end(), [](const CitizenComponent* c) { return c != nullptr; });
}

void ConsumeProduce::Persist(IO::Stream& stream) {
    Work::Persist(stream);
    IO::Serializer s(stream, WorkLimits::ConsumeProduceVersion);
    int32 count = GetSlotCount();
    // The count is checked before the list is sized, so a damaged stream cannot ask for a huge
    // list or for slot numbers that do not fit the task flags. Fail is called only if no error is
    // set yet, which keeps the first message.
    if (!s.SerializeCount(count, "slots") || count > WorkLimits::MaxWorkshopPoints) {
        if (!s.HasFailed()) s.Fail(System::String::Format("slots: %i", count));
        return;
    }
    if (s.IsReading()) m_slots.assign(static_cast<size_t>(count), nullptr);
    for (CitizenComponent*& c : m_slots) Object::InternalBasePtr::SerializeAs(s, c, "worker");
    count = static_cast<int32>(m_points.size());
    if (!s.SerializeCount(count, "points") || count > WorkLimits::MaxWorkshopPoints) {
        if (!s.HasFailed()) s.Fail(System::String::Format("points: %i", count));
        return;
    }
    if (s.IsReading()) m_points.assign(static_cast<size_t>(count), WorkLimits::PointFree);
    for (int32& state : m_points) {
        s.Serialize(state, "point");
        // An unknown state is read as holding, the one state that corrects itself: Assign frees
        // the point once its cell is empty.
        if (s.IsReading() && (state < WorkLimits::PointFree || state > WorkLimits::PointHolding))
            state = WorkLimits::PointHolding;
    }
    s.Serialize(m_blocked, "blocked");
    s.Serialize(m_finished, "finished");
    m_messageType.Serialize(s, "messageType");
    s.Serialize(m_messageNumber, "messageNumber");
}
