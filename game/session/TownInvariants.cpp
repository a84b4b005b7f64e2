/*
 * Walks the entities, lists and map cells of a running town and turns each broken link into a line
 * of text; an empty result means none was found. CheckLinks first gathers the live entities and
 * their components into two sets, and the helpers use these to tell what is present from what is
 * gone. It keeps no state, so it can run without an instance. Check adds the goods: it compares
 * the stock with the town's made and used counters, against a baseline the object keeps from its
 * first check.
 */
#include "game/session/TownInvariants.h"

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CharacterComponent.h"
#include "game/citizen/actions/NatureActions.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/QuarryComponent.h"
#include "game/economy/AnimalComponent.h"
#include "game/economy/GoodsCategory.h"
#include "game/economy/HerdComponent.h"
#include "game/economy/HuntComponent.h"
#include "game/economy/MarketLocationComponent.h"
#include "game/economy/StorageLocationComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/WildAnimalComponent.h"
#include "game/economy/RawMaterialComponent.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/session/GameLoop.h"
#include "game/data/Profession.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "game/world/PathfindThread.h"

namespace {

// Route slots a town may hold at once: each walker has at most a couple in flight.
constexpr int32 SlotsPerWalker = 4;
// Allowance on top of the walkers' share: the limit is SlotsPerWalker * walkers + SpareSlots, so
// 50 walkers may hold 4 * 50 + 64 = 264 slots and 265 are reported. With no walkers 64 slots still
// pass.
constexpr int32 SpareSlots = 64;
// A ring longer than the town is broken.
constexpr int32 RingGuard = 100000;

using LiveSet = std::unordered_set<const ComponentEntity*>;
using PartSet = std::unordered_set<const Component*>;

// The order matters: the address is looked up in the set before IsDead reads the entity, so a
// pointer to something already freed is compared but not followed. Null counts as not live.
bool IsLive(const LiveSet& live, const ComponentEntity* e) { return e && live.count(e) && !e->IsDead(); }

std::string Who(const CitizenComponent& c) { return "citizen " + std::string(c.name.str()); }
// Names may repeat; kin ids do not.
std::string WhoKin(const CitizenComponent& c) { return Who(c) + " (kin id " + std::to_string(c.lineId) + ")"; }

// The entity must not be null. Entities of one template share this text, so use Named where a
// message has to single one out.
std::string Name(const ComponentEntity* e) {
    const ComponentDescription* templ = e->GetTemplate();
    return templ ? std::string(templ->GetPath().c_str()) : std::string("an entity of no template");
}

// The entity and its place in the saved entity list, which a damaged save's reader can find.
std::string Named(const ComponentEntity* e) { return Name(e) + " (entity " + std::to_string(e->GetIndex()) + ")"; }

// A hunter's look-out reads its spot's hunt for as long as it runs: a spot that is no hunting
// place is read as one.
void CheckActions(const LiveSet& live, std::vector<std::string>& out) {
    // The live set is unordered, so lines from loops over it can come in a different order from
    // one run to the next. Compare results by content, not by position.
    for (const ComponentEntity* e : live) {
        const auto* character = e->GetComponent<CharacterComponent>();
        if (!character) continue;
        const ActionStack& stack = character->actions;
        // Group and member are positions counted from 0 in the stack and along the group's chain,
        // so the third action of the first group is reported as group 0, member 2.
        for (int32 g = 0; g < stack.GetCount(); ++g) {
            int32 k = 0;
            for (const Action* m = stack.GetEntry(g); m; m = m->GetNext(), ++k) {
                const auto* hunt = Object::Cast<HuntAnimal>(m);
                const ComponentEntity* spot = hunt ? hunt->GetHuntingSpot() : nullptr;
                // A null spot covers both an action of another kind and a hunt that has no spot
                // yet; neither is a problem. Liveness is asked before the component, so the
                // component is read only from an entity that is still there.
                if (!spot || (IsLive(live, spot) && spot->GetComponent<HuntComponent>())) continue;
                const auto* citizen = e->GetComponent<CitizenComponent>();
                out.push_back((citizen ? Who(*citizen) + " of " : std::string()) + Named(e) + ": actions: group " +
                              std::to_string(g) + ", member " + std::to_string(k) + ": huntingSpot: names " + Named(spot) +
                              ", which is no hunting place");
            }
        }
    }
}

// Each herd's members name it and it lists each animal naming it: an animal leaves the herd it
// names, and a herd hands its range to every member.
void CheckHerds(const LiveSet& live, std::vector<std::string>& out) {
    for (const ComponentEntity* e : live) {
        // This direction starts from the herd: each listed member must exist, have a live owner
        // and name this same herd. The first bad member ends the loop, so a herd gives at most one
        // line here however many members are wrong.
        if (const auto* herd = e->GetComponent<HerdComponent>()) {
            for (int32 i = 0; i < herd->GetMemberCount(); ++i) {
                const WildAnimalComponent* member = herd->GetMember(i);
                if (!member || !IsLive(live, member->GetOwner()) || member->GetHerd() != herd) {
                    out.push_back(Name(e) + ": a herd member is gone or names another herd");
                    break;
                }
            }
        }
        // The other direction starts from the animal. The loop above visits only listed members,
        // so it cannot see an animal that names a herd whose list lacks it.
        if (const auto* animal = e->GetComponent<WildAnimalComponent>(); animal && animal->GetHerd()) {
            const HerdComponent* herd = animal->GetHerd();
            if (!IsLive(live, herd->GetOwner()) || !herd->Lists(animal))
                out.push_back(Name(e) + ": names a herd that is gone or does not list it");
        }
    }
}

// Follows each link from the citizen and looks for the matching link back. The citizen itself must
// be present, which CheckLinks makes sure of before the call. Some breaks end the check early
// because the next steps would walk through the broken link, so the lines for one citizen need not
// name all that is wrong with it.
void CheckCitizen(const CitizenComponent& c, const LiveSet& live, std::vector<std::string>& out) {
    auto alive = [&](const CitizenComponent* other) { return other && IsLive(live, other->GetOwner()); };
    if (c.home) {
        const auto* r = IsLive(live, c.home) ? c.home->GetComponent<ResidenceComponent>() : nullptr;
        // A home that is gone and a live entity without a residence part both give null and share
        // one message. After that the slot's range is tested before it indexes the households. The
        // count must be exactly 1: 0 means the household does not know the citizen, 2 that it
        // lists the citizen twice.
        if (!r) {
            out.push_back(Who(c) + ": home is not a live residence");
        } else if (c.homeSlot < 0 || c.homeSlot >= static_cast<int32>(r->households.size()) ||
                   std::count(r->households[size_t(c.homeSlot)].begin(), r->households[size_t(c.homeSlot)].end(), &c) != 1) {
            out.push_back(Who(c) + ": not listed once in its household");
        }
    } else if (c.homeSlot != -1) {
        // Without a home the slot must be -1. A slot of 0 left over from a former home is
        // reported, since 0 is a valid household index.
        out.push_back(Who(c) + ": household slot without a home");
    }
    // The same rule as for the home: the work place must list the citizen exactly once, so both a
    // missing entry and a double one are reported.
    if (c.workPlace) {
        const auto* w = IsLive(live, c.workPlace) ? c.workPlace->GetComponent<WorkPlaceComponent>() : nullptr;
        if (!w) out.push_back(Who(c) + ": workplace is not a live work place");
        else if (std::count(w->workers.begin(), w->workers.end(), &c) != 1)
            out.push_back(Who(c) + ": not listed once among its workplace's workers");
    }
    // Partnership must be mutual. If A names B while B names C, A is reported here, and B is
    // reported in its own turn unless C names B.
    if (c.partner && (!alive(c.partner) || c.partner->partner != &c)) out.push_back(Who(c) + ": partner does not point back");
    if (c.parent) {
        if (!alive(c.parent)) {
            out.push_back(Who(c) + ": parent is not live");
            // The steps below read the parent's line and children, so they cannot go on from a
            // parent that is gone. The citizen's own children are not looked at in this case
            // either.
            return;
        }
        if (const char* fault = c.LineOfParentsFault()) out.push_back(Who(c) + ": " + fault);
        bool found = false;
        const CitizenComponent* k = c.parent->firstChild;
        // Walks the ring from the parent's first child until it comes back there. A null link also
        // ends the walk, and RingGuard stops one that circles without meeting the first child
        // again. A parent with no first child leaves found false, so the citizen is reported.
        for (int32 steps = 0; k && steps < RingGuard; ++steps) {
            if (k == &c) found = true;
            k = k->nextSibling;
            if (k == c.parent->firstChild) break;
        }
        if (!found) out.push_back(Who(c) + ": not in its parent's children");
    } else if (c.nextSibling || c.prevSibling) {
        out.push_back(Who(c) + ": sibling links without a parent");
    }
    if (const CitizenComponent* k = c.firstChild) {
        int32 steps = 0;
        // The body must run before the end test because the walk starts on the very child that
        // ends it. An only child is its own next and previous sibling, so one pass checks it and
        // the loop closes.
        do {
            if (!alive(k)) {
                out.push_back(Who(c) + ": a child is not live");
                return;
            }
            if (k->parent != &c) out.push_back(Who(c) + ": a child names another parent");
            // Every step demands that the next sibling points back. This catches a chain that runs
            // into its own middle: A to B to C and again to B fails, because B's prevSibling
            // cannot be both A and C. It also keeps the step below from following a null link.
            if (!k->nextSibling || k->nextSibling->prevSibling != k) {
                out.push_back(Who(c) + ": the children's ring is broken");
                return;
            }
            k = k->nextSibling;
            if (++steps > RingGuard) {
                out.push_back(Who(c) + ": the children's ring never closes");
                return;
            }
        } while (k != c.firstChild);
    }
}

// The town's building lists: each entry is a live entity that lists itself there, and so takes
// itself out when it goes. Anything else (a pile, a grave, an animal, a zone of another template,
// a work place of another trade) never leaves the list, which then keeps the entity once it is
// freed. kind answers what is wrong with a live entity; empty when it belongs.
void CheckEntityList(const std::string& label, std::span<ComponentEntity* const> list, const LiveSet& live,
                     const std::function<std::string(const ComponentEntity&)>& kind, std::vector<std::string>& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        const ComponentEntity* e = list[i];
        const std::string where = label + ": entry " + std::to_string(i) + ": ";
        // Liveness comes first, so the name and the kind test read only an entity that is still
        // there; for one that is gone the message can give just its position in the list.
        if (!IsLive(live, e)) {
            out.push_back(where + "names an entity that is gone");
        } else if (const std::string wrong = kind(*e); !wrong.empty()) {
            out.push_back(where + "names " + Name(e) + ", " + wrong);
        }
    }
}

