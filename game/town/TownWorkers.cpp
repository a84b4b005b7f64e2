// Worker selection: which laborer fills a work place of a profession, and who is released.
#include <algorithm>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"

namespace {

// Null when no profession list is installed. The laborer test below then matches eligible citizens
// whose profession is null, and a released worker's profession becomes null.
const Profession* General(const TownServices& services) {
    return services.professions ? services.professions->GetGeneral() : nullptr;
}

bool IsAvailableLaborer(const CitizenComponent* c, const Profession* general) {
    return c && c->IsEligible() && c->profession == general;
}

// Gives -1 for a null entity; Cost and Reachable put both cells through the map's validity check
// before using them.
int32 CellOf(const ComponentEntity* e) { return e ? GetEntityAccessCell(*e) : -1; }

}  // namespace

// A missing map or an invalid cell on either end gives NoCost instead of a travel cost, so callers
// can compare the result without checking for failure.
int32 TownRegistry::Cost(int32 a, int32 b) const {
    Map* map = m_services.map;
    if (!map || !map->IsValidCell(a) || !map->IsValidCell(b)) return TownLimits::NoCost;
    return map->TravelCost(a, b);
}

bool TownRegistry::Reachable(int32 a, int32 b) const {
    Map* map = m_services.map;
    return map && map->IsValidCell(a) && map->IsValidCell(b) && map->AreConnected(CellMask::Walkable, a, b);
}

// With a null workPlace the citizen takes the profession but holds no place. SetWorkplace runs
// before the profession changes, so during that call the citizen still carries the old one.
void TownRegistry::AssignCitizen(CitizenComponent* citizen, ComponentEntity* workPlace, const Profession* profession) {
    if (!citizen || (citizen->profession == profession && citizen->workPlace == workPlace)) return;
    CitizenComponent::SetWorkplace(citizen, workPlace);
    citizen->profession = profession;
}

// Reorders the stored list itself, so later scans of this profession's places see the new order
// too.
void TownRegistry::ShuffleWorkPlaces(const Profession* profession) {
    WorkPlaceList* list = FindWorkPlaces(profession);
    if (!list) return;
    const int32 n = Count(list->entities);
    if (n <= 1) return;
    for (int32 i = 0; i < n; ++i) {
        const int32 j = Rand(n);
        if (j != i) std::swap(list->entities[size_t(i)], list->entities[size_t(j)]);
    }
}

void TownRegistry::ShuffleResidences() {
    const int32 n = Count(m_residences);
    if (n < 2) return;
    for (int32 i = 0; i < n; ++i) {
        const int32 j = Rand(n);
        if (j != i) std::swap(m_residences[size_t(i)], m_residences[size_t(j)]);
    }
    // Entries have changed position, so an index built on the old order no longer matches.
    m_residenceIndexStale = true;
}

// The shuffle comes first so that taking the first place with room is a random pick among the open
// ones. Null means the profession has no list or no place in it has room.
ComponentEntity* TownRegistry::FindWorkPlaceFor(const Profession* profession) {
    ShuffleWorkPlaces(profession);
    const WorkPlaceList* list = FindWorkPlaces(profession);
    if (!list) return nullptr;
    for (ComponentEntity* e : list->entities) {
        const WorkPlaceComponent* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
        if (w && w->HasRoom()) return e;
    }
    return nullptr;
}

// A null place is passed on as it is: a laborer can still take up the profession without a place
// to work.
CitizenComponent* TownRegistry::AssignWorkerForProfession(const Profession* profession) {
    return FindWorkerFor(FindWorkPlaceFor(profession), profession);
}

// Goes from the most to the least selective search. Each one assigns the citizen it returns, so
// the first success must end the chain. Without a work place there is no distance to compare and
// the nearest search is skipped.
CitizenComponent* TownRegistry::FindWorkerFor(ComponentEntity* workPlace, const Profession* profession) {
    if (CitizenComponent* c = TakeLaborerFromProfessionHousehold(workPlace, profession)) return c;
    if (workPlace)
        if (CitizenComponent* c = TakeNearestLaborer(workPlace, profession)) return c;
    if (CitizenComponent* c = TakeLaborerFromLargestHousehold(workPlace, profession)) return c;
    return TakeAnyLaborer(workPlace, profession);
}

