/*
 * Moves goods between ground piles, storages and a citizen's hands, and makes or uses them up at
 * work. Each action does its work in Start; what a citizen carries is the StorageComponent on its
 * own entity, reached through Carried. Taking from a storage, and consuming when asked to,
 * reserves the goods as the action is built, and Start or Cancel gives that reservation back once,
 * tracked by the settled flag of each list entry. A delivery may push a walk onto the stack and be
 * started again on arrival. Piles and the town's counters are reached through ActionNeighbours.
 */
#include "game/citizen/actions/MaterialActions.h"

#include <algorithm>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/town/TownRegistry.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(PickupRawMaterial, "Action");
OBJECT_REGISTER(PickupStoredRawMaterial, "Action");
OBJECT_REGISTER(DropOffRawMaterial, "Action");
OBJECT_REGISTER(ConsumeRawMaterial, "Action");
OBJECT_REGISTER(CreateRawMaterial, "Action");

namespace {

// Null when there is no storage or it has no entry for the item. Callers read the count before
// they change the storage.
const StorageEntry* FindEntry(const StorageComponent* storage, const ComponentDescription* itemType) {
    if (!storage) return nullptr;
    const int32 i = storage->FindEntry(itemType);
    return i >= 0 ? &storage->GetEntry(i) : nullptr;
}

StorageComponent* StorageOfEntity(const ComponentEntity* entity) {
    return entity ? entity->GetComponent<StorageComponent>() : nullptr;
}

const ComponentEntity* CarrierEntityOf(const Component* component) { return component ? component->GetOwner() : nullptr; }

// Gives -1 when the map, the citizen, its entity or its character component is missing;
// DropCarriedOnGround gives up on a negative cell.
int32 CellOf(const CitizenComponent* citizen) {
    Map* map = ActionWorld::GetCurrent().map;
    const CharacterComponent* c = citizen && citizen->GetOwner() ? citizen->GetOwner()->GetComponent<CharacterComponent>() : nullptr;
    return map && c ? map->CellIndexAt(c->GetPosition()) : -1;
}

// A multiple of 90, so piles line up with the grid; 0 without a random generator.
float PileYaw() { return 90.0f * static_cast<float>(ActionWorld::RandTol(2)); }

void SerializeList(IO::Serializer& s, std::vector<GoodsAmount>& list) {
    int32 count = static_cast<int32>(list.size());
    // When the count cannot be serialized, the list is left as it was.
    if (!s.SerializeCount(count, "count", 8)) return;
    if (s.IsReading()) list.assign(static_cast<size_t>(count), GoodsAmount{});
    for (GoodsAmount& g : list) {
        // The serializer needs a pointer it can write to, while the list holds one to const. The
        // local copy bridges the two and is stored back so that a loaded item reaches the list.
        ComponentDescription* item = const_cast<ComponentDescription*>(g.itemType);
        Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "item");
        g.itemType = item;
        s.Serialize(g.amount, "amount");
    }
}

}  // namespace

// ---------------------------------------------------------------- carried goods

StorageComponent* Carried::StorageOf(const CitizenComponent* citizen) {
    return citizen ? StorageOfEntity(citizen->GetOwner()) : nullptr;
}

int32 Carried::SpacePerUnit(const ComponentDescription* itemType) {
    // Items that are not raw materials take 1 unit of space. A description may hold less than 1,
    // so callers divide by at least 1.
    const RawMaterialDescription* g = GetGoods(itemType);
    return g ? g->spacePerUnit : 1;
}

int32 Carried::FreeSpace(const CitizenComponent* citizen) {
    const StorageComponent* s = StorageOf(citizen);
    // An overfull storage counts as full: a free space of -2 becomes 0, so no negative load is
    // worked out from it.
    return s ? std::max(0, s->GetFreeSpace()) : 0;
}

int32 Carried::Available(const CitizenComponent* citizen, const ComponentDescription* itemType) {
    const StorageComponent* s = StorageOf(citizen);
    return s ? s->GetAvailable(itemType) : 0;
}

int32 Carried::Total(const CitizenComponent* citizen) {
    const StorageComponent* s = StorageOf(citizen);
    // Counts units over all kinds, not the space they take.
    int32 total = 0;
    if (s)
        for (const StorageEntry& e : s->GetEntries()) total += e.count;
    return total;
}

