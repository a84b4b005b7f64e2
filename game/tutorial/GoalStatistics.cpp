// The thirty statistics a StatGoal reads. Each walks the lists it needs on every evaluation; only
// the selectable counts are kept between frames.
#include <algorithm>
#include <cmath>

#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/TombstoneComponent.h"
#include "game/data/Profession.h"
#include "game/data/ProfessionList.h"
#include "game/data/SelectDescription.h"
#include "game/economy/PastureComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TrackerComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/data/Calendar.h"
#include "game/data/Rating.h"
#include "game/session/GameLoop.h"
#include "game/terrain/Terrain.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/town/MapComponent.h"
#include "game/town/TownRegistry.h"
#include "game/tutorial/ScenarioGoals.h"
#include "game/tutorial/SelectableCounts.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "object/ExternalFactory.h"

namespace {

// Clothing levels: a newborn starts at 4, which fits every item; dressing sets 1 or 2.
constexpr uint32 WarmClothingFlag = 0x8000;
// Sets the index scale of the yearly series: year 1 starts at sample 0, year 2 at 48, year 3 at
// 96. Case 20 uses it both for the year offsets and for the position within the year.
constexpr int32 SeriesSamplesPerYear = 48;

// Null when the resource is not a template or its template describes no raw material; the cases
// that use it then count nobody.
const RawMaterialDescription* ItemOf(Object::External* resource) {
    auto* templ = Object::Cast<ComponentDescription>(resource);
    return templ ? templ->FindDescription<RawMaterialDescription>() : nullptr;
}

// Gives the key under which the town lists such work places, taken from the template's work place
// description. Null means that the resource is no work place template or that it has no profession
// set.
const Profession* WorkPlaceProfession(Object::External* resource) {
    auto* templ = Object::Cast<ComponentDescription>(resource);
    const WorkPlaceDescription* wp = templ ? templ->FindDescription<WorkPlaceDescription>() : nullptr;
    return wp ? wp->GetProfession() : nullptr;
}

// An entity without a build or destroy component passes that half of the test, so things that are
// never built or damaged count as finished and intact.
bool IntactAndComplete(const ComponentEntity* e) {
    if (const auto* build = e->GetComponent<BuildComponent>())
        if (!build->IsComplete()) return false;
    if (const auto* destroy = e->GetComponent<DestroyComponent>())
        if (destroy->IsDamagedOrRuined() || destroy->IsDamaged() || destroy->IsBeingRemoved()) return false;
    return true;
}

// One shared bit is enough: mask 0x60 accepts an item that has only 0x20. A mask of 0 therefore
// matches nothing, and neither does a null type or one without a raw material description.
bool MatchesMask(const ComponentDescription* itemType, uint32 mask) {
    const RawMaterialDescription* item = itemType ? itemType->FindDescription<RawMaterialDescription>() : nullptr;
    return item && (item->flags & mask) != 0;
}

// Sums the amounts in one entity's storage. A null template lets every entity through, while a
// given one must be the entity's exact template. A null entity or one without storage adds 0, so
// callers can pass list entries straight in.
int32 StoredMatching(const ComponentEntity* e, const ComponentDescription* only, uint32 mask) {
    if (!e || (only && e->GetTemplate() != only)) return 0;
    const auto* storage = e->GetComponent<StorageComponent>();
    if (!storage) return 0;
    int32 n = 0;
    for (int32 i = 0; i < storage->GetEntryCount(); ++i)
        if (MatchesMask(storage->GetEntry(i).itemType, mask)) n += storage->GetEntry(i).count;
    return n;
}

// The static object outlives the call and serves all the categories, which is how these counts
// last from frame to frame. The load generation goes along with each call because newly loaded
// templates can change which category applies.
int32 CountSelectable(const TownRegistry& town, int32 category) {
    static SelectableCounts counts;
    const Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    return counts.Count(town, category, factory ? factory->GetLoadGeneration() : 0,
                        [](const ComponentDescription* templ) { return GetSelectCategory(templ); });
}

// The index runs within one profession's list, and null entries are skipped. The count is read
// again on each pass, so a visitor must not add or remove work places.
template <class Visit>
void ForEachWorkPlace(const TownRegistry& town, const Profession* profession, Visit visit) {
    for (int32 i = 0; i < town.CountWorkPlaces(profession); ++i)
        if (ComponentEntity* e = town.GetWorkPlace(profession, i)) visit(e);
}

}  // namespace

