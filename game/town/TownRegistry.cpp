/*
 * Keeps the town's shared bookkeeping: who lives, works and acts in it, what stands there, and
 * where water can be fetched. Beside plain lists it holds indexes over homes, citizens and the
 * characters whose actions aim at an entity, so searches need not walk the whole town. While the
 * home or citizen index is marked stale, adds, removals and notes touch the plain list at most,
 * and a later query rebuilds the index from that list. The indexes remember what they were filed
 * under, so code that changes a home, partner, sex or age has to call the matching note method.
 * Water pairs and wells are also sorted into square map buckets, which must be sized from the map
 * before a nearest-water search can find anything.
 */
#include "game/town/TownRegistry.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/AttendanceComponent.h"
#include "game/citizen/CemeteryComponent.h"
#include "game/citizen/HappinessComponent.h"
#include "game/citizen/HealerComponent.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/WellComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/AccessCell.h"
#include "game/town/CommuteOptimizer.h"
#include "game/town/ContentReport.h"
#include "game/town/InteractComponent.h"
#include "game/town/MapComponent.h"
#include "game/world/Map.h"
#include "system/Random.h"

namespace {

// Read by category index, so the order must match the category numbering. A category added without
// a value here would start with a limit of 0, since missing initialisers are zero.
constexpr int32 DefaultLimits[TownLimits::CategoryCount] = {200, 200, 200, 200, 50, 5000, 100, 50, 500, 200};

}  // namespace

// The optimizer receives the registry before the body has set the limits and sized the series, so
// its constructor must not read either.
TownRegistry::TownRegistry() : m_optimizer(std::make_unique<CommuteOptimizer>(*this)) {
    for (int32 i = 0; i < TownLimits::CategoryCount; ++i) m_categories[i].limit = DefaultLimits[i];
    m_series.resize(TownLimits::SeriesCount);
}

// Defined here because deleting through the unique_ptr needs CommuteOptimizer to be a complete
// type.
TownRegistry::~TownRegistry() = default;

// 0 stands for "no map yet"; callers test for it before dividing a cell number by the size.
int32 TownRegistry::MapSize() const { return m_services.map ? m_services.map->GetSize() : 0; }

// Gives 0 for an empty range and also without a random source, so whoever uses the result as an
// index must first know that there is at least one entry.
int32 TownRegistry::Rand(int32 n) const {
    if (n <= 0) return 0;
    return m_services.random ? m_services.random->Rand(n) : 0;
}

// ---------------------------------------------------------------- lists

void TownRegistry::AddConstructionSite(Component* c) {
    if (std::find(m_construction.begin(), m_construction.end(), c) == m_construction.end()) m_construction.push_back(c);
}

void TownRegistry::RemoveConstructionSite(Component* c) {
    auto it = std::find(m_construction.begin(), m_construction.end(), c);
    if (it != m_construction.end()) m_construction.erase(it);
}

// While the index is stale only the list is extended, as the rebuild files the whole list anyway.
// A home that is already filed keeps its first order number and is just marked as possibly vacant
// and empty again.
void TownRegistry::AddResidence(ComponentEntity* e) {
    m_residences.push_back(e);
    // A new house may stand where a gone one was kept, at its address.
    m_residencePoints.clear();
    if (m_residenceIndexStale) return;
    const auto [at, fresh] = m_residenceOrder.try_emplace(e, m_nextResidenceOrder);
    if (fresh) ++m_nextResidenceOrder;
    m_maybeVacant[at->second] = e;
    m_maybeEmpty[at->second] = e;
}

void TownRegistry::RemoveResidence(ComponentEntity* e) {
    RemoveAll(m_residences, e);
    m_residencePoints.clear();
    if (m_residenceIndexStale) return;
    const auto at = m_residenceOrder.find(e);
    if (at == m_residenceOrder.end()) return;
    m_maybeVacant.erase(at->second);
    m_maybeEmpty.erase(at->second);
    m_residenceOrder.erase(at);
}

// Both "maybe" maps are allowed to hold too much but not too little: a home that fills up may stay
// in them, while one that loses a household has to be noted here or the vacancy search will miss
// it.
void TownRegistry::NoteVacancy(ComponentEntity* residence) {
    if (m_residenceIndexStale) return;
    const auto at = m_residenceOrder.find(residence);
    if (at == m_residenceOrder.end()) return;
    m_maybeVacant[at->second] = residence;
    m_maybeEmpty[at->second] = residence;
}

// Numbers the homes from 0 in list order and files each as possibly vacant and empty, leaving it
// to later visits to find out which really are. A home listed twice keeps the number of its first
// place.
void TownRegistry::RebuildResidenceIndex() {
    m_residenceOrder.clear();
    m_maybeVacant.clear();
    m_maybeEmpty.clear();
    m_nextResidenceOrder = 0;
    for (ComponentEntity* e : m_residences) {
        const auto [at, fresh] = m_residenceOrder.try_emplace(e, m_nextResidenceOrder);
        if (!fresh) continue;
        m_maybeEmpty[m_nextResidenceOrder] = e;
        m_maybeVacant[m_nextResidenceOrder++] = e;
    }
    m_residenceIndexStale = false;
}

