/*
 * Runs an orchard as a state machine that waits, plants, grows, replants, harvests and cuts down.
 * Entering the planting state lays out one slot per tree; the working states offer a job, and its
 * reports come back through OnWorkEvent, which fills or marks the slots. The update handlers read
 * the slots to choose the next state. Because trees can disappear between updates, the slots are
 * checked against the map before they are counted there. The enabled switch, the tree kind and the
 * year of the last harvest decide what may start by itself.
 */
#include "game/economy/OrchardComponent.h"

#include <algorithm>

#include "game/data/ResourceField.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FarmNature.h"
#include "game/economy/FarmSite.h"
#include "game/economy/FruitComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachine.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/town/MapComponent.h"
#include "game/work/ClearArea.h"
#include "game/work/HarvestOrchard.h"
#include "game/work/PlantOrchard.h"
#include "game/work/TendArea.h"
#include "game/work/WorkComponent.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"

OBJECT_REGISTER(OrchardComponent, "ControllerComponent");
OBJECT_REGISTER(OrchardDescription, "Description");
STATE_TABLE_REGISTER(OrchardComponent);

using namespace FarmLimits;

int32 OrchardDescription::GetFileVersion() const { return OrchardFileVersion; }
Object::Type OrchardDescription::GetComponentType() const { return OrchardComponent::GetStaticType(); }

bool OrchardDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(columnSpacing, "columnSpacing");
    // The spacings are divisors when EnterPlanting lays out the slots, so zero must not get
    // through.
    DataField::Check(s, columnSpacing >= 1, "columnSpacing", "must be at least 1");
    s.Serialize(rowSpacing, "rowSpacing");
    DataField::Check(s, rowSpacing >= 1, "rowSpacing", "must be at least 1");
    s.Serialize(tendingBoost, "tendingBoost");
    DataField::Check(s, tendingBoost >= 0.0f, "tendingBoost", "must not be negative");
    return !s.HasFailed();
}

// Transitions and triggers belong to the state added just before them, so the order of these calls
// is the table itself. A trigger works only where it is listed: planting while waiting, harvesting
// while growing or replanting, cutting down in the states between planting and harvesting. Removal
// can be reached from all six states, while none of them leads back to waiting.
bool OrchardComponent::SetupStates() {
    using T = StateTable<OrchardComponent>;
    T::AddState(StateComplete, T::Enter(EnterWaiting), nullptr, nullptr, T::Update(UpdateWaiting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StatePlanting);
    T::AddTrigger(EventPlantNow, TriggerPlant);
    T::AddState(StatePlanting, T::Enter(EnterPlanting), T::Exit(ExitWithdraw), nullptr, T::Update(UpdatePlanting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateGrowing);
    T::AddTransition(StateCuttingDown);
    T::AddTrigger(EventCutDown, TriggerCutDown);
    T::AddState(StateGrowing, T::Enter(EnterGrowing), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateGrowing));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateReplanting);
    T::AddTransition(StateHarvesting);
    T::AddTransition(StateCuttingDown);
    T::AddTrigger(EventCutDown, TriggerCutDown);
    T::AddTrigger(EventHarvestNow, TriggerHarvest);
    T::AddState(StateReplanting, T::Enter(EnterReplanting), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateReplanting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateGrowing);
    // Listed so that a gap in the rows does not keep the ripe trees from being picked.
    T::AddTransition(StateHarvesting);
    T::AddTransition(StateCuttingDown);
    T::AddTrigger(EventCutDown, TriggerCutDown);
    T::AddTrigger(EventHarvestNow, TriggerHarvest);
    T::AddState(StateHarvesting, T::Enter(EnterHarvesting), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateHarvesting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateGrowing);
    T::AddTransition(StateCuttingDown);
    T::AddTrigger(EventCutDown, TriggerCutDown);
    T::AddState(StateCuttingDown, T::Enter(EnterCuttingDown), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateCuttingDown));
    T::AddTransition(StateRemoval);
    T::AddTransition(StatePlanting);
    return true;
}