// The same for the lists of parts: each entry is a part its live owner has now.
template <class Get>
void CheckPartList(const char* label, int32 count, Get get, const PartSet& parts, std::vector<std::string>& out) {
    // The part is looked up by address alone and never read, so a stale pointer can be tested. The
    // set holds only components of live entities, so finding the part there also shows that its
    // owner is live.
    for (int32 i = 0; i < count; ++i)
        if (const Component* c = get(i); !c || !parts.count(c))
            out.push_back(std::string(label) + ": entry " + std::to_string(i) + ": names a part of no entity in the town");
}

template <class T>
std::function<std::string(const ComponentEntity&)> Holds(const char* what) {
    // The returned function keeps the pointer, not a copy of the text, so what must outlive it;
    // the string literals passed below do. The result continues the caller's sentence: names a
    // template, which is no storage.
    return [what](const ComponentEntity& e) { return e.GetComponent<T>() ? std::string() : std::string("which is no ") + what; };
}

void CheckTownLists(const TownRegistry& town, const LiveSet& live, const PartSet& parts, std::vector<std::string>& out) {
    // Copies a list reached by count and index into a vector, as CheckEntityList needs contiguous
    // entries. The order is kept, so the entry number in a message is also the town's own index.
    const auto span = [](int32 count, auto get) {
        std::vector<ComponentEntity*> v;
        for (int32 i = 0; i < count; ++i) v.push_back(get(i));
        return v;
    };
    const std::vector<ComponentEntity*> storages =
        span(town.CountStorageLocations(), [&](int32 i) { return town.GetStorageLocation(i); });
    CheckEntityList("storages", storages, live, Holds<StorageLocationComponent>("storage"), out);
    const std::vector<ComponentEntity*> markets =
        span(town.CountMarketLocations(), [&](int32 i) { return town.GetMarketLocation(i); });
    CheckEntityList("markets", markets, live, Holds<MarketLocationComponent>("market"), out);
    const std::vector<ComponentEntity*> trade = span(town.CountTradeSites(), [&](int32 i) { return town.GetTradeSite(i); });
    CheckEntityList("tradeSites", trade, live, Holds<TradeComponent>("trade site"), out);
    const std::vector<ComponentEntity*> homes = span(town.CountResidences(), [&](int32 i) { return town.GetResidence(i); });
    CheckEntityList("residences", homes, live, Holds<ResidenceComponent>("home"), out);
    // The profession may be null, and that list is checked like the others: its places must have a
    // null profession too. Professions are compared by pointer, not by name.
    for (int32 k = 0; k < town.CountWorkPlaceProfessions(); ++k) {
        const Profession* profession = town.GetWorkPlaceProfession(k);
        const std::string label =
            "workPlaces (" + std::string(profession ? profession->GetNameKey().c_str() : "no trade") + ")";
        CheckEntityList(label, town.GetWorkPlaces(profession), live,
                        [profession](const ComponentEntity& e) {
                            const auto* place = e.GetComponent<WorkPlaceComponent>();
                            if (!place) return std::string("which is no work place");
                            return place->profession == profession ? std::string() : std::string("a work place of another trade");
                        },
                        out);
    }
    // The zone lists of the templates of the zones standing in the town (the load refuses a list
    // entry that is no zone of its list's template or stands nowhere).
    std::vector<const ComponentDescription*> zoned;
    // Collects each template once, however many zones share it. A null template is kept as an
    // entry of its own, which is why the steps below test for null.
    for (const ComponentEntity* e : live)
        if (e->GetComponent<ZoneComponent>() && std::find(zoned.begin(), zoned.end(), e->GetTemplate()) == zoned.end())
            zoned.push_back(e->GetTemplate());
    // Hash order would carry over into the messages, so the templates are put in order of their
    // serials. A null template counts as serial 0.
    std::sort(zoned.begin(), zoned.end(), [](const ComponentDescription* a, const ComponentDescription* b) {
        return (a ? a->GetOrderSerial() : 0) < (b ? b->GetOrderSerial() : 0);
    });
    for (const ComponentDescription* templ : zoned) {
        const std::string label = "zones (" + std::string(templ ? templ->GetPath().c_str() : "no template") + ")";
        const std::vector<ComponentEntity*> zones = span(town.CountZones(templ), [&](int32 i) { return town.GetZone(templ, i); });
        CheckEntityList(label, zones, live,
                        [templ](const ComponentEntity& e) {
                            if (!e.GetComponent<ZoneComponent>()) return std::string("which is no zone");
                            return e.GetTemplate() == templ ? std::string() : std::string("a zone of another template");
                        },
                        out);
    }
    CheckPartList("healers", town.CountHealers(), [&](int32 i) { return town.GetHealer(i); }, parts, out);
    CheckPartList("pastures", town.CountPastures(), [&](int32 i) { return town.GetPasture(i); }, parts, out);
    CheckPartList("cemeteries", town.CountCemeteries(), [&](int32 i) { return town.GetCemetery(i); }, parts, out);
    CheckPartList("happiness", town.CountHappinessSites(), [&](int32 i) { return town.GetHappinessSite(i); }, parts, out);
    CheckPartList("attendance", town.CountAttendanceSites(), [&](int32 i) { return town.GetAttendanceSite(i); }, parts, out);
    CheckPartList("livestock", town.CountLivestock(), [&](int32 i) { return town.GetLivestock(i); }, parts, out);
    CheckPartList("herds", town.CountHerds(), [&](int32 i) { return town.GetHerd(i); }, parts, out);
    CheckPartList("diseases", town.CountDiseaseSites(), [&](int32 i) { return town.GetDiseaseSite(i); }, parts, out);
    CheckPartList("population", town.CountPopulationSites(), [&](int32 i) { return town.GetPopulationSite(i); }, parts, out);
    CheckPartList("construction", town.CountConstructionSites(), [&](int32 i) { return town.GetConstructionSite(i); }, parts, out);
    CheckPartList("wells", town.CountWells(), [&](int32 i) { return town.GetWell(i); }, parts, out);
}