// The produced-amount series of the first category bit found, in this order; -1 for none.
int32 StatGoal::ProducedSeries(uint32 mask) {
    // The order decides when a mask has several bits. Mask 0x60 holds both 0x40 and 0x20 and gives
    // 19, since 0x40 stands earlier. Only one series is ever chosen, so the amounts of the other
    // categories are not added.
    static constexpr struct { uint32 bit; int32 series; } Order[] = {
        {0x20000, 34}, {0x4000, 31}, {0x40, 19}, {0x20, 25}, {0x2000, 28},
        {0x1000, 16}, {0x800, 13}, {0x400, 10}, {0x200, 22},
    };
    for (const auto& o : Order)
        if (mask & o.bit) return o.series;
    return -1;
}

// The id picks the statistic and also what the resource means: a template, an item, a profession
// or a map generator. For ids 14, 19 and 24 a null template means no filter, whereas 21, 25 and 29
// answer 0 without one. An answer of 0 can also mean that no game is running or that the id is out
// of range.
int32 StatGoal::GetStatistic(int32 id, Object::External* resource) const {
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* townPtr = game ? game->GetTownRegistry() : nullptr;
    if (!townPtr || id < 0 || id >= GoalLimits::StatisticCount) return 0;
    const TownRegistry& town = *townPtr;
    auto* templ = Object::Cast<ComponentDescription>(resource);
    const int32 citizens = town.CountCitizens();

    // Shared by the head counts below; the predicate gets a reference because null entries are
    // skipped first.
    auto countCitizens = [&](auto pred) {
        int32 n = 0;
        for (int32 i = 0; i < citizens; ++i)
            if (const CitizenComponent* c = town.GetCitizen(i); c && pred(*c)) ++n;
        return n;
    };
    // The town's health or mood as its meter shows it (nearest half icon on the first citizen's
    // scale, as the status bar reads it): a goal on "stars" judges what the stars show.
    auto average = [&](auto field, auto maximum) {
        // An empty town answers 0 here, which also keeps the division below from dividing by zero.
        if (citizens == 0) return 0;
        float sum = 0.0f;
        for (int32 i = 0; i < citizens; ++i)
            if (const CitizenComponent* c = town.GetCitizen(i)) sum += field(*c);
        const float mean = sum / static_cast<float>(citizens);
        const CitizenComponent* first = town.GetCitizen(0);
        const CitizenDescription* d = first ? first->GetCitizenDescription() : nullptr;
        // Without a description there is no maximum to scale by, so the plain mean is used with
        // its fraction cut off.
        return d ? Rating::AsShown(mean, maximum(*d)) : static_cast<int32>(mean);
    };
    // The citizen's own threshold, not the town's: IsAdult already leaves pupils out.
    auto adult = [](const CitizenComponent& c) { return c.IsAdult(); };

    switch (id) {
        case 0: return countCitizens([&](const CitizenComponent& c) { return adult(c) && c.IsEducated(); });
        case 1: {
            // Only an item can be worn as a tool; anything else counts nobody.
            const RawMaterialDescription* item = ItemOf(resource);
            if (!item) return 0;
            return countCitizens([&](const CitizenComponent& c) {
                // The tool is recognised by its durability alone, so two items with equal
                // durability give the same count. A negative rating counts for every item.
                return adult(c) && (c.toolRating == item->toolDurability || c.toolRating < 0);
            });
        }
        case 2: {
            const RawMaterialDescription* item = ItemOf(resource);
            if (!item) return 0;
            // Dressing level 2 stands for warm clothing and 1 for the rest. Citizens still at
            // level 4 match either way, so the counts for a warm and a plain item may overlap and
            // should not be added together. Children count as well, since there is no adult test.
            const int32 level = (item->flags & WarmClothingFlag) ? 2 : 1;
            return countCitizens([&](const CitizenComponent& c) { return c.clothingRecord == level || c.clothingRecord == 4; });
        }
        case 3: return average([](const CitizenComponent& c) { return c.happiness; },
                               [](const CitizenDescription& d) { return d.maxHappiness; });
        case 4: return average([](const CitizenComponent& c) { return c.health; },
                               [](const CitizenDescription& d) { return d.maxHealth; });
        case 5: return citizens;
        case 6: return countCitizens(adult);
        case 7: return countCitizens([](const CitizenComponent& c) { return c.IsStudent(); });
        // Neither adult nor student. As IsAdult leaves pupils out, ids 6, 7 and 8 sort citizens
        // into separate groups.
        case 8: return countCitizens([](const CitizenComponent& c) { return !c.IsAdult() && !c.IsStudent(); });
        case 9: {
            // A resource that is not a profession leaves this null, and the count is then of
            // adults whose profession is null.
            const auto* profession = Object::Cast<Profession>(resource);
            return countCitizens([&](const CitizenComponent& c) { return adult(c) && c.profession == profession; });
        }
        // The null test matters: without it an unset resource would equal an unset generator and
        // give 1.
        case 10: return resource && game->GetTerrainGenerator() == resource ? 1 : 0;
        case 11: return resource && game->GetClimateGenerator() == resource ? 1 : 0;
        case 12: {
            const Map* map = game->GetMap();
            if (!map) return 0;
            int32 n = 0;
            for (int32 i = 0; i < town.CountCemeteries(); ++i)
                for (int32 cell : town.GetCemetery(i)->plots) {
                    // Plots hold map cell indices, so each is checked against the map's cell count
                    // before the lookup. Only plots where a tombstone stands are counted, not the
                    // cemetery's full capacity.
                    const ComponentEntity* ground = cell >= 0 && cell < map->GetCellCount() ? map->GetGroundEntity(cell) : nullptr;
                    if (ground && ground->GetComponent<TombstoneComponent>()) ++n;
                }
            return n;
        }
        case 13: return town.GetTradeValue();
        case 14: {
            // Each store once, as the town's totals and the status bar count it: the trading
            // post's stock is the traders', not the town's, unless the goal names the post.
            int32 n = 0;
            town.ForEachStore([&](const ComponentEntity* e) { n += StoredMatching(e, templ, goodsMask); });
            // Runs only when a template is named, so an unfiltered total leaves the posts out.
            for (int32 i = 0; templ && i < town.CountTradeSites(); ++i) {
                const ComponentEntity* e = town.GetTradeSite(i);
                // Sites that are also listed stores were already added by the walk above; this
                // test keeps their stock from counting twice.
                if (!town.IsListedStore(e)) n += StoredMatching(e, templ, goodsMask);
            }
            return n;
        }
        case 15: return CountSelectable(town, SelectLimits::PastureAnimal);
        case 16: return CountSelectable(town, SelectLimits::Crop);
        case 17: return CountSelectable(town, SelectLimits::OrchardTree);
        case 18: {
            int32 n = 0;
            for (int32 i = 0; i < town.CountPastures(); ++i)
                if (const auto* pasture = Object::Cast<PastureComponent>(town.GetPasture(i)))
                    if (pasture->GetAnimalKind() == templ) n += pasture->GetAnimalCount();
            return n;
        }
        case 19: {
            // A tally of an earlier year stays until its work place makes something again: read
            // as of this year, it is empty.
            const int32 year = game->GetCalendar() ? game->GetCalendar()->GetYear() : 0;
            // Holds each kind once, however many work places made it. Three work places making one
            // kind and a fourth making another give 2.
            std::vector<const ComponentDescription*> kinds;
            const ProfessionList* professions = game->GetProfessions();
            for (int32 p = 0; professions && p < professions->GetCount(); ++p)
                ForEachWorkPlace(town, professions->Get(p), [&](ComponentEntity* e) {
                    // This return leaves only the visitor, so the walk goes on to the next work
                    // place.
                    if (templ && e->GetTemplate() != templ) return;
                    const auto* tracker = e->GetComponent<TrackerComponent>();
                    if (!tracker) return;
                    for (const Tally& tally : tracker->RolledView(TrackerComponent::Current, year)) {
                        const ComponentDescription* kind = tally.itemType;
                        if (MatchesMask(kind, goodsMask) && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                            kinds.push_back(kind);
                    }
                });
            return static_cast<int32>(kinds.size());
        }
        case 20: {
            const int32 series = ProducedSeries(goodsMask);
            const Calendar* calendar = game->GetCalendar();
            if (series < 0 || !calendar) return 0;
            // Turns the time within the year into a sample index: 900 seconds give 900 / 3600 * 48
            // = 12.
            int32 q = static_cast<int32>(calendar->GetTime().AsSeconds() / 3600.0f * SeriesSamplesPerYear);
            // At a full 3600 seconds the result would be 48, one past the last sample of the year,
            // so it goes back to 0 and q stays below 48.
            if (q >= SeriesSamplesPerYear) q = 0;
            const int32 year = calendar->GetYear();
            // The argument is the number of past years to add to the running one. In year 5 with
            // argument 2 and q = 12 the bounds are (5 - 2 - 1) * 48 = 96 and 4 * 48 + 12 = 204;
            // with argument 0 the lower bound is 192, the start of year 5.
            return town.GetStatisticsSum(series, (year - argument - 1) * SeriesSamplesPerYear,
                                         (year - 1) * SeriesSamplesPerYear + q);
        }
        case 21: {
            const Profession* profession = WorkPlaceProfession(resource);
            if (!profession) return 0;
            const int32 year = game->GetCalendar() ? game->GetCalendar()->GetYear() : 0;
            int32 n = 0;
            // The profession only selects the list to walk. Different templates can share a
            // profession, so the visitor still compares the template before adding this year's
            // amounts.
            ForEachWorkPlace(town, profession, [&](ComponentEntity* e) {
                if (e->GetTemplate() != templ) return;
                const auto* tracker = e->GetComponent<TrackerComponent>();
                if (!tracker) return;
                for (const Tally& tally : tracker->RolledView(TrackerComponent::Current, year))
                    if (MatchesMask(tally.itemType, goodsMask)) n += tally.amount;
            });
            return n;
        }
        case 22: {
            const Profession* profession = WorkPlaceProfession(resource);
            if (!profession) return 0;
            int32 n = 0;
            // Unlike id 21 there is no template test: the resource serves only to name the
            // profession, and the workers of all its work places are added.
            ForEachWorkPlace(town, profession, [&](ComponentEntity* e) {
                if (const auto* wp = e->GetComponent<WorkPlaceComponent>()) n += wp->GetWorkerCount();
            });
            return n;
        }
        case 23: {
            const Terrain* terrain = game->GetTerrain();
            // The argument is an index into the ground counts. Negative values must be refused
            // here, before the cast to size_t below would turn them into huge ones; an index past
            // the end gives 0.
            if (!terrain || argument < 0) return 0;
            const std::vector<int32>& counts = terrain->GetGroundCellCounts();
            return argument < static_cast<int32>(counts.size()) ? counts[static_cast<size_t>(argument)] : 0;
        }
        case 24: {
            // With no template given, every residence counts, whatever its kind.
            if (!templ) return town.CountResidences();
            int32 n = 0;
            for (int32 i = 0; i < town.CountResidences(); ++i) n += town.GetResidence(i)->GetTemplate() == templ ? 1 : 0;
            return n;
        }
        // Both ids share one walk over finished, undamaged zones: 25 returns how many there are,
        // 29 the longest side among them. Zones of 4 by 7 and 5 by 5 give 2 and 7.
        case 25:
        case 29: {
            if (!templ) return 0;
            int32 n = 0;
            int32 side = 0;
            for (int32 i = 0; i < town.CountZones(templ); ++i) {
                const ComponentEntity* e = town.GetZone(templ, i);
                if (!e || !IntactAndComplete(e)) continue;
                ++n;
                // A zone without a map component still counts for id 25 but adds no side for id
                // 29.
                if (const auto* footprint = e->GetComponent<MapComponent>()) {
                    int32 w = 0, h = 0;
                    footprint->GetSize(w, h);
                    side = std::max(side, std::max(w, h));
                }
            }
            return id == 25 ? n : side;
        }
        case 26: return game->GetCalendar() ? game->GetCalendar()->GetYear() : 0;
        case 27: return game->GetMapSizeIndex();
        case 28: return town.GetImmigrants();
        default: return 0;
    }
}