// Offers homes with a free household until the callback returns true. Filled homes met on the way
// are dropped from the index, so the next search is shorter. The callback must not remove the home
// it was given and then return false, because the loop still stands on that entry.
void TownRegistry::VisitVacantResidences(const std::function<bool(ComponentEntity*)>& visit) {
    if (m_residenceIndexStale) RebuildResidenceIndex();
    for (auto at = m_maybeVacant.begin(); at != m_maybeVacant.end();) {
        ComponentEntity* e = at->second;
        const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
        if (!r || r->GetEmptyHouseholds() == 0) {
            at = m_maybeVacant.erase(at);
            continue;
        }
        if (visit(e)) return;
        ++at;
    }
}

namespace {

// True when the home holds more than one household. The answer can change for citizens who did not
// move, when another household joins or leaves, so they need a NoteHome call as well.
bool SharesResidence(const CitizenComponent& c) {
    const ResidenceComponent* r = c.home ? c.home->GetComponent<ResidenceComponent>() : nullptr;
    return r && r->households.size() > 1;
}

// Whole years of age for the singles index; any age below zero (or none at all) files first.
int32 SinglesYear(float age) {
    constexpr int32 LastYear = 1000;
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up in
    // year -1. For example 17.9 gives 17, and -3 gives -1.
    if (!(age >= 0.0f)) return -1;
    // The cap also keeps the cast below within the range of int32; an age of 1500 is filed under
    // 1000.
    if (age >= float(LastYear)) return LastYear;
    return static_cast<int32>(age);
}

}  // namespace

// A null is listed but not indexed. A citizen who is already filed keeps the old order number and
// singles entry, and only the home sets are brought up to date.
void TownRegistry::AddCitizen(CitizenComponent* c) {
    m_citizens.push_back(c);
    if (m_citizenIndexStale || !c) return;
    const auto [at, fresh] = m_citizenFiles.try_emplace(c, CitizenFile{m_nextCitizenOrder});
    if (fresh) {
        ++m_nextCitizenOrder;
        FileSingle(c, at->second);
    }
    FileHome(c);
}

// The singles entry has to go before the citizen's file does, because the file holds the keys
// under which that entry is found.
void TownRegistry::RemoveCitizen(CitizenComponent* c) {
    RemoveAll(m_citizens, c);
    if (m_citizenIndexStale) return;
    if (const auto at = m_citizenFiles.find(c); at != m_citizenFiles.end()) {
        UnfileSingle(at->second);
        m_citizenFiles.erase(at);
    }
    m_homeless.erase(c);
    m_sharing.erase(c);
}

// Sets both home sets from the citizen's present state, whatever they held before, so it can be
// repeated without harm.
void TownRegistry::FileHome(const CitizenComponent* c) {
    if (!c->home) m_homeless.insert(c);
    else m_homeless.erase(c);
    if (SharesResidence(*c)) m_sharing.insert(c);
    else m_sharing.erase(c);
}

// Writes down the sex and year used as keys, even for a partnered citizen, so that later changes
// can be recognised and the entry found again.
void TownRegistry::FileSingle(CitizenComponent* c, CitizenFile& file) {
    file.single = c->partner == nullptr;
    file.sex = c->sex;
    file.year = SinglesYear(c->age);
    if (file.single) m_singles[file.sex][file.year][file.order] = c;
}

// Works from the stored keys and not from the citizen, whose partner, sex or age may have changed
// since filing. Groups left empty are erased, the year before the sex that contains it.
void TownRegistry::UnfileSingle(const CitizenFile& file) {
    if (!file.single) return;
    const auto bySex = m_singles.find(file.sex);
    if (bySex == m_singles.end()) return;
    const auto byYear = bySex->second.find(file.year);
    if (byYear == bySex->second.end()) return;
    byYear->second.erase(file.order);
    if (byYear->second.empty()) bySex->second.erase(byYear);
    if (bySex->second.empty()) m_singles.erase(bySex);
}

// Unknown citizens are ignored. Null is among them, since neither AddCitizen nor the rebuild files
// it.
void TownRegistry::NoteHome(CitizenComponent* citizen) {
    if (!m_citizenIndexStale && m_citizenFiles.count(citizen)) FileHome(citizen);
}

void TownRegistry::NoteSingle(CitizenComponent* citizen) {
    if (m_citizenIndexStale || !citizen) return;
    const auto at = m_citizenFiles.find(citizen);
    if (at == m_citizenFiles.end()) return;
    CitizenFile& file = at->second;
    // Ageing from 20.2 to 20.7 stays in year 20 and needs no work; reaching 21.0 moves the entry.
    // The order number survives the move, so the citizen keeps the same place among the singles.
    if (file.single == (citizen->partner == nullptr) && file.sex == citizen->sex && file.year == SinglesYear(citizen->age)) return;
    UnfileSingle(file);
    FileSingle(citizen, file);
}