OrchardComponent::OrchardComponent() : m_node(this) { SetFlags(EntityLimits::HookCreate, 0); }

// A new orchard has no tree kind, and that keeps it in the waiting state until SetTreeKind is
// called.
void OrchardComponent::OnCreate() { m_treeKind = nullptr; }

StateMachine* OrchardComponent::GetMachine() const { return FarmSite::MachineOf(*this); }

void OrchardComponent::SetTreeKind(const ComponentDescription* kind) {
    // Only the step from no kind to a kind switches the orchard on. A later change of kind leaves
    // the switch as it is, so an orchard that was turned off stays off.
    const bool first = !m_treeKind.Get() && kind;
    m_treeKind = const_cast<ComponentDescription*>(kind);
    if (first) {
        m_enabled = true;
        FarmSite::SetWorkPlaceEnabled(*this, true);
    }
}

int32 OrchardComponent::CountSlots(int32 state) const {
    return static_cast<int32>(std::count_if(m_slots.begin(), m_slots.end(), [state](const TreeSlot& s) { return s.state == state; }));
}

// Two slot states count as open: TileEmpty, which ResetVanishedTrees leaves where a tree is gone,
// and TileUnplanted. With no slots at all the answer is false.
bool OrchardComponent::AnySlotEmpty() const { return CountSlots(TileEmpty) > 0 || CountSlots(TileUnplanted) > 0; }

int32 OrchardComponent::GetToggleState(int32 option) {
    const bool chosen = m_treeKind.Get() != nullptr;
    const int32 state = FarmSite::StateOf(*this);
    switch (option) {
        case OptionPlant:
            // Planting now is only heard while the orchard waits; elsewhere the command would do nothing.
            return chosen && state == StateComplete &&
                           (m_slots.empty() || (!FarmSite::HasJob(*this) && CountSlots(TilePlanted) < GetSlotCount()))
                       ? ToggleAvailable
                       : 0;
        case OptionHarvest:
            // One harvest a year: StartHarvest stamps m_harvestYear, and the option closes until
            // the year changes.
            return chosen && state == StateGrowing && m_harvestYear != FarmSite::Year() ? ToggleAvailable : 0;
        case OptionEnable: return (chosen ? ToggleAvailable : 0) | (m_enabled ? ToggleOn : 0);
        // There must be at least one slot with a tree, and the cutting must not be running
        // already.
        case OptionCutDown: return CountSlots(TilePlanted) > 0 && state != StateCuttingDown ? ToggleAvailable : 0;
        default: return 0;
    }
}

int32 OrchardComponent::Toggle(int32 option) {
    StateMachine* m = GetMachine();
    if (option == OptionPlant && m) m->SendTrigger(EventPlantNow);
    else if (option == OptionHarvest && m) m->SendTrigger(EventHarvestNow);
    else if (option == OptionCutDown && m) m->SendTrigger(EventCutDown);
    else if (option == OptionEnable) {
        // Switching off ends no state. It closes the work place and keeps UpdateWaiting and
        // StartHarvestIfSeason from starting anything by themselves.
        m_enabled = !m_enabled;
        FarmSite::SetWorkPlaceEnabled(*this, m_enabled);
    }
    return GetToggleState(option);
}