// Looks for a laborer living in the same building as someone already in the trade, in any
// household there, not only that worker's own. With a work place the building closest to it wins;
// without one the first laborer found is taken at once.
CitizenComponent* TownRegistry::TakeLaborerFromProfessionHousehold(ComponentEntity* workPlace, const Profession* p) {
    const Profession* general = General(m_services);
    const int32 target = workPlace ? CellOf(workPlace) : -1;
    int32 best = TownLimits::WorkerCostBar;
    const ResidenceComponent* chosenHome = nullptr;
    size_t chosenHousehold = 0;
    for (const CitizenComponent* s : m_citizens) {
        if (!s || !s->IsEligible() || s->profession != p || !s->home) continue;
        const ResidenceComponent* home = s->home->GetComponent<ResidenceComponent>();
        if (!home) continue;
        int32 cost = best;
        if (workPlace) {
            cost = Cost(CellOf(s->home), target);
            // Only a dearer home is skipped, so on a tie the later one wins: with costs 40, 25 and
            // 25 the third home is chosen.
            if (cost > best) continue;
        }
        for (size_t k = 0; k < home->households.size(); ++k) {
            for (CitizenComponent* m : home->households[k]) {
                if (!IsAvailableLaborer(m, general)) continue;
                if (!workPlace) {
                    AssignCitizen(m, nullptr, p);
                    return m;
                }
                // Only noted here, because a closer home may still turn up; the assignment waits
                // until all citizens have been seen.
                chosenHome = home;
                chosenHousehold = k;
                best = cost;
                // Leaves this household only. A later household of the same home that has a
                // laborer replaces the choice.
                break;
            }
        }
    }
    if (!chosenHome) return nullptr;
    for (CitizenComponent* m : chosenHome->households[chosenHousehold])
        if (IsAvailableLaborer(m, general)) {
            AssignCitizen(m, workPlace, p);
            return m;
        }
    return nullptr;
}

// Measures from each laborer's home, so those without one are passed over here. Costs above
// WorkerCostBar are refused, and of equal costs the later citizen wins.
CitizenComponent* TownRegistry::TakeNearestLaborer(ComponentEntity* workPlace, const Profession* p) {
    if (!workPlace) return nullptr;
    const Profession* general = General(m_services);
    const int32 target = CellOf(workPlace);
    int32 best = TownLimits::WorkerCostBar;
    CitizenComponent* choice = nullptr;
    for (CitizenComponent* s : m_citizens) {
        if (!IsAvailableLaborer(s, general) || !s->home) continue;
        const int32 cost = Cost(CellOf(s->home), target);
        if (cost <= best) {
            choice = s;
            best = cost;
        }
    }
    if (choice) AssignCitizen(choice, workPlace, p);
    return choice;
}

// Size here means the number of available laborers, not of members. The strict comparison keeps
// the first of equals (of 2, 3 and 3 the first 3), so the shuffle beforehand is what varies the
// choice between them.
CitizenComponent* TownRegistry::TakeLaborerFromLargestHousehold(ComponentEntity* workPlace, const Profession* p) {
    const Profession* general = General(m_services);
    ShuffleResidences();
    const std::vector<CitizenComponent*>* chosen = nullptr;
    int32 largest = 0;
    for (ComponentEntity* e : m_residences) {
        const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
        if (!r) continue;
        for (const auto& household : r->households) {
            const int32 m = static_cast<int32>(std::count_if(household.begin(), household.end(),
                                                             [&](const CitizenComponent* c) { return IsAvailableLaborer(c, general); }));
            if (m > largest) {
                largest = m;
                chosen = &household;
            }
        }
    }
    if (!chosen) return nullptr;
    for (CitizenComponent* c : *chosen)
        if (IsAvailableLaborer(c, general)) {
            AssignCitizen(c, workPlace, p);
            return c;
        }
    return nullptr;
}

// The last resort, with no regard to distance or household: it also reaches laborers without a
// home, whom the searches above can miss.
CitizenComponent* TownRegistry::TakeAnyLaborer(ComponentEntity* workPlace, const Profession* p) {
    const Profession* general = General(m_services);
    for (CitizenComponent* c : m_citizens)
        if (IsAvailableLaborer(c, general)) {
            AssignCitizen(c, workPlace, p);
            return c;
        }
    return nullptr;
}

// Releases at most one worker per call, trying those without a work place first, then the fullest
// place, then anyone eligible in the trade.
void TownRegistry::ReleaseWorkerOfProfession(const Profession* p) {
    const Profession* general = General(m_services);
    // Fewer of a trade asked for: an open vacancy of it would draft the next laborer straight back.
    if (const WorkPlaceList* list = FindWorkPlaces(p))
        for (ComponentEntity* e : list->entities)
            if (auto* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr) w->DropVacancies();
    // Releasing someone who holds no place leaves every work place's staff as it was.
    for (CitizenComponent* c : m_citizens)
        if (c && c->IsEligible() && c->profession == p && !c->workPlace) {
            AssignCitizen(c, nullptr, general);
            return;
        }
    if (const WorkPlaceList* list = FindWorkPlaces(p)) {
        const WorkPlaceComponent* busiest = nullptr;
        // Starting from 0 means a place without workers is never picked, so a worker is taken only
        // where one was counted. Of places with equal counts the first in the list gives one up.
        int32 most = 0;
        for (ComponentEntity* e : list->entities) {
            const WorkPlaceComponent* w = e ? e->GetComponent<WorkPlaceComponent>() : nullptr;
            if (w && w->GetWorkerCount() > most) {
                most = w->GetWorkerCount();
                busiest = w;
            }
        }
        if (busiest) {
            AssignCitizen(busiest->workers[0], nullptr, general);
            return;
        }
    }
    // Reached when no listed place of the profession has a worker; the citizen's own workPlace is
    // not looked at here.
    for (CitizenComponent* c : m_citizens)
        if (c && c->IsEligible() && c->profession == p) {
            AssignCitizen(c, nullptr, general);
            return;
        }
}