// Numbers citizens from 0 again, closing gaps left by removals: after the first of three has gone,
// the orders 1 and 2 become 0 and 1. Order numbers taken before a rebuild must therefore not be
// compared with later ones.
void TownRegistry::RebuildCitizenIndex() {
    m_citizenFiles.clear();
    m_homeless.clear();
    m_sharing.clear();
    m_singles.clear();
    m_nextCitizenOrder = 0;
    for (CitizenComponent* c : m_citizens)
        if (c) {
            const auto [at, fresh] = m_citizenFiles.try_emplace(c, CitizenFile{m_nextCitizenOrder});
            if (!fresh) continue;
            ++m_nextCitizenOrder;
            FileSingle(c, at->second);
            FileHome(c);
        }
    m_citizenIndexStale = false;
}

// Gives the citizen's place in joining order, or -1 for one who is not filed. Gaps are possible,
// so it is good for comparing but not as an index into the list.
int64 TownRegistry::GetCitizenOrder(const CitizenComponent* citizen) {
    if (m_citizenIndexStale) RebuildCitizenIndex();
    const auto at = m_citizenFiles.find(citizen);
    return at == m_citizenFiles.end() ? -1 : static_cast<int64>(at->second.order);
}

uint32 TownRegistry::TakeLineId() {
    // 0 means that no id is left. Once past the maximum the counter stays there, and a counter
    // that had wrapped round to 0 would not start handing out ids again.
    if (m_nextLineId == 0 || m_nextLineId > CitizenLimits::MaxLineId) return 0;
    return m_nextLineId++;
}

// Returns the first single, in list order, whose sex differs from the given one and whom the
// callback accepts. Years are compared whole: a range of 18.5 to 25.2 offers everyone filed from
// year 18 to 25, so the callback has to check the exact age. It must not refile or remove singles
// while refusing, as iterators into the groups are held across the call.
CitizenComponent* TownRegistry::FindSingle(int32 sex, float from, float to, const std::function<bool(CitizenComponent*)>& accept) {
    if (m_citizenIndexStale) RebuildCitizenIndex();
    // Rejects a reversed range and also a NaN bound.
    if (!(from <= to)) return nullptr;
    const int32 first = SinglesYear(from), last = SinglesYear(to);
    // The years of every other sex, walked together in list order.
    using Group = std::map<uint64, CitizenComponent*>;
    std::vector<std::pair<Group::const_iterator, Group::const_iterator>> heads;
    for (const auto& [groupSex, years] : m_singles) {
        if (groupSex == sex) continue;
        for (auto y = years.lower_bound(first); y != years.end() && y->first <= last; ++y)
            if (!y->second.empty()) heads.emplace_back(y->second.begin(), y->second.end());
    }
    // Merges the groups: each is sorted by order number already, so the smallest head is the next
    // citizen in the town's order. Groups holding 4, 9 and 2, 7 are offered as 2, 4, 7, 9.
    for (;;) {
        size_t next = heads.size();
        for (size_t k = 0; k < heads.size(); ++k)
            if (heads[k].first != heads[k].second && (next == heads.size() || heads[k].first->first < heads[next].first->first))
                next = k;
        if (next == heads.size()) return nullptr;
        CitizenComponent* c = heads[next].first->second;
        ++heads[next].first;
        if (accept(c)) return c;
    }
}

// Counts singles whose age is not above the bound. With 30.5, the groups up to year 29 count by
// their size and just the year 30 group is looked at citizen by citizen.
void TownRegistry::CountYoungSingles(float age, int32& singles, int32& men) {
    if (m_citizenIndexStale) RebuildCitizenIndex();
    singles = 0;
    men = 0;
    // Without a bound every single counts, as "not above" holds for none of the comparisons.
    const bool all = age != age;
    const int32 edge = SinglesYear(age);
    for (const auto& [sex, years] : m_singles)
        for (const auto& [year, group] : years) {
            // Years are sorted, so nothing after this one can lie within the bound.
            if (!all && year > edge) break;
            int32 n = static_cast<int32>(group.size());
            // The year that holds the bound counts citizen by citizen.
            if (!all && year == edge) {
                n = 0;
                // Phrased as "not above", so a citizen whose age is NaN is counted too.
                for (const auto& [order, c] : group) n += c->age > age ? 0 : 1;
            }
            singles += n;
            if (sex == 1) men += n;
        }
}