void OrchardComponent::OnWorkEvent(int32 message, ComponentEntity*, int32 slot, int32) {
    // The slot number comes from a job and is checked against the present list, since
    // EnterPlanting may have rebuilt the slots since the job was made.
    if (slot < 0 || slot >= GetSlotCount()) return;
    TreeSlot& t = m_slots[size_t(slot)];
    Map* map = WorkServices::GetCurrent().map;
    // Looks up what stands on the cell now; the pointers in the slot may be older than that.
    ComponentEntity* standing = map && map->IsValidCell(t.cell) ? map->GetGroundEntity(t.cell) : nullptr;
    if (message == WorkPlanted) {
        NaturalResourceComponent* resource = FarmNature::ResourceOf(standing);
        if (!resource) return;   // nothing grew there: the slot is planted again
        t.tree = standing;
        t.resource = resource;
        t.fruit = FarmNature::FruitOf(standing);
        t.state = TilePlanted;
        return;
    }
    if (message == WorkPicked) {
        // Set even if the tree has gone in the meantime: the slot has had its visit.
        t.picked = true;
        // The tree the slot remembers must still stand before its fruit is touched.
        if (t.tree && standing == t.tree && t.fruit && FarmNature::FruitOf(standing) == t.fruit)
            FarmNature::MarkPicked(*t.fruit);
    }
    // A picking goes on into this block as well, so after being marked picked the fruit advances
    // by the same boost as after tending. It works on the tree found on the map, and without a
    // fruit or a description nothing happens.
    if (message == WorkPicked || message == WorkOrchardTended) {
        const auto* d = GetDescriptionAs<OrchardDescription>();
        if (FruitComponent* fruit = FarmNature::FruitOf(standing); fruit && d)
            FarmNature::AdvanceFruit(*fruit, d->tendingBoost);
    }
}

void OrchardComponent::ResetVanishedTrees() {
    Map* map = WorkServices::GetCurrent().map;
    for (TreeSlot& t : m_slots) {
        if (t.state != TilePlanted) continue;
        // The order of the tests matters: the remembered tree is handed to ResourceOf only after
        // the map has shown that this same entity still stands on the cell. Without a map, planted
        // slots are reset too.
        const bool stands = map && map->IsValidCell(t.cell) && t.tree && map->GetGroundEntity(t.cell) == t.tree &&
                            FarmNature::ResourceOf(t.tree);
        // State and pointers are cleared together so that no slot keeps a pointer to a tree it no
        // longer counts. The cell stays, and the next planting job can use it again.
        if (!stands) t.state = TileEmpty, t.tree = nullptr, t.resource = nullptr, t.fruit = nullptr;
    }
}

float OrchardComponent::MeanRipeness() const {
    // An empty list must leave here, before the division at the end.
    if (m_slots.empty()) return 0.0f;
    Map* map = WorkServices::GetCurrent().map;
    float sum = 0.0f;
    for (const TreeSlot& t : m_slots) {
        if (t.state != TilePlanted || !t.tree || !map || !map->IsValidCell(t.cell)) continue;
        if (map->GetGroundEntity(t.cell) != t.tree || !FarmNature::ResourceOf(t.tree)) continue;
        // The cap keeps one overripe tree from making up for unripe ones.
        if (const FruitComponent* fruit = FarmNature::FruitOf(t.tree))
            sum += std::min(FarmNature::GetRipeness(*fruit), 1.0f);
    }
    // Divides by the number of slots, not of trees, so gaps lower the mean: 10 slots with 5 fully
    // ripe trees give 0.5.
    return sum / static_cast<float>(m_slots.size());
}

void OrchardComponent::OfferTending() {
    FarmSite::Offer(*this, WorkLimits::MaskPlain, false, std::make_unique<TendArea>(GetOwner(), TendArea::OrchardMode));
}

bool OrchardComponent::StartHarvestIfSeason(StateMachine& m) {
    // The stamped year keeps the orchard from starting again as soon as a harvest has led back to
    // growing.
    if (!m_enabled || m_harvestYear == FarmSite::Year()) return false;
    const int32 month = FarmSite::Month();
    const float ripeness = MeanRipeness();
    const bool season = FarmSite::Temperature() >= FrostFreeTemperature && month >= PickingFirstMonth && month <= LastMonth;
    // In a picking month without frost any ripeness above zero will do, so even a mean of 0.05
    // starts the harvest. At other times the mean must exceed RipeEnough.
    if ((season && ripeness > 0.0f) || ripeness > RipeEnough) {
        StartHarvest(m);
        return true;
    }
    return false;
}

void OrchardComponent::StartHarvest(StateMachine& m) {
    m.RequestState(StateHarvesting);
    // Marks left from the last harvest would otherwise count as picked and could end the new one
    // at its first update.
    for (TreeSlot& t : m_slots) t.picked = false;
    m_harvestYear = FarmSite::Year();
}