bool InRect(const MapComponent& m, int32 column, int32 row) {
    int32 c0 = 0, r0 = 0, w = 0, h = 0;
    m.GetRect(c0, r0, w, h);
    // The far edges are exclusive: a rectangle at column 10 with width 3 covers columns 10, 11 and
    // 12, and a width or height of 0 covers nothing.
    return column >= c0 && column < c0 + w && row >= r0 && row < r0 + h;
}

// Whether the entity lets the cell go when it leaves, by its own record of where it stands: a
// placed footprint clears its rectangle, a quarry the pit cells inside its rectangle, a grave the
// one plot it was dug on. An entity with no such record (an animal, a citizen, a grave named on
// another plot) would leave the cell naming it once it is gone.
bool OccupiesCell(const ComponentEntity& e, int32 column, int32 row) {
    const auto* m = e.GetComponent<MapComponent>();
    if (!m) return false;
    // A quarry is accepted by its rectangle even when it is not placed. Failing this test is not
    // yet a no: a grave gets a second chance below by its centre cell.
    if ((m->IsPlaced() || e.GetComponent<QuarryComponent>()) && InRect(*m, column, row)) return true;
    if (e.GetComponent<TombstoneComponent>()) {
        int32 c = 0, r = 0;
        m->GetCenterCell(c, r);
        return c == column && r == row;
    }
    return false;
}