// Compares the indexes with the lists they stand for and describes each mismatch found, changing
// nothing. A stale index is passed over, because it will be rebuilt before it is used. An empty
// result means that no check failed.
std::vector<std::string> TownRegistry::CheckIndexes() const {
    std::vector<std::string> out;
    if (!m_citizenIndexStale) {
        size_t listed = 0, singles = 0;
        uint64 lastOrder = 0;
        std::unordered_set<const CitizenComponent*> seen;
        for (const CitizenComponent* c : m_citizens) {
            // Nulls and repeated entries are skipped just as the rebuild skips them; otherwise the
            // totals compared below would not match.
            if (!c || !seen.insert(c).second) continue;
            ++listed;
            const auto at = m_citizenFiles.find(c);
            const std::string who = "citizen " + std::string(c->name.str());
            if (at == m_citizenFiles.end()) {
                out.push_back(who + ": missing from the town's citizen index");
                continue;
            }
            const CitizenFile& file = at->second;
            // The first citizen has no predecessor, so the comparison starts with the second.
            if (listed > 1 && file.order <= lastOrder) out.push_back(who + ": filed out of list order");
            lastOrder = file.order;
            if (file.single != (c->partner == nullptr) || file.sex != c->sex || file.year != SinglesYear(c->age))
                out.push_back(who + ": filed as " + (file.single ? "single" : "partnered") + ", sex " +
                              std::to_string(file.sex) + ", year " + std::to_string(file.year) + " in the singles index");
            if (file.single) {
                ++singles;
                const auto bySex = m_singles.find(file.sex);
                bool filed = false;
                if (bySex != m_singles.end())
                    if (const auto byYear = bySex->second.find(file.year); byYear != bySex->second.end())
                        filed = byYear->second.count(file.order) != 0;
                if (!filed) out.push_back(who + ": missing from the singles index");
            }
            if ((m_homeless.count(c) != 0) != (c->home == nullptr)) out.push_back(who + ": homeless index disagrees");
            if ((m_sharing.count(c) != 0) != SharesResidence(*c)) out.push_back(who + ": shared-home index disagrees");
        }
        // The walk above can't see files kept for citizens who have left the list; comparing the
        // totals reveals them.
        if (m_citizenFiles.size() != listed) out.push_back("the citizen index files citizens the town does not list");
        size_t filed = 0;
        for (const auto& [sex, years] : m_singles)
            for (const auto& [year, group] : years) filed += group.size();
        if (filed != singles) out.push_back("the singles index holds " + std::to_string(filed) + " for " + std::to_string(singles) + " singles");
    }
    size_t unfiled = 0;
    // Checked in one direction only. Holders that no longer aim at an entity may linger in the
    // index and are weeded out later, but a missing one would not be reached by AbortActionsOn.
    for (const auto& [holder, entry] : m_characters) {
        const ActionStack& stack = entry.character->actions;
        for (int32 i = 0; i < stack.GetCount(); ++i) {
            const Action* head = stack.GetEntry(i);
            ActionTargets targets;
            if (head) head->ListTargets(targets);
            for (int32 t = 0; t < targets.count; ++t) {
                const AimedBy* aimed = m_aimedAt.Find(targets.entities[t]);
                const std::vector<const Component*>* list = aimed ? &aimed->holders : nullptr;
                if (!list || std::find(list->begin(), list->end(), holder) == list->end()) ++unfiled;
            }
        }
    }
    if (unfiled > 0) out.push_back(std::to_string(unfiled) + " action targets are missing from the aimed-at index");
    if (!m_residenceIndexStale)
        for (const ComponentEntity* e : m_residences) {
            const ResidenceComponent* r = e ? e->GetComponent<ResidenceComponent>() : nullptr;
            // Filled homes are allowed to linger in the vacancy index, so only homes with a free
            // household are checked.
            if (!r || r->GetEmptyHouseholds() == 0) continue;
            const auto at = m_residenceOrder.find(e);
            if (at == m_residenceOrder.end() || !m_maybeVacant.count(at->second))
                out.push_back("a home with an empty household is missing from the vacancy index");
            if (r->GetResidentCount() == 0 && (at == m_residenceOrder.end() || !m_maybeEmpty.count(at->second)))
                out.push_back("a home without residents is missing from the empty-home index");
        }
    CheckHoldingIndex(out);
    // The shore pairs are cells of the map the water carriers walk to.
    if (const Map* map = m_services.map)
        for (size_t i = 0; i < m_waterPairs.size(); ++i)
            if (!map->IsValidCell(m_waterPairs[i].landCell) || !map->IsValidCell(m_waterPairs[i].waterCell)) {
                out.push_back("waterPairs: pair " + std::to_string(i) + " (cells " + std::to_string(m_waterPairs[i].landCell) +
                              ", " + std::to_string(m_waterPairs[i].waterCell) + ") lies off the map");
                // One report is enough: pairs made for another map would otherwise fill the result
                // with the same message.
                break;
            }
    return out;
}