bool OrchardComponent::EnterWaiting(OrchardComponent& c, StateMachine&) {
    // The work place is closed while the orchard waits; EnterPlanting sets it again from the
    // enabled switch.
    FarmSite::SetWorkPlaceEnabled(c, false);
    return false;
}

bool OrchardComponent::UpdateWaiting(OrchardComponent& c, StateMachine& m, const System::Time&) {
    // SetTreeKind switches the orchard on with its first kind, so choosing one is enough to start
    // planting at the next update.
    if (c.m_enabled && c.m_treeKind.Get()) m.RequestState(StatePlanting);
    return true;
}

bool OrchardComponent::TriggerPlant(OrchardComponent& c, StateMachine& m, int32, int32) {
    // The command needs a tree kind but does not ask for the enabled switch, unlike the automatic
    // start in UpdateWaiting.
    if (c.m_treeKind.Get()) m.RequestState(StatePlanting);
    return true;
}

bool OrchardComponent::TriggerHarvest(OrchardComponent& c, StateMachine& m, int32, int32) {
    c.StartHarvest(m);
    return true;
}

bool OrchardComponent::TriggerCutDown(OrchardComponent&, StateMachine& m, int32, int32) {
    m.RequestState(StateCuttingDown);
    return true;
}

bool OrchardComponent::EnterPlanting(OrchardComponent& c, StateMachine&) {
    FarmSite::SetWorkPlaceEnabled(c, c.m_enabled);
    // The slots are rebuilt from nothing, which suits both a new orchard and one that has just
    // been cut down. Replanting has its own state because it must keep them.
    c.m_slots.clear();
    const WorkServices& services = WorkServices::GetCurrent();
    const auto* d = c.GetDescriptionAs<OrchardDescription>();
    int32 x, y, w, h;
    if (services.map && FarmSite::GetFootprint(c, x, y, w, h)) {
        // Without a description the spacing is 2, and the lower bound of 1 guards the divisions
        // below.
        const int32 sx = std::max(d ? d->columnSpacing : 2, 1), sy = std::max(d ? d->rowSpacing : 2, 1);
        // Rounds up so that the first line always gets trees: a width of 10 with spacing 3 gives
        // (10 + 2) / 3 = 4 columns, at offsets 0, 3, 6 and 9. The last offset stays inside the
        // footprint.
        const int32 columns = (w + sx - 1) / sx, rows = (h + sy - 1) / sy;
        for (int32 j = 0; j < rows; ++j)
            for (int32 i = 0; i < columns; ++i) {
                TreeSlot t;
                // Slots are numbered row by row, so with 4 columns the slot at i = 1, j = 2 is
                // number 9. OnWorkEvent finds a tree by this number.
                t.cell = services.map->CellIndex(x + i * sx, y + j * sy);
                c.m_slots.push_back(t);
            }
    }
    if (ComponentEntity* owner = c.GetOwner())
        if (auto* footprint = owner->GetComponent<MapComponent>()) footprint->PlaceOnMap();
    // Offered last, once the slots the job's reports refer to are laid out.
    FarmSite::Offer(c, WorkLimits::MaskPlain, false, std::make_unique<PlantOrchard>(c.GetOwner(), c.m_treeKind.Get()));
    return true;
}

bool OrchardComponent::UpdatePlanting(OrchardComponent& c, StateMachine& m, const System::Time&) {
    c.ResetVanishedTrees();
    // A tree that vanishes during planting opens its slot again and holds the orchard here until
    // it is replaced. An orchard without slots compares 0 with 0 and moves on.
    if (c.CountSlots(TilePlanted) == c.GetSlotCount()) {
        FarmSite::Withdraw(c);
        m.RequestState(StateGrowing);
    }
    return true;
}