// One signed call for both directions: 3 reserves three units, -3 releases three. A null storage
// is ignored.
void Carried::Reserve(StorageComponent* storage, const ComponentDescription* itemType, int32 delta) {
    if (!storage) return;
    if (delta > 0) storage->Reserve(itemType, delta);
    else storage->Unreserve(itemType, -delta);
}

// Returns how many units left the hands, which includes units that found no place on the ground. n
// is not checked against the load, so the caller must not pass more than is carried.
int32 DropCarriedOnGround(CitizenComponent* carrier, const ComponentDescription* itemType, int32 n) {
    StorageComponent* carried = Carried::StorageOf(carrier);
    Map* map = ActionWorld::GetCurrent().map;
    if (n <= 0 || !carried || !map) return 0;
    const int32 from = CellOf(carrier);
    if (from < 0) return 0;
    // With no free cell within reach the load is lost: kept in hand it would come back to the
    // ground drop-off at every delivery.
    const int32 cell = map->FindNearestFreeCell(from, false, 0);
    ActionNeighbours& neighbours = ActionWorld::Neighbours();
    // Goods that get no pile are booked as consumed, so the town's counters account for them.
    if (cell < 0 || !neighbours.CreatePile(itemType, cell, n, PileYaw())) neighbours.CountConsumed(itemType, n);
    carried->Remove(itemType, n);
    return n;
}

// ---------------------------------------------------------------- PickupRawMaterial

int32 PickupRawMaterial::Start(ActionStack& /*stack*/) {
    // Without a pile or hands to fill, the step fails before anything changes.
    StorageComponent* carried = Carried::StorageOf(m_carrier);
    if (!m_pile || !carried) return ActionResult::Failed;
    ActionNeighbours& n = ActionWorld::Neighbours();
    const int32 amount = n.GetPileAmount(*m_pile);
    // The whole pile is taken, without a check of the free space. Amount and type must be read
    // before the pile is removed below.
    if (amount > 0) carried->Add(n.GetPileType(*m_pile), amount);
    if (EntityManager* entities = ActionWorld::GetCurrent().entities) entities->Remove(m_pile);
    return ActionResult::Finished;
}

void PickupRawMaterial::ListTargets(ActionTargets& out) const {
    out.Add(m_pile);
    out.Add(CarrierEntityOf(m_carrier));
}

void PickupRawMaterial::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, PickupRawMaterialVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_carrier, "carrier");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_pile, "pile");
}

// ---------------------------------------------------------------- PickupStoredRawMaterial

PickupStoredRawMaterial::PickupStoredRawMaterial(CitizenComponent* carrier, ComponentEntity* source,
                                                 const ComponentDescription* itemType, int32 amount, bool partial)
    : m_carrier(carrier), m_source(source), m_partial(partial) {
    if (!itemType) return;
    // Zero or less asks for as much as fits: 10 free space at 3 per unit gives 3 units.
    if (amount <= 0) amount = Carried::FreeSpace(carrier) / std::max(1, Carried::SpacePerUnit(itemType));
    const StorageComponent* storage = StorageOfEntity(source);
    // Reserving more than is available would claim goods promised to others. A request for 5 with
    // 2 available lists 2; without a storage it lists 0.
    amount = std::min(amount, storage ? std::max(0, storage->GetAvailable(itemType)) : 0);
    AddMaterial(itemType, amount);
}

// Reserves at the same moment as it lists, so that the listed amount is what Cancel has to
// release. A kind added twice shares one entry: 2 and then 3 become 5.
void PickupStoredRawMaterial::AddMaterial(const ComponentDescription* itemType, int32 amount) {
    Carried::Reserve(StorageOfEntity(m_source), itemType, amount);
    for (GoodsAmount& g : m_list)
        if (g.itemType == itemType) {
            g.amount += amount;
            return;
        }
    m_list.push_back(GoodsAmount{itemType, amount, false});
}