// Looks for an adult besides the given citizen who has no home or, if sharing counts, lives in a
// home with several households. Reads just the two small sets, so it relies on NoteHome having
// been called after moves.
bool TownRegistry::AnyOtherAdultUnsettled(const CitizenComponent* citizen, bool sharingCounts) {
    if (m_citizenIndexStale) RebuildCitizenIndex();
    // Which one answers does not matter, only whether one does.
    for (const CitizenComponent* c : m_homeless)
        if (c != citizen && c->IsAdult()) return true;
    if (sharingCounts)
        for (const CitizenComponent* c : m_sharing)
            if (c != citizen && c->IsAdult()) return true;
    return false;
}

TownRegistry::WorkPlaceList* TownRegistry::FindWorkPlaces(const Profession* profession) {
    for (WorkPlaceList& list : m_workPlaces)
        if (list.profession == profession) return &list;
    return nullptr;
}

const TownRegistry::WorkPlaceList* TownRegistry::FindWorkPlaces(const Profession* profession) const {
    return const_cast<TownRegistry*>(this)->FindWorkPlaces(profession);
}

// Finds or creates the profession's list, keeping the lists sorted by order key: with keys 10 and
// 30 present, a key of 20 goes in before 30. Equal keys stay in order of creation. Without the
// profession service the key is 0.
TownRegistry::WorkPlaceList& TownRegistry::WorkPlacesFor(const Profession* profession) {
    if (WorkPlaceList* list = FindWorkPlaces(profession)) return *list;
    const uint64 order = m_services.professions ? m_services.professions->GetOrderKey(profession) : 0;
    auto at = std::find_if(m_workPlaces.begin(), m_workPlaces.end(), [&](const WorkPlaceList& l) { return l.order > order; });
    return *m_workPlaces.insert(at, WorkPlaceList{profession, order, {}});
}

void TownRegistry::AddWorkPlace(ComponentEntity* e, const Profession* profession) {
    WorkPlaceList& list = WorkPlacesFor(profession);
    if (std::find(list.entities.begin(), list.entities.end(), e) == list.entities.end()) list.entities.push_back(e);
}

void TownRegistry::RemoveWorkPlace(ComponentEntity* e, const Profession* profession) {
    if (WorkPlaceList* list = FindWorkPlaces(profession)) RemoveAll(list->entities, e);
}

int32 TownRegistry::CountWorkPlaces(const Profession* profession) const {
    const WorkPlaceList* list = FindWorkPlaces(profession);
    return list ? Count(list->entities) : 0;
}

// The span looks straight into the stored list, so work places must not be added or removed while
// a caller walks it. An unknown profession gives an empty span.
std::span<ComponentEntity* const> TownRegistry::GetWorkPlaces(const Profession* profession) const {
    const WorkPlaceList* list = FindWorkPlaces(profession);
    return list ? std::span<ComponentEntity* const>(list->entities) : std::span<ComponentEntity* const>();
}

// The profession must already have a list and i must lie from 0 up to CountWorkPlaces minus one;
// neither is checked here.
ComponentEntity* TownRegistry::GetWorkPlace(const Profession* profession, int32 i) const {
    return FindWorkPlaces(profession)->entities[size_t(i)];
}

TownRegistry::ZoneList* TownRegistry::FindZones(const ComponentDescription* templ) {
    for (ZoneList& list : m_zones)
        if (list.templ == templ) return &list;
    return nullptr;
}

const TownRegistry::ZoneList* TownRegistry::FindZones(const ComponentDescription* templ) const {
    return const_cast<TownRegistry*>(this)->FindZones(templ);
}

// Groups zones by template, with the groups sorted by the template's serial and a missing template
// counting as 0. Unlike AddWorkPlace it doesn't look for duplicates, so a zone should be added
// once.
void TownRegistry::AddZone(ComponentEntity* e) {
    if (!e) return;
    const ComponentDescription* templ = e->GetTemplate();
    ZoneList* list = FindZones(templ);
    if (!list) {
        const uint64 order = templ ? templ->GetOrderSerial() : 0;
        auto at = std::find_if(m_zones.begin(), m_zones.end(), [&](const ZoneList& l) {
            return (l.templ ? l.templ->GetOrderSerial() : 0) > order;
        });
        list = &*m_zones.insert(at, ZoneList{templ, {}});
    }
    list->entities.push_back(e);
}

// The group is looked up by the zone's present template, which must be the one it was added under.
void TownRegistry::RemoveZone(ComponentEntity* e) {
    if (!e) return;
    if (ZoneList* list = FindZones(e->GetTemplate())) RemoveAll(list->entities, e);
}

int32 TownRegistry::CountZones(const ComponentDescription* templ) const {
    const ZoneList* list = FindZones(templ);
    return list ? Count(list->entities) : 0;
}

// Needs a template that has a group and an index below CountZones, as nothing is checked here.
ComponentEntity* TownRegistry::GetZone(const ComponentDescription* templ, int32 i) const {
    return FindZones(templ)->entities[size_t(i)];
}