bool OrchardComponent::EnterGrowing(OrchardComponent& c, StateMachine& m) {
    c.ResetVanishedTrees();
    // Gaps are sent to replanting before any tending is offered.
    if (c.AnySlotEmpty()) {
        m.RequestState(StateReplanting);
        return true;
    }
    // Offered whatever the month; UpdateGrowing withdraws it at its next pass if the tending
    // months are over or not yet here.
    c.OfferTending();
    return true;
}

bool OrchardComponent::UpdateGrowing(OrchardComponent& c, StateMachine& m, const System::Time&) {
    c.ResetVanishedTrees();
    // The harvest is tried before the gaps are looked at, so a missing tree does not delay ripe
    // fruit.
    if (c.StartHarvestIfSeason(m)) return true;
    if (c.AnySlotEmpty()) {
        m.RequestState(StateReplanting);
        return true;
    }
    const int32 month = FarmSite::Month();
    const bool tending = month >= TendingFirstMonth && month <= TendingLastMonth;
    // Both end months count as tending time. Inside them a job is offered only when none is there,
    // or every update would offer a new one.
    if (!tending) FarmSite::Withdraw(c);
    else if (!FarmSite::HasJob(c)) c.OfferTending();
    return true;
}

bool OrchardComponent::EnterReplanting(OrchardComponent& c, StateMachine&) {
    // The same job as for first planting, but the slots are left as they are, so standing trees
    // keep their places and their fruit.
    FarmSite::Offer(c, WorkLimits::MaskPlain, false, std::make_unique<PlantOrchard>(c.GetOwner(), c.m_treeKind.Get()));
    return true;
}

bool OrchardComponent::UpdateReplanting(OrchardComponent& c, StateMachine& m, const System::Time&) {
    c.ResetVanishedTrees();
    // Ripe fruit goes first here too. Gaps still open after the harvest send the orchard back here
    // by way of the growing state.
    if (c.StartHarvestIfSeason(m)) return true;
    if (!c.AnySlotEmpty()) m.RequestState(StateGrowing);
    return true;
}

bool OrchardComponent::EnterHarvesting(OrchardComponent& c, StateMachine&) {
    FarmSite::Offer(c, WorkLimits::MaskPlain, false, std::make_unique<HarvestOrchard>(c.GetOwner()));
    int32 x, y, w, h;
    if (Map* map = WorkServices::GetCurrent().map; map && FarmSite::GetFootprint(c, x, y, w, h))
        map->SetAreaOwner(x, y, w, h, c.m_treeKind.Get());
    return true;
}

bool OrchardComponent::UpdateHarvesting(OrchardComponent& c, StateMachine& m, const System::Time&) {
    c.ResetVanishedTrees();
    const int32 picked = static_cast<int32>(std::count_if(c.m_slots.begin(), c.m_slots.end(), [](const TreeSlot& t) { return t.picked; }));
    // Trees the pickers can never reach would hold the orchard here for good: the harvest also
    // ends when its job has nothing left to hand out, or with the year.
    const WorkServices& services = WorkServices::GetCurrent();
    // The owner, its work component or the job itself may be absent; the job then counts as not
    // exhausted, and the other two conditions decide.
    const auto* work = c.GetOwner() ? c.GetOwner()->GetComponent<WorkComponent>() : nullptr;
    const auto* job = work && services.work
                          ? Object::Cast<HarvestOrchard>(static_cast<Object::Base*>(services.work->GetWork(work->GetJobId())))
                          : nullptr;
    const bool exhausted = job && job->IsExhausted();
    // Picked slots are compared with the trees still standing: with 12 slots and one tree lost
    // before its picking, 11 picked are enough. With no trees at all the harvest ends at once.
    if (picked >= c.CountSlots(TilePlanted) || exhausted || c.m_harvestYear != FarmSite::Year()) {
        FarmSite::Withdraw(c);
        m.RequestState(StateGrowing);
    }
    return true;
}