// Moves the entries one after another. If one fails, those before it stay moved, and the rest keep
// their reservation until Cancel releases it.
int32 PickupStoredRawMaterial::Start(ActionStack& /*stack*/) {
    StorageComponent* source = StorageOfEntity(m_source);
    StorageComponent* carried = Carried::StorageOf(m_carrier);
    if (!source || !carried) return ActionResult::Failed;
    for (GoodsAmount& g : m_list) {
        if (g.settled) continue;
        int32 n = g.amount;
        // An entry listed with 0 is sized now, from the space free at this moment.
        if (n <= 0) n = Carried::FreeSpace(m_carrier) / std::max(1, Carried::SpacePerUnit(g.itemType));
        const StorageEntry* entry = FindEntry(source, g.itemType);
        const int32 stock = entry ? entry->count : 0;
        // A partial pickup takes what is left. With 5 listed and 3 in stock it moves 3 and
        // releases all 5; with none in stock it fails. Otherwise a short stock fails the step.
        if (m_partial) {
            n = std::min(n, stock);
            if (n <= 0) return ActionResult::Failed;
        } else if (stock < n) {
            return ActionResult::Failed;
        }
        // The whole listed reservation goes, the part not taken too: nobody else will take it.
        Carried::Reserve(source, g.itemType, -std::max(g.amount, n));
        // Marks the reservation as given back, so neither a later Cancel nor another Start handles
        // this entry again.
        g.settled = true;
        source->Remove(g.itemType, n);
        carried->Add(g.itemType, n);
    }
    return ActionResult::Finished;
}

// Releases what was not yet picked up. Settled entries are skipped, which makes a second call
// harmless.
void PickupStoredRawMaterial::Cancel() {
    StorageComponent* source = StorageOfEntity(m_source);
    for (GoodsAmount& g : m_list) {
        if (g.settled) continue;
        Carried::Reserve(source, g.itemType, -g.amount);
        g.settled = true;
    }
}

void PickupStoredRawMaterial::ListTargets(ActionTargets& out) const {
    out.Add(m_source);
    out.Add(CarrierEntityOf(m_carrier));
}

void PickupStoredRawMaterial::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, PickupStoredRawMaterialVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_carrier, "carrier");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_source, "source");
    SerializeList(s, m_list);
    s.Serialize(m_partial, "partial");
}

// ---------------------------------------------------------------- DropOffRawMaterial

DropOffRawMaterial::Delivery DropOffRawMaterial::Deliver(ActionStack& stack, const ComponentDescription* itemType) {
    StorageComponent* storage = StorageOfEntity(m_target);
    StorageComponent* carried = Carried::StorageOf(m_carrier);
    if (!storage || !carried) return Delivery::Failed;
    const int32 have = Carried::Available(m_carrier, itemType);
    // A negative m_amount means the whole load. With 7 carried, -1 delivers 7 and 5 delivers 5;
    // with 3 carried, 5 delivers 3.
    const int32 n = (m_amount < 0 || have < m_amount) ? have : m_amount;
    if (n <= 0) return Delivery::Done;
    // All or nothing: a storage with room for only part of n gets none of it.
    if (storage->CanStore(itemType, n)) {
        storage->Add(itemType, n);
        carried->Remove(itemType, n);
        return Delivery::Done;
    }
    if (!m_lookElsewhere) return Delivery::Done;   // they stay carried
    TownRegistry* town = ActionWorld::GetCurrent().registry;
    Math::Vector3 point;
    ComponentEntity* other = town ? town->FindStorageFor(CellOf(m_carrier), itemType, n, true, point, m_target) : nullptr;
    // With no other storage the goods go to the ground. The step still reports failure, since they
    // did not reach a storage.
    if (!other) {
        DropCarriedOnGround(m_carrier, itemType, n);
        return Delivery::Failed;
    }
    // One kind per trip: walk there, then this step starts again and delivers to it.
    m_target = other;
    // Must come after the change of m_target, because ListTargets reports that field and the stack
    // has to learn of the new entity.
    stack.NoteTargets(*this);
    // The carrier and its entity need no test here: the carried storage found above was reached
    // through both.
    CharacterComponent* character = m_carrier->GetOwner()->GetComponent<CharacterComponent>();
    WalkOrder walk;
    walk.walkAnimation = 1;
    walk.target = point;
    stack.Push(std::make_unique<MoveTo>(character, walk));
    return Delivery::Walking;
}

int32 DropOffRawMaterial::Start(ActionStack& stack) {
    // No target means a drop on the spot, of every kind carried, even when an item type is set.
    if (!m_target) {
        DropAllOnGround();
        return ActionResult::Running;
    }
    if (m_itemType) {
        const Delivery d = Deliver(stack, m_itemType);
        return d == Delivery::Failed ? ActionResult::Failed : ActionResult::Running;
    }
    StorageComponent* carried = Carried::StorageOf(m_carrier);
    if (!carried) return ActionResult::Failed;
    // Delivering takes goods out of the carried storage, so the kinds are copied first rather than
    // walking its entries while they change.
    std::vector<const ComponentDescription*> kinds;
    for (const StorageEntry& e : carried->GetEntries())
        if (e.count > 0) kinds.push_back(e.itemType);
    bool failed = false;
    for (const ComponentDescription* kind : kinds) {
        const Delivery d = Deliver(stack, kind);
        // The remaining kinds wait: after the walk Start runs again, lists what is still carried
        // and offers it to the new target.
        if (d == Delivery::Walking) return ActionResult::Running;
        // One failed kind does not stop the others from being delivered.
        if (d == Delivery::Failed) failed = true;
    }
    return failed ? ActionResult::Failed : ActionResult::Running;
}