void TownRegistry::RegisterRawMaterial(const ComponentDescription* itemType) {
    if (itemType && std::find(m_rawMaterials.begin(), m_rawMaterials.end(), itemType) == m_rawMaterials.end())
        m_rawMaterials.push_back(itemType);
}

void TownRegistry::UnlockDescription(const ComponentDescription* templ) {
    if (templ && std::find(m_unlocked.begin(), m_unlocked.end(), templ) == m_unlocked.end()) m_unlocked.push_back(templ);
}

bool TownRegistry::AnyCitizenSick() const {
    return std::any_of(m_citizens.begin(), m_citizens.end(),
                       [](const CitizenComponent* c) { return c && c->disease != nullptr; });
}

// A character may arrive with actions already on its stack, so their targets are filed at once;
// otherwise aborting actions on those targets would pass it by. A second add changes nothing.
void TownRegistry::AddCharacter(CharacterComponent* c) {
    if (!c || !m_characters.emplace(c, CharacterEntry{c, m_nextCharacterOrder}).second) return;
    ++m_nextCharacterOrder;
    const ActionStack& stack = c->actions;
    // Every member, not the head alone: a hunter's look-out rides behind its walk.
    for (int32 i = 0; i < stack.GetCount(); ++i)
        for (const Action* m = stack.GetEntry(i); m; m = m->GetNext()) NoteActionTargets(c, *m);
}

// Leaves the pointer in the aimed-at lists. They look holders up in m_characters before using
// them, so a departed one is simply dropped when its list is next pruned or aborted.
void TownRegistry::RemoveCharacter(CharacterComponent* c) { m_characters.erase(c); }

bool TownRegistry::StackRefersTo(const Component* holder, const ComponentEntity* entity) const {
    const auto at = m_characters.find(holder);
    if (at == m_characters.end()) return false;
    const ActionStack& stack = at->second.character->actions;
    for (int32 i = 0; i < stack.GetCount(); ++i)
        for (const Action* m = stack.GetEntry(i); m; m = m->GetNext())
            if (m->RefersTo(entity)) return true;
    return false;
}

// Files the holder under each entity the action aims at. Nothing is taken out when an action ends;
// the lists collect outdated holders and are cleaned when they reach their pruning size.
void TownRegistry::NoteActionTargets(const Component* holder, const Action& action) {
    if (!holder) return;
    ActionTargets targets;
    action.ListTargets(targets);
    for (int32 t = 0; t < targets.count; ++t) {
        const ComponentEntity* entity = targets.entities[t];
        AimedBy& aimed = m_aimedAt.Get(entity);
        // A walker aims at himself walk after walk: one entry does.
        if (!aimed.holders.empty() && aimed.holders.back() == holder) continue;
        aimed.holders.push_back(holder);
        if (aimed.holders.size() < aimed.pruneAt) continue;
        std::vector<const Component*>& list = aimed.holders;
        // Sorting brings repeated holders together for unique to remove. After that, holders whose
        // stacks no longer refer to the entity go, except the current one, whose target has only
        // just been filed.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Component* h) { return h != holder && !StackRefersTo(h, entity); }),
                   list.end());
        // Doubling the threshold spreads the cost of pruning over many additions: if 500 holders
        // remain, the next pruning comes at 1000, unless the floor is higher.
        aimed.pruneAt = std::max(size_t(TownLimits::AimedPruneFloor), list.size() * 2);
    }
}

// Works in rounds. Each takes the holders now due off the entity's list and cancels their actions,
// and the next looks at whatever those cancels have filed. It ends when no holder later in the
// order is left.
void TownRegistry::AbortActionsOn(const ComponentEntity* entity) {
    // Every character, not only citizens (animals, nomads and the boat hold actions too), but
    // only those filed under the entity, in the order they joined. A cancel may aim a character
    // at the entity again: those that come later in the order are asked too.
    uint64 after = 0;
    bool first = true;
    for (;;) {
        AimedBy* aimed = m_aimedAt.Find(entity);
        if (!aimed) return;
        std::vector<CharacterEntry> due;
        std::vector<const Component*> kept;
        for (const Component* holder : aimed->holders) {
            const auto c = m_characters.find(holder);
            if (c == m_characters.end()) continue;
            // If orders 3 and 7 were cancelled and both aim at the entity again, they are kept and
            // not asked twice, while a newly filed 9 is due. This keeps characters that re-aim at
            // once from looping forever. The first round needs its flag because order 0 would fail
            // the test against 0.
            if (first || c->second.order > after) due.push_back(c->second);
            else kept.push_back(holder);
        }
        // The entry may move once the cancels below file new targets: not read after this.
        if (kept.empty()) m_aimedAt.Erase(entity);
        else aimed->holders = std::move(kept);
        if (due.empty()) return;
        // Pruning leaves holders sorted by address, so joining order has to be restored here.
        std::sort(due.begin(), due.end(), [](const CharacterEntry& a, const CharacterEntry& b) { return a.order < b.order; });
        due.erase(std::unique(due.begin(), due.end(),
                              [](const CharacterEntry& a, const CharacterEntry& b) { return a.order == b.order; }),
                  due.end());
        for (const CharacterEntry& entry : due) {
            // Still the same character: a cancel before may have removed it.
            const auto c = m_characters.find(entry.character);
            // Comparing the order as well as the pointer tells apart a new character that was
            // created at the address of a removed one.
            if (c == m_characters.end() || c->second.order != entry.order) continue;
            entry.character->actions.CancelIfRefersTo(entity);
            after = entry.order;
        }
        first = false;
    }
}