// Every cell's occupant and structure is live and stands on the cell by its own record.
void CheckMap(const Map& map, const LiveSet& live, std::vector<std::string>& out) {
    const int32 size = map.GetSize();
    int32 reported = 0;
    // The cap keeps a badly damaged map from flooding the result. It is tested once per cell, so
    // if 7 problems are known and both slots of the next cell are bad, 9 are reported. The checks
    // after this loop run either way.
    for (int32 cell = 0; cell < map.GetCellCount() && reported < 8; ++cell) {
        // Cells are numbered row by row: on a map of size 100, cell 205 is column 5 of row 2.
        const int32 c = cell % size, r = cell / size;
        const ComponentEntity* slots[2] = {map.GetGroundEntity(cell), map.GetStructure(cell)};
        for (int32 k = 0; k < 2; ++k) {
            const ComponentEntity* e = slots[k];
            if (!e) continue;
            const std::string where = "cell " + std::to_string(cell) + ": " + (k == 0 ? "occupant" : "zone") + ": ";
            if (!IsLive(live, e)) {
                out.push_back(where + "names an entity that is gone");
                ++reported;
                continue;
            }
            // The two slots follow different rules: the ground entity must occupy the cell by its
            // own record, while the structure is held to its zone's cover.
            if (k == 0 ? OccupiesCell(*e, c, r) : ZoneCoversCell(*e, c, r)) continue;
            const auto* m = e->GetComponent<MapComponent>();
            // The cell is already known to be wrong here; this only picks the wording, telling an
            // entity that stands on other cells from one that has no standing on the map at all.
            const bool standsSomewhere = m && (m->IsPlaced() || e->GetComponent<TombstoneComponent>() ||
                                               e->GetComponent<QuarryComponent>() || (k == 1 && e->GetComponent<ZoneComponent>()));
            out.push_back(where + (standsSomewhere ? "claimed by " + Name(e) + " standing elsewhere"
                                                   : "names " + Name(e) + ", which stands on no map cell"));
            ++reported;
        }
    }
    // A grave is dug only on its cemetery's own ground.
    for (const ComponentEntity* e : live)
        if (const auto* cemetery = e->GetComponent<CemeteryComponent>())
            if (const std::string problem = cemetery->CheckPlots(map); !problem.empty()) out.push_back(Name(e) + ": " + problem);
    // And the other way: a placed building holds every full cell of its rectangle.
    for (const ComponentEntity* e : live) {
        const auto* m = e->GetComponent<MapComponent>();
        // Only an empty layout lets the whole rectangle be demanded, so entities with a layout are
        // passed over. Below, a cell counts as held if either slot names the entity, and cells
        // beyond the map's edge are skipped.
        if (!m || !m->IsPlaced() || !m->GetLayout().IsEmpty()) continue;
        int32 c0 = 0, r0 = 0, w = 0, h = 0;
        m->GetRect(c0, r0, w, h);
        for (int32 r = r0; r < r0 + h; ++r)
            for (int32 c = c0; c < c0 + w; ++c)
                if (map.IsInsideCell(c, r) && map.GetGroundEntity(map.CellIndex(c, r)) != e &&
                    map.GetStructure(map.CellIndex(c, r)) != e) {
                    out.push_back("a building's cell (" + std::to_string(c) + ", " + std::to_string(r) +
                                  ") names another entity");
                    // One such cell ends the whole search, not just this building's, so this test
                    // adds at most one line for the map. It stays the last step so that the return
                    // cuts off nothing else.
                    return;
                }
    }
}

}  // namespace