bool OrchardComponent::EnterCuttingDown(OrchardComponent& c, StateMachine&) {
    FarmSite::Withdraw(c);
    ClearAreaSettings settings;
    ComponentEntity* owner = c.GetOwner();
    const ComponentDescription* templ = owner ? owner->GetTemplate() : nullptr;
    const auto* clear = templ ? templ->FindDescription<ClearAreaDescription>() : nullptr;
    // The filter comes from the owner's template; without a clear-area description it is null.
    settings.filter = clear ? clear->clearKind.Get() : nullptr;
    settings.removeResources = true;
    settings.clearRoads = false;
    settings.pickUpPiles = true;
    // The wood-clearing bit is added to the plain work mask, which the other orchard jobs use
    // alone.
    FarmSite::Offer(c, WorkLimits::MaskPlain | WorkLimits::MaskClearWood, false, std::make_unique<ClearArea>(owner, settings));
    return true;
}

bool OrchardComponent::UpdateCuttingDown(OrchardComponent& c, StateMachine& m, const System::Time&) {
    ComponentEntity* owner = c.GetOwner();
    const auto* clearing = owner ? owner->GetComponent<ClearAreaComponent>() : nullptr;
    bool clear = false;
    // A clear-area component on the owner has the say. Without one the footprint is searched for
    // resources, and a missing map or footprint counts as clear so that the state can end.
    if (clearing) clear = clearing->IsAreaClear();
    else {
        int32 x, y, w, h;
        Map* map = WorkServices::GetCurrent().map;
        clear = !map || !FarmSite::GetFootprint(c, x, y, w, h) || map->IsAreaFreeOfResources(x, y, w, h, nullptr);
    }
    // Goes on to planting, not to waiting, so the slots are laid out anew with whatever tree kind
    // is set by then.
    if (clear) m.RequestState(StatePlanting);
    return true;
}

// Shared by the five working states, so a job offered in one of them is not left standing in the
// next.
bool OrchardComponent::ExitWithdraw(OrchardComponent& c, StateMachine&) {
    FarmSite::Withdraw(c);
    return true;
}

System::String OrchardComponent::LinkParts() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const TreeSlot& t = m_slots[i];
        // Compares a saved slot's state with its tree, resource and fruit pointers. The first
        // complaint ends the loop and is returned; an empty text means that the slots agree.
        System::String why = FarmSite::CheckSavedTile("slots", "slot", static_cast<int32>(i), t.state, t.tree, "tree",
                                                      {{t.resource, "resource"}, {t.fruit, "fruit"}});
        if (!why.IsEmpty()) return why;
    }
    return {};
}

void OrchardComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, OrchardVersion);
    // Vanished trees are cleared before writing, so the save holds no reference to an entity that
    // is no longer on its cell.
    if (s.IsWriting()) ResetVanishedTrees();
    s.Serialize(m_enabled, "enabled");
    s.Serialize(m_harvestYear, "harvestYear");
    int32 count = GetSlotCount();
    // The count is checked before the list is sized by it, so a damaged save cannot ask for a huge
    // allocation. An error already reported is kept, and the tree kind after the slots is not
    // read.
    if (!s.SerializeCount(count, "slots") || count > MaxSavedTiles) {
        if (!s.HasFailed()) s.Fail(System::String::Format("slots: %i", count));
        if (s.IsReading()) m_slots.clear();
        return;
    }
    // The slots are made with default values first; the loop below then fills them when reading
    // and writes them out when saving.
    if (s.IsReading()) m_slots.assign(size_t(count), TreeSlot{});
    for (TreeSlot& t : m_slots) {
        if (s.HasFailed()) break;
        s.BeginRecord("slot");
        s.Serialize(t.cell, "cell");
        s.Serialize(t.state, "state");
        Object::InternalBasePtr::SerializeAs(s, t.tree, "tree");
        FarmNature::SerializeResource(s, t.resource, "resource");
        FarmNature::SerializeFruit(s, t.fruit, "fruit");
        s.Serialize(t.picked, "picked");
        s.EndRecord();
    }
    m_treeKind.Serialize(s, "treeKind");
    // A list that was only partly read is dropped whole, because its remaining slots would hold
    // defaults instead of saved trees.
    if (s.HasFailed() && s.IsReading()) m_slots.clear();
}