// ---------------------------------------------------------------- wells and buckets

bool TownRegistry::WellOrigin(const WellComponent* well, int32& column, int32& row) const {
    const MapComponent* footprint = well && well->GetOwner() ? well->GetOwner()->GetComponent<MapComponent>() : nullptr;
    // On false the column and row are left unset, so callers may read them only after true.
    if (!footprint) return false;
    footprint->GetOrigin(column, row);
    return true;
}

// Buckets hold wells and water pairs in one int32: pairs as their index from 0 up, wells as -slot
// - 1. Slot 0 becomes -1 and slot 3 becomes -4, so the sign tells them apart.
void TownRegistry::AddWellToBucket(WellComponent* well, int32 slot) {
    int32 column, row;
    if (WellOrigin(well, column, row)) AddToBucket(column, row, -slot - 1);
}

// Reuses the first slot freed by a removal, so the list does not grow as wells come and go.
void TownRegistry::AddWellUser(WellComponent* well) {
    if (!well) return;
    auto hole = std::find(m_wells.begin(), m_wells.end(), nullptr);
    int32 slot;
    if (hole != m_wells.end()) {
        *hole = well;
        slot = static_cast<int32>(hole - m_wells.begin());
    } else {
        m_wells.push_back(well);
        slot = Count(m_wells) - 1;
    }
    AddWellToBucket(well, slot);
}

// The slot is blanked, not erased, since erasing would shift later wells away from the slot
// numbers stored in the buckets. The footprint must still give the origin it had on adding, or the
// bucket entry isn't found.
void TownRegistry::RemoveWellUser(WellComponent* well) {
    auto it = std::find(m_wells.begin(), m_wells.end(), well);
    if (!well || it == m_wells.end()) return;
    const int32 slot = static_cast<int32>(it - m_wells.begin());
    int32 column, row;
    if (WellOrigin(well, column, row)) RemoveFromBucket(column, row, -slot - 1);
    *it = nullptr;
}

void TownRegistry::SizeBuckets(int32 mapSize) {
    // A side that is not a multiple of 8 rounds up, so the cells of the last band have buckets too.
    m_bucketSide = mapSize > 0 ? (mapSize + TownLimits::BucketSide - 1) / TownLimits::BucketSide : 0;
    m_buckets.assign(size_t(m_bucketSide) * size_t(m_bucketSide), {});
}

int32 TownRegistry::BucketIndex(int32 column, int32 row) const {
    // Tested before dividing, because integer division rounds towards zero: column -3 would
    // otherwise land in bucket column 0.
    if (column < 0 || row < 0) return -1;
    const int32 bc = column / TownLimits::BucketSide, br = row / TownLimits::BucketSide;
    if (bc >= m_bucketSide || br >= m_bucketSide) return -1;
    // Row by row: with 13 buckets a side, column 20 and row 9 lie in bucket 2 + 1 * 13 = 15.
    return bc + br * m_bucketSide;
}

void TownRegistry::AddToBucket(int32 column, int32 row, int32 value) {
    const int32 b = BucketIndex(column, row);
    if (b >= 0 && b < Count(m_buckets)) m_buckets[size_t(b)].push_back(value);
}

void TownRegistry::RemoveFromBucket(int32 column, int32 row, int32 value) {
    const int32 b = BucketIndex(column, row);
    if (b >= 0 && b < Count(m_buckets)) std::erase(m_buckets[size_t(b)], value);
}

// Without a map the pair is only remembered, and RebuildBuckets files it later.
void TownRegistry::AddWaterPair(int32 landCell, int32 waterCell) {
    m_waterPairs.push_back({landCell, waterCell});
    const int32 size = MapSize();
    if (size > 0) AddToBucket(landCell % size, landCell / size, Count(m_waterPairs) - 1);
}

void TownRegistry::RebuildBuckets() {
    // Existing buckets are left alone, as filing everything again would enter each pair and well
    // twice.
    if (!m_buckets.empty()) return;
    const int32 size = MapSize();
    SizeBuckets(size);
    if (size <= 0) return;
    for (int32 i = 0; i < Count(m_waterPairs); ++i) {
        const int32 land = m_waterPairs[size_t(i)].landCell;
        if (land >= 0) AddToBucket(land % size, land / size, i);
    }
    for (int32 i = 0; i < Count(m_wells); ++i)
        if (m_wells[size_t(i)]) AddWellToBucket(m_wells[size_t(i)], i);
}