// Adds up what is lying in piles and held in stores, by category. Dead entities are left out, and
// without an entity manager every category is 0.
std::array<int64, TownLimits::CategoryCount> TownInvariants::CountGoods(const GameLoop& game) {
    std::array<int64, TownLimits::CategoryCount> stock{};
    const EntityManager* entities = game.GetEntityManager();
    for (int32 i = 0; entities && i < entities->GetEntityCount(); ++i) {
        const ComponentEntity* e = entities->GetEntity(i);
        if (!e || e->IsDead()) continue;
        if (const auto* pile = e->GetComponent<RawMaterialComponent>()) {
            // A negative category means the template is no counted good, and it must be dropped
            // before the value is used as an index.
            const int32 c = GetResourceCategory(e->GetTemplate());
            if (c >= 0) stock[size_t(c)] += pile->GetQuantity();
        }
        // This is not an alternative to the pile: an entity with both components has both amounts
        // counted.
        if (const auto* store = e->GetComponent<StorageComponent>())
            for (const StorageEntry& entry : store->GetEntries()) {
                const int32 c = GetResourceCategory(entry.itemType);
                if (c >= 0) stock[size_t(c)] += entry.count;
            }
    }
    return stock;
}

std::vector<std::string> TownInvariants::CheckLinks(const GameLoop& game) {
    std::vector<std::string> out;
    const EntityManager* entities = game.GetEntityManager();
    const TownRegistry* town = game.GetTownRegistry();
    // A game without entities or a town has nothing to check, so the result is empty, the same as
    // for a sound town.
    if (!entities || !town) return out;
    LiveSet live;
    PartSet parts;
    // Animals ask the pathfinder for routes as citizens do.
    int32 walkers = 0;
    for (int32 i = 0; i < entities->GetEntityCount(); ++i)
        if (const ComponentEntity* e = entities->GetEntity(i); e && !e->IsDead()) {
            live.insert(e);
            // Components are gathered from live entities only, so a component found in parts can
            // be read and has a live owner.
            for (int32 k = 0; k < e->GetComponentCount(); ++k) parts.insert(e->GetComponentAt(k));
            if (e->GetComponent<AnimalComponent>()) ++walkers;
        }

    bool citizensListed = true;
    // A citizen listed twice is reckoned with twice wherever the town walks its list.
    std::unordered_map<const CitizenComponent*, int32> listedAt;
    for (int32 i = 0; i < town->CountCitizens(); ++i) {
        const CitizenComponent* c = town->GetCitizen(i);
        // The lookup must come before any read of the citizen, since the entry may point to freed
        // memory. A failed entry is numbered but not named for the same reason.
        if (!c || !parts.count(c)) {
            citizensListed = false;
            out.push_back("citizens: entry " + std::to_string(i) + ": names a citizen that is gone");
            continue;
        }
        // try_emplace leaves an existing record alone, so the first position is kept: if entries 3
        // and 9 name one citizen, entry 9 is reported as listed already at entry 3. The repeat is
        // then neither checked again nor counted as a second walker.
        if (const auto [at, fresh] = listedAt.try_emplace(c, i); !fresh) {
            citizensListed = false;
            out.push_back("citizens: entry " + std::to_string(i) + ": names " + Who(*c) + ", listed already at entry " +
                          std::to_string(at->second));
            continue;
        }
        ++walkers;
        CheckCitizen(*c, live, out);
        // Kin are never partners: the record outlives every link, so each couple is asked, once
        // both are listed.
        if (c->partner && listedAt.count(c->partner) && c->partner->partner == c)
            if (const char* kind = KinKind(*c->partner, *c))
                out.push_back(WhoKin(*c->partner) + " and " + WhoKin(*c) + ": partners who are kin (" + kind + ")");
    }
    // The indexes reach into the listed entities: only once every entry is one still there.
    const size_t before = out.size();
    CheckTownLists(*town, live, parts, out);
    if (citizensListed && out.size() == before)
        for (const std::string& problem : town->CheckIndexes()) out.push_back(problem);
    // The reverse of the home test in CheckCitizen, which starts from the citizen and so cannot
    // see a household still listing someone who moved out. Both the home and the slot must match:
    // a citizen with slot 1 who is listed in household 0 of the same home is reported.
    for (int32 i = 0; i < town->CountResidences(); ++i) {
        const ComponentEntity* home = town->GetResidence(i);
        const auto* r = IsLive(live, home) ? home->GetComponent<ResidenceComponent>() : nullptr;
        if (!r) continue;   // reported with the lists
        for (size_t slot = 0; slot < r->households.size(); ++slot)
            for (const CitizenComponent* c : r->households[slot])
                if (!c || !IsLive(live, c->GetOwner()) || c->home != home || c->homeSlot != static_cast<int32>(slot))
                    out.push_back(Named(home) + ": household " + std::to_string(slot) + " lists " +
                                  (c && parts.count(c) ? Who(*c) + " of " + Named(c->GetOwner())
                                                       : std::string("a citizen that is gone")) +
                                  ", who lives elsewhere");
    }
    CheckHerds(live, out);
    CheckActions(live, out);
    // Without a map both the cell checks and the pathfinder's bound are skipped, as the pathfinder
    // is reached through the map.
    if (const Map* map = game.GetMap()) {
        CheckMap(*map, live, out);
        if (const PathfindThread* paths = map->GetPathfinder())
            if (paths->GetSlotCount() > SlotsPerWalker * walkers + SpareSlots)
                out.push_back("the pathfinder holds " + std::to_string(paths->GetSlotCount()) + " route slots for " +
                              std::to_string(walkers) + " walkers");
    }

    return out;
}