void DropOffRawMaterial::DropAllOnGround() {
    StorageComponent* carried = Carried::StorageOf(m_carrier);
    if (!carried) return;
    // A copy, because each drop removes goods from the storage these entries come from.
    std::vector<StorageEntry> snapshot = carried->GetEntries();
    for (const StorageEntry& e : snapshot)
        if (e.count > 0) DropCarriedOnGround(m_carrier, e.itemType, e.count);
}

// A cancelled delivery leaves the hands empty for the next task: the full load goes down, not just
// m_itemType. Without a map it stays carried.
void DropOffRawMaterial::Cancel() { DropAllOnGround(); }

void DropOffRawMaterial::ListTargets(ActionTargets& out) const {
    out.Add(m_target);
    out.Add(CarrierEntityOf(m_carrier));
}

void DropOffRawMaterial::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, DropOffRawMaterialVersion);
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_carrier, "carrier");
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_target, "target");
    // As in SerializeList, a writable local stands in for the pointer to const and is stored back
    // after loading.
    ComponentDescription* item = const_cast<ComponentDescription*>(m_itemType);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "item");
    m_itemType = item;
    s.Serialize(m_lookElsewhere, "lookElsewhere");
    s.Serialize(m_amount, "amount");
}

// ---------------------------------------------------------------- ConsumeRawMaterial

ConsumeRawMaterial::ConsumeRawMaterial(ComponentEntity* holder, const ComponentDescription* itemType, bool reserved)
    : m_holder(holder), m_reserved(reserved) {
    AddItem(itemType, 1);
}

// Adds an entry even if the kind is already listed; Start sums such entries before it checks the
// stock.
void ConsumeRawMaterial::AddItem(const ComponentDescription* itemType, int32 amount) {
    if (m_reserved) Carried::Reserve(StorageOfEntity(m_holder), itemType, amount);
    m_list.push_back(GoodsAmount{itemType, amount, false});
}

int32 ConsumeRawMaterial::Start(ActionStack& /*stack*/) {
    StorageComponent* storage = StorageOfEntity(m_holder);
    if (m_list.empty() || !storage) return ActionResult::Failed;
    // Everything is checked before anything goes, so a missing input loses none of the others.
    for (const GoodsAmount& g : m_list) {
        if (g.settled) continue;
        // Entries of one kind must be covered together. With 2 and 3 listed and 4 in stock, each
        // alone would pass, but the need is 5 and the step fails.
        int32 need = 0;
        for (const GoodsAmount& o : m_list)
            if (!o.settled && o.itemType == g.itemType) need += o.amount;
        // Our own reservation is part of the stock; goods that vanished under it are not.
        const StorageEntry* entry = FindEntry(storage, g.itemType);
        // Without a reservation of its own, the action may use just what is available.
        const int32 have = m_reserved ? (entry ? entry->count : 0) : storage->GetAvailable(g.itemType);
        if (have < need) {
            // Gives back the reservations of all open entries, so a failed step does not keep
            // goods locked.
            Cancel();
            return ActionResult::Failed;
        }
    }
    // From here on the stock is known to cover the list, so the entries are taken without another
    // check.
    for (GoodsAmount& g : m_list) {
        if (g.settled) continue;
        if (m_reserved) Carried::Reserve(storage, g.itemType, -g.amount);
        storage->Remove(g.itemType, g.amount);
        g.settled = true;
        ActionWorld::Neighbours().CountConsumed(g.itemType, g.amount);
    }
    return ActionResult::Finished;
}

void ConsumeRawMaterial::Cancel() {
    // Nothing was reserved, so there is nothing to give back.
    if (!m_reserved) return;
    StorageComponent* storage = StorageOfEntity(m_holder);
    for (GoodsAmount& g : m_list) {
        if (g.settled) continue;
        Carried::Reserve(storage, g.itemType, -g.amount);
        g.settled = true;
    }
}