// Finds the water source that is cheapest to reach from a cell, at a travel cost strictly below
// the radius, and returns where to stand and where the water is. On failure both outputs are
// untouched.
bool TownRegistry::FindNearest(int32 fromCell, int32 radius, Math::Vector3& stand, Math::Vector3& water) {
    Map* map = m_services.map;
    const int32 size = MapSize();
    if (!map || size <= 0 || !map->IsValidCell(fromCell) || m_bucketSide <= 0) return false;
    constexpr uint32 WaterStandTypes = 0xE07;   // roads, open land and walkable footprint types
    constexpr int32 Side = TownLimits::BucketSide;
    const int32 fc = fromCell % size, fr = fromCell / size;
    const int32 bc = fc / Side, br = fr / Side;
    // Starts as the radius and shrinks with each better source, so it also tightens the bucket
    // pruning and ends the ring search sooner.
    int32 best = radius;
    int32 chosen = 0;
    bool found = false;

    auto visit = [&](int32 bx, int32 by) {
        if (bx < 0 || by < 0 || bx >= m_bucketSide || by >= m_bucketSide) return;
        // Prune by the distance from the cell to the bucket's nearest edge: a bucket offset alone
        // would skip a candidate one cell across the border.
        const int32 x0 = bx * Side, y0 = by * Side;
        // Distance along one axis, 0 when the cell lies within the bucket's band. Bucket 2 covers
        // columns 16 to 23: from column 13 it is 3 away, from 25 it is 2.
        const int64 ex = std::max({0, x0 - fc, fc - (x0 + Side - 1)});
        const int64 ey = std::max({0, y0 - fr, fr - (y0 + Side - 1)});
        // Squared in 64 bits so that a large radius can't overflow.
        if (ex * ex + ey * ey > int64(best) * best) return;
        for (int32 v : m_buckets[size_t(bx + by * m_bucketSide)]) {
            int32 cell;
            if (v >= 0) {
                if (v >= Count(m_waterPairs)) continue;
                cell = m_waterPairs[size_t(v)].landCell;
                // The land cell is looked at afresh, since its type may no longer allow anyone to
                // stand there.
                if (!map->IsValidCell(cell) || !(TypeBit(map->GetCellType(cell)) & WaterStandTypes)) continue;
            } else {
                const int32 slot = -v - 1;
                const WellComponent* well = slot < Count(m_wells) ? m_wells[size_t(slot)] : nullptr;
                const auto* interact = well && well->GetOwner() ? well->GetOwner()->GetComponent<InteractComponent>() : nullptr;
                if (!interact || interact->CountPoints(0) < 1) continue;
                cell = Town::CellOfPoint(interact->GetPointTransform(0, 0), size);
            }
            if (!map->AreConnected(WaterStandTypes, fromCell, cell)) continue;
            const int32 cost = map->TravelCost(fromCell, cell);
            // Strictly less, so of two equally cheap sources the one visited first is kept.
            if (cost < best) {
                best = cost;
                chosen = v;
                found = true;
            }
        }
    };

    // Walks square rings of buckets outwards from the cell's own: the two side columns with their
    // corners, then the rows between them. Ring 0 is a single bucket, ring 1 has 8.
    for (int32 r = 0;; ++r) {
        // Buckets in ring r are more than (r - 1) * 8 cells away. With a best of 20, ring 3 is
        // still searched (16 < 20) and ring 4 is not (24 >= 20).
        if (int64(std::max(r - 1, 0)) * Side >= best) break;
        if (r > m_bucketSide) break;
        for (int32 dy = -r; dy <= r; ++dy) {
            visit(bc - r, br + dy);
            if (r > 0) visit(bc + r, br + dy);
        }
        for (int32 dx = -(r - 1); dx <= r - 1; ++dx) {
            visit(bc + dx, br - r);
            visit(bc + dx, br + r);
        }
    }
    if (!found) return false;
    if (chosen >= 0) {
        const WaterAccessPair& pair = m_waterPairs[size_t(chosen)];
        stand = map->GetCellCentrePoint(pair.landCell, false);
        water = map->GetCellCentrePoint(pair.waterCell, false);
        return true;
    }
    // The well has passed the checks in visit, so its owner and at least one interaction point are
    // known to exist.
    const ComponentEntity* well = m_wells[size_t(-chosen - 1)]->GetOwner();
    const auto* interact = well->GetComponent<InteractComponent>();
    // The cost was measured to point 0, but the stand is drawn from all points of the well, so
    // users spread around it.
    stand = interact->GetPointTransform(0, Rand(interact->CountPoints(0)));
    const int32 access = GetEntityAccessCell(*well);
    // Without an access cell the stand itself serves as the water position.
    water = access >= 0 ? map->GetCellCentrePoint(access, false) : stand;
    return true;
}