// The tests run from the closest tie to the loosest and the first match is returned, so a pair
// tied in several ways gets one answer. The order of the two arguments does not change it. The
// result is a string literal, so the caller has nothing to free.
const char* TownInvariants::KinKind(const CitizenComponent& a, const CitizenComponent& b) {
    // Worked out here from the records alone, apart from the partner search's own rule.
    const auto bore = [](const CitizenComponent& child, uint32 id) { return id != 0 && (child.mother == id || child.father == id); };
    const auto raised = [](const CitizenComponent& child, uint32 id) {
        return id != 0 && std::find(child.raisedBy.begin(), child.raisedBy.end(), id) != child.raisedBy.end();
    };
    if (bore(b, a.lineId) || bore(a, b.lineId)) return "a parent and its child";
    if (raised(b, a.lineId) || raised(a, b.lineId)) return "one who raised the other";
    // A parent's partner, though the child left home before the partner came.
    const auto partnered = [&](const CitizenComponent& x, const CitizenComponent& child) {
        // Looks for someone x was ever partnered with who bore or raised the child. If x had
        // partner 7 and the child's mother is 7, the two are kin even when that partnership is
        // over.
        return std::any_of(x.partnersHad.begin(), x.partnersHad.end(), [&](uint32 id) { return bore(child, id) || raised(child, id); });
    };
    if (partnered(a, b) || partnered(b, a)) return "a parent's partner and its child";
    // Each side must be known before it is compared. Mother 7 and father 9 against mother 7 and
    // father 12 gives half siblings; two unknown fathers do not count as the same one.
    const bool sameMother = a.mother != 0 && a.mother == b.mother, sameFather = a.father != 0 && a.father == b.father;
    if (sameMother && sameFather) return "full brother and sister";
    if (sameMother || sameFather) return "half brother and sister";
    // Gathers everyone who bore or raised a and asks whether one of them also bore or raised b. If
    // 4 raised a and is b's mother, they are step siblings. An unknown parent may go in as 0,
    // since both tests turn 0 away.
    std::vector<uint32> elders = a.raisedBy;
    elders.push_back(a.mother);
    elders.push_back(a.father);
    for (uint32 id : elders)
        if (bore(b, id) || raised(b, id)) return "step brother and sister";
    return nullptr;
}