void ConsumeRawMaterial::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, ConsumeRawMaterialVersion);
    Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_holder, "holder");
    if (s.GetVersion() >= 1) {
        SerializeList(s, m_list);
    } else if (s.IsReading()) {
        // Version 0 blocks held a single item and amount. They are read to get past them and then
        // dropped; with its list empty, the action fails at Start.
        ComponentDescription* dropped = nullptr;
        int32 amount = 0;
        Object::ExternalPtr<ComponentDescription>::Serialize(s, dropped, "item");
        s.Serialize(amount, "amount");
        m_list.clear();
    }
    // Blocks before version 2 say nothing about reservations. Taking them as unreserved keeps
    // Start and Cancel from releasing any.
    if (s.GetVersion() >= 2) s.Serialize(m_reserved, "reserved");
    else if (s.IsReading()) m_reserved = false;
}

// ---------------------------------------------------------------- CreateRawMaterial

CreateRawMaterial::CreateRawMaterial(CitizenComponent* worker, const CreateOrder& order)
    : m_itemType(order.itemType),
      m_worker(worker),
      m_workplace(order.workplace),
      m_spaceLimit(order.spaceLimit),
      m_cell(order.cell),
      m_multiplier(order.multiplier),
      m_search(order.search) {}

// Splits the yield into piles and places them one by one. It finishes rather than fails when there
// is nothing to make or nowhere to put it.
int32 CreateRawMaterial::Start(ActionStack& /*stack*/) {
    ActionNeighbours& n = ActionWorld::Neighbours();
    Map* map = ActionWorld::GetCurrent().map;
    const bool skilled = m_worker && n.IsSkilled(*m_worker);
    // The fraction is cut off: a yield of 3 at 1.5 gives 4.5, so 4 units.
    int32 total = static_cast<int32>(static_cast<float>(n.GetYield(m_itemType, skilled)) * m_multiplier);
    if (total <= 0 || !map) return ActionResult::Finished;
    // The units that fit one pile. A limit of 100 at 30 per unit gives 3, so 7 units become piles
    // of 3, 3 and 1.
    const int32 perPile = m_spaceLimit / std::max(1, Carried::SpacePerUnit(m_itemType));
    // With a pile size of 0 the total below would never shrink and the loop would not end.
    if (perPile <= 0) return ActionResult::Finished;
    while (total > 0) {
        const int32 amount = std::min(total, perPile);
        // An occupied cell switches the search on for this pile and those after it. So the first
        // pile can take the cell itself, and the next one, finding it there, looks nearby.
        if (!m_search && map->IsValidCell(m_cell) && map->GetGroundEntity(m_cell)) m_search = true;
        int32 cell = m_cell;
        // The search starts from m_cell, so that cell must be valid; otherwise -1 skips the pile.
        if (m_search) cell = map->IsValidCell(m_cell) ? map->FindNearestFreeCell(m_cell, true, 0xE1F) : -1;
        if (map->IsValidCell(cell)) {
            if (ComponentEntity* pile = n.CreatePile(m_itemType, cell, amount, PileYaw())) {
                if (m_workplace && m_tracked) {
                    n.TrackProduced(*m_workplace, m_itemType, amount);
                    n.OfferPileToWorkplace(*m_workplace, *pile);
                }
                // Counts just the piles that were made, so goods without a place do not enter the
                // town's figures.
                n.CountProduced(m_itemType, amount);
            }
        }
        // Falls even when no pile could be placed, which keeps the loop finite; those units are
        // lost.
        total -= amount;
    }
    return ActionResult::Finished;
}

void CreateRawMaterial::ListTargets(ActionTargets& out) const {
    out.Add(m_workplace);
    out.Add(CarrierEntityOf(m_worker));
}

void CreateRawMaterial::Persist(IO::Stream& stream) {
    Action::Persist(stream);
    IO::Serializer s(stream, CreateRawMaterialVersion);
    ComponentDescription* item = const_cast<ComponentDescription*>(m_itemType);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, item, "item");
    m_itemType = item;
    Object::InternalBasePtr::SerializeAs<CitizenComponent>(s, m_worker, "worker");
    s.Serialize(m_cell, "cell");
    s.Serialize(m_multiplier, "multiplier");
    s.Serialize(m_search, "search");
    s.Serialize(m_spaceLimit, "spaceLimit");
    s.Serialize(m_tracked, "tracked");
    // Version 0 blocks hold no workplace, so on loading one the field keeps the value it had.
    if (s.GetVersion() >= 1) Object::InternalBasePtr::SerializeAs<ComponentEntity>(s, m_workplace, "workplace");
}