// The goods are compared only when there is a town to count, so a call that returns early leaves
// the baseline as it was. Use one object per game, or call Reset between games, as the baseline
// belongs to the game it was taken from.
std::vector<std::string> TownInvariants::Check(const GameLoop& game) {
    std::vector<std::string> out = CheckLinks(game);
    const TownRegistry* town = game.GetTownRegistry();
    if (!game.GetEntityManager() || !town) return out;

    // Goods: the change in stock equals what the town counted as made minus used, category by
    // category; counters already folded into the census are summed from its series.
    const std::array<int64, TownLimits::CategoryCount> stock = CountGoods(game);
    std::array<int64, TownLimits::CategoryCount> net{};
    for (int32 k = 0; k < TownLimits::CategoryCount; ++k) {
        // Each category takes three series in a row, of which the second holds goods used and the
        // third goods made. For category 2 the base is FirstCategorySeries + 6, so used is read at
        // + 7 and made at + 8.
        const int32 base = TownLimits::FirstCategorySeries + 3 * k;
        int64 made = town->GetProduced(k), used = town->GetUsed(k);
        for (int32 s = 0; s < town->GetSampleCount(); ++s) {
            used += town->GetSample(base + 1, s);
            made += town->GetSample(base + 2, s);
        }
        net[size_t(k)] = made - used;
    }
    // The first call only records and cannot report goods. This lets a check begin in a town that
    // already holds stock the counters know nothing of.
    if (!m_hasBaseline) {
        m_stock0 = stock;
        m_net0 = net;
        m_hasBaseline = true;
    } else {
        for (int32 k = 0; k < TownLimits::CategoryCount; ++k) {
            // Only the change since the baseline counts. With 500 in stock and a net of 120 at the
            // baseline, a net of 150 now means 500 + 150 - 120 = 530 must be held, and 525 is
            // reported. The baseline does not move afterwards, so a loss shows up in each later
            // check until the figures agree again or Reset is called.
            const int64 expected = m_stock0[size_t(k)] + net[size_t(k)] - m_net0[size_t(k)];
            if (stock[size_t(k)] != expected)
                out.push_back("goods of category " + std::to_string(k) + ": " + std::to_string(stock[size_t(k)]) +
                              " held, " + std::to_string(expected) + " accounted for");
        }
    }
    return out;
}
