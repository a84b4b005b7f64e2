/*
 * Runs a crop field through its year: waiting, planting, growing, harvesting, then clearing again.
 * Each working state offers a job over the whole field on entry and withdraws it on exit, while
 * its update watches the tiles to decide when to move on. m_tiles is the shared record.
 * OnWorkEvent marks tiles as planted, and RefreshTiles marks them empty once their plant is no
 * longer on the map, which is also how a harvested tile is noticed. The update functions therefore
 * refresh before they count.
 */
#include "game/economy/CropFieldComponent.h"

#include <algorithm>

#include "game/data/ResourceField.h"
#include "game/economy/AutoPickupComponent.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FarmNature.h"
#include "game/economy/FarmSite.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/StateMachine.h"
#include "game/town/MapComponent.h"
#include "game/work/HarvestArea.h"
#include "game/work/PlantArea.h"
#include "game/work/TendArea.h"
#include "game/work/WorkManager.h"
#include "game/work/WorkLimits.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "system/Random.h"

OBJECT_REGISTER(CropFieldComponent, "ControllerComponent");
OBJECT_REGISTER(CropFieldDescription, "Description");
STATE_TABLE_REGISTER(CropFieldComponent);

using namespace FarmLimits;

int32 CropFieldDescription::GetFileVersion() const { return CropFieldFileVersion; }
Object::Type CropFieldDescription::GetComponentType() const { return CropFieldComponent::GetStaticType(); }

bool CropFieldDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(tendingBoost, "tendingBoost");
    DataField::Check(s, tendingBoost >= 0.0f, "tendingBoost", "must not be negative");
    return !s.HasFailed();
}

// Transitions and triggers attach to the AddState before them. The plant trigger is listed only
// for the waiting state and the harvest trigger only for the growing state, so neither has a
// handler elsewhere.
bool CropFieldComponent::SetupStates() {
    using T = StateTable<CropFieldComponent>;
    T::AddState(StateComplete, T::Enter(EnterWaiting), nullptr, nullptr, T::Update(UpdateWaiting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StatePlanting);
    T::AddTrigger(EventPlantNow, TriggerPlant);
    T::AddState(StatePlanting, T::Enter(EnterPlanting), T::Exit(ExitWithdraw), nullptr, T::Update(UpdatePlanting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateGrowing);
    // A field whose every tile came out empty clears again rather than waiting in planting.
    T::AddTransition(StateClearingAgain);
    T::AddState(StateGrowing, T::Enter(EnterGrowing), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateGrowing));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateClearingAgain);
    T::AddTransition(StateHarvesting);
    T::AddTrigger(EventHarvestNow, TriggerHarvest);
    T::AddState(StateHarvesting, T::Enter(EnterHarvesting), T::Exit(ExitWithdraw), nullptr, T::Update(UpdateHarvesting));
    T::AddTransition(StateRemoval);
    T::AddTransition(StateClearingAgain);
    return true;
}

CropFieldComponent::CropFieldComponent() : m_node(this) { SetFlags(EntityLimits::HookCreate, 0); }

void CropFieldComponent::OnCreate() { m_crop = nullptr; }

StateMachine* CropFieldComponent::GetMachine() const { return FarmSite::MachineOf(*this); }

int32 CropFieldComponent::GetFieldState() const { return FarmSite::StateOf(*this); }

// Going from no crop to a crop switches the field on; swapping one crop for another leaves the
// player's switch alone. A swap during planting or growing does not touch the standing tiles: the
// planting job and the yields were set up from the crop chosen when planting began.
void CropFieldComponent::SetCrop(const ComponentDescription* crop) {
    const bool first = !m_crop.Get() && crop;
    m_crop = const_cast<ComponentDescription*>(crop);
    if (first) {
        m_enabled = true;
        FarmSite::SetWorkPlaceEnabled(*this, true);
    }
}

// The result is a set of bits: for OptionEnable, available and on are independent, so a field can
// show as on before a crop is chosen.
int32 CropFieldComponent::GetToggleState(int32 option) {
    const bool chosen = m_crop.Get() != nullptr;
    const int32 state = GetFieldState();
    switch (option) {
        case OptionPlant: return chosen && state == StateComplete ? ToggleAvailable : 0;
        case OptionHarvest: return chosen && state == StateGrowing ? ToggleAvailable : 0;
        case OptionEnable: return (chosen ? ToggleAvailable : 0) | (m_enabled ? ToggleOn : 0);
        default: return 0;
    }
}

// Sends the trigger without testing availability, which is left to the state table and the trigger
// functions. The return value is read after the change, so the caller gets the new state.
int32 CropFieldComponent::Toggle(int32 option) {
    StateMachine* m = GetMachine();
    if (option == OptionPlant && m) m->SendTrigger(EventPlantNow);
    else if (option == OptionHarvest && m) m->SendTrigger(EventHarvestNow);
    else if (option == OptionEnable) {
        m_enabled = !m_enabled;
        FarmSite::SetWorkPlaceEnabled(*this, m_enabled);
    }
    return GetToggleState(option);
}

// The tile number sent by the job is an index into m_tiles, not a map cell. What was planted is
// looked up on the map rather than taken from the message.
void CropFieldComponent::OnWorkEvent(int32 message, ComponentEntity*, int32 tile, int32) {
    if (tile < 0 || tile >= GetTileCount()) return;
    CropTile& t = m_tiles[size_t(tile)];
    Map* map = WorkServices::GetCurrent().map;
    ComponentEntity* standing = map && map->IsValidCell(t.cell) ? map->GetGroundEntity(t.cell) : nullptr;
    if (message == WorkPlanted) {
        NaturalResourceComponent* resource = FarmNature::ResourceOf(standing);
        if (!resource) {
            // The planting left nothing on the cell: an empty tile, not one waiting forever.
            t.state = TileEmpty, t.plant = nullptr, t.resource = nullptr;
            return;
        }
        t.plant = standing;
        t.resource = resource;
        t.state = TilePlanted;
        // Only the tiles BuildTiles chose carry a product; the others grow a plant that gives
        // none.
        FarmNature::SetHasProduct(*resource, t.yields);
    } else if (message == WorkFieldTended) {
        const auto* d = GetDescriptionAs<CropFieldDescription>();
        if (standing && d) FarmNature::Tend(*standing, d->tendingBoost);
    }
}

// Moves tiles from planted to empty and changes no other state. Unplanted tiles are left for the
// planting job.
void CropFieldComponent::RefreshTiles() {
    Map* map = WorkServices::GetCurrent().map;
    for (CropTile& t : m_tiles) {
        if (t.state != TilePlanted) continue;
        // FarmNature::ResourceOf's test: a growing field asks it of every tile at every step.
        bool stands = map && t.plant && t.resource && map->IsValidCell(t.cell) &&
                      map->GetGroundEntity(t.cell) == t.plant && !t.plant->IsDead();
        // The component lookup is repeated only when the plant's order serial or the tile's
        // resource differs from the last successful check; otherwise the cheap tests above are
        // enough.
        if (stands && (t.checkedSerial != t.plant->GetOrderSerial() || t.checkedResource != t.resource)) {
            stands = t.plant->GetComponent<NaturalResourceComponent>() == t.resource;
            t.checkedSerial = stands ? t.plant->GetOrderSerial() : 0;
            t.checkedResource = stands ? t.resource : nullptr;
        }
        if (!stands) t.state = TileEmpty, t.plant = nullptr, t.resource = nullptr;
    }
}

// A const reading for display: it makes the same tests as RefreshTiles but leaves the tiles
// unchanged.
float CropFieldComponent::MeanGrowthShown() const {
    if (m_tiles.empty()) return 0.0f;
    Map* map = WorkServices::GetCurrent().map;
    float sum = 0.0f;
    for (const CropTile& t : m_tiles) {
        const bool stands = t.state == TilePlanted && map && map->IsValidCell(t.cell) && t.plant &&
                            map->GetGroundEntity(t.cell) == t.plant && t.resource &&
                            FarmNature::ResourceOf(t.plant) == t.resource;
        if (stands) sum += std::min(FarmNature::GetGrowth(*t.resource), 1.0f);
    }
    // Divides by all tiles, not just the planted ones. Ten tiles with five plants at growth 1.2
    // count 1.0 for each plant and give 0.5.
    return sum / static_cast<float>(m_tiles.size());
}

float CropFieldComponent::MeanGrowth() {
    RefreshTiles();
    return MeanGrowthOfRefreshed();
}

// Trusts the tile states as they are, so RefreshTiles must have run in the same step;
// UpdateGrowing uses it to avoid a second pass over the tiles.
float CropFieldComponent::MeanGrowthOfRefreshed() const {
    if (m_tiles.empty()) return 0.0f;
    float sum = 0.0f;
    for (const CropTile& t : m_tiles)
        if (t.state == TilePlanted && t.resource) sum += std::min(FarmNature::GetGrowth(*t.resource), 1.0f);
    return sum / static_cast<float>(m_tiles.size());
}

// Gives up on tiles nobody has planted yet. The next UpdatePlanting then finds none outstanding
// and moves on to growing, or to clearing if nothing was planted at all.
void CropFieldComponent::AbandonUnplantedTiles() {
    if (GetFieldState() != StatePlanting) return;
    for (CropTile& t : m_tiles)
        if (t.state == TileUnplanted) t.state = TileEmpty;
}

int32 CropFieldComponent::Count(int32 state) const {
    return static_cast<int32>(std::count_if(m_tiles.begin(), m_tiles.end(), [state](const CropTile& t) { return t.state == state; }));
}

void CropFieldComponent::Withdraw() { FarmSite::Withdraw(*this); }

// Applies m_enabled to the work place again. Planting ordered by hand on a field that is switched
// off therefore leaves the work place off.
void CropFieldComponent::StartPlanting(StateMachine& m) {
    FarmSite::SetWorkPlaceEnabled(*this, m_enabled);
    m.RequestState(StatePlanting);
}

// Starts the tile list afresh, one tile per footprint cell, row by row. Without a map or footprint
// the list stays empty, and UpdatePlanting then sends the field straight to clearing, since zero
// empty tiles equal zero tiles.
void CropFieldComponent::BuildTiles() {
    m_tiles.clear();
    const WorkServices& services = WorkServices::GetCurrent();
    int32 x, y, w, h;
    if (!services.map || !FarmSite::GetFootprint(*this, x, y, w, h)) return;
    for (int32 row = 0; row < h; ++row)
        for (int32 column = 0; column < w; ++column) {
            CropTile t;
            t.cell = services.map->CellIndex(x + column, y + row);
            m_tiles.push_back(t);
        }
    const ComponentDescription* product = FarmNature::GetProduct(m_crop.Get());
    // A crop without a product is still planted and grown, but UpdateGrowing will not start a
    // harvest for it.
    m_yields = product != nullptr;
    if (!m_yields) return;
    const RawMaterialDescription* goods = GetGoods(product);
    // The loader refuses a spacing below 1; a goods entry without one bears on every tile.
    const int32 spacing = std::max(goods ? goods->cropSpacing : 1, 1);
    const int32 count = GetTileCount();
    // Every spacing-th tile yields: 12 tiles at a spacing of 5 give tiles 0, 5 and 10.
    for (int32 i = 0; i < count; ++i) m_tiles[size_t(i)].yields = i % spacing == 0;
    // Swaps only the yield flags, so the number of yielding tiles stays the same and just their
    // places change. Without a generator the regular pattern remains.
    if (services.random)
        for (int32 i = 0; i < count; ++i)
            std::swap(m_tiles[size_t(i)].yields, m_tiles[size_t(services.random->Rand(count))].yields);
}

bool CropFieldComponent::EnterWaiting(CropFieldComponent& c, StateMachine&) {
    FarmSite::SetWorkPlaceEnabled(c, c.m_enabled);
    return false;
}

// Sows by itself only when the field is on, has a crop, and both temperature and month allow it. A
// negative month never counts as sowing time.
bool CropFieldComponent::UpdateWaiting(CropFieldComponent& c, StateMachine& m, const System::Time&) {
    const int32 month = FarmSite::Month();
    if (c.m_enabled && c.m_crop.Get() && FarmSite::Temperature() >= FrostFreeTemperature && month >= 0 &&
        month <= SowingLastMonth)
        c.StartPlanting(m);
    return true;
}

// The player's order overrides season, temperature and the on switch; only a crop is required.
bool CropFieldComponent::TriggerPlant(CropFieldComponent& c, StateMachine& m, int32, int32) {
    if (c.m_crop.Get()) c.StartPlanting(m);
    return true;
}

// The tiles must exist before the job is offered, because its messages refer to them by index.
bool CropFieldComponent::EnterPlanting(CropFieldComponent& c, StateMachine&) {
    c.BuildTiles();
    if (ComponentEntity* owner = c.GetOwner())
        if (auto* footprint = owner->GetComponent<MapComponent>()) footprint->PlaceOnMap();
    FarmSite::Offer(c, WorkLimits::MaskPlain, false, std::make_unique<PlantArea>(c.GetOwner(), c.m_crop.Get()));
    return true;
}

bool CropFieldComponent::UpdatePlanting(CropFieldComponent& c, StateMachine& m, const System::Time&) {
    c.RefreshTiles();
    const int32 count = c.GetTileCount(), empty = c.Count(TileEmpty), planted = c.Count(TilePlanted);
    // This test has to come first: with 20 tiles all empty, the sum below is 20 as well and would
    // send a bare field into growing. With 17 planted and 3 empty only the second test holds. Any
    // unplanted tile keeps the field in planting.
    if (empty == count) {
        c.Withdraw();
        m.RequestState(StateClearingAgain);
    } else if (empty + planted == count) {
        c.Withdraw();
        m.RequestState(StateGrowing);
    }
    return true;
}

bool CropFieldComponent::EnterGrowing(CropFieldComponent& c, StateMachine&) {
    FarmSite::Offer(c, WorkLimits::MaskPlain, false,
                    std::make_unique<TendArea>(c.GetOwner(), TendArea::FieldMode));
    return true;
}

bool CropFieldComponent::UpdateGrowing(CropFieldComponent& c, StateMachine& m, const System::Time&) {
    c.RefreshTiles();
    // Plants can all vanish before the harvest; a field with nothing left to reap goes directly to
    // clearing.
    if (c.Count(TileEmpty) == c.GetTileCount()) {
        m.RequestState(StateClearingAgain);
        return true;
    }
    const int32 month = FarmSite::Month();
    const bool season = FarmSite::Temperature() >= FrostFreeTemperature && month >= ReapingFirstMonth && month <= LastMonth;
    // Either the reaping season or ripeness is enough. Empty tiles pull the mean down, so a thinly
    // planted field may have to wait for the season.
    if (c.m_enabled && c.m_yields && (season || c.MeanGrowthOfRefreshed() > RipeEnough)) m.RequestState(StateHarvesting);
    return true;
}

// Shared by the three working states, so the job is taken back whichever way the state is left,
// removal included.
bool CropFieldComponent::ExitWithdraw(CropFieldComponent& c, StateMachine&) {
    c.Withdraw();
    return true;
}

// Asks for neither ripeness, season nor a yielding crop.
bool CropFieldComponent::TriggerHarvest(CropFieldComponent&, StateMachine& m, int32, int32) {
    m.RequestState(StateHarvesting);
    return true;
}

bool CropFieldComponent::EnterHarvesting(CropFieldComponent& c, StateMachine&) {
    FarmSite::Offer(c, WorkLimits::MaskPlain, false, std::make_unique<HarvestArea>(c.GetOwner()));
    return true;
}

// True as soon as one pickup job is still registered and its pile can be reached. With automatic
// pickup off or absent the answer is false, so the harvest does not wait for piles this field will
// not fetch.
bool CropFieldComponent::HasHarvestOnTheGround() const {
    const ComponentEntity* owner = GetOwner();
    const auto* pending = owner ? owner->GetComponent<AutoPickupComponent>() : nullptr;
    const WorkManager* manager = WorkServices::GetCurrent().work;
    if (!pending || !pending->IsEnabled() || !manager) return false;
    Map* map = WorkServices::GetCurrent().map;
    for (int32 i = 0; i < pending->GetPickupWorkCount(); ++i) {
        const int32 id = pending->GetPickupWork(i);
        if (!manager->IsRegistered(id)) continue;
        // A pile on ground nobody can walk to (steep or under water) waits for nobody: the field
        // that waited for it stood in harvest until it rotted, a year on, and missed a sowing.
        const Work* job = manager->GetWork(id);
        // When the map or the job cannot be looked up, the pile counts as still waiting.
        if (!map || !job || CanReachFromTiles(*map, job->GetSiteTile())) return true;
    }
    return false;
}

// An invalid cell counts as reachable, so the field goes on waiting until the job itself is gone.
bool CropFieldComponent::CanReachFromTiles(Map& map, int32 cell) const {
    if (!map.IsValidCell(cell)) return true;
    // The map counts a blocked cell as joined to every other; nobody stands on it to pick up.
    const auto walkable = [&map](int32 c) { return ((1u << map.GetCellType(c)) & WorkLimits::WalkMask) != 0; };
    if (!walkable(cell)) return false;
    // One walkable tile joined to the pile is enough. Tiles that are blocked themselves are
    // skipped for the reason given above.
    for (const CropTile& t : m_tiles)
        if (map.IsValidCell(t.cell) && walkable(t.cell) && map.AreConnected(WorkLimits::WalkMask, t.cell, cell)) return true;
    return false;
}

bool CropFieldComponent::UpdateHarvesting(CropFieldComponent& c, StateMachine& m, const System::Time&) {
    c.RefreshTiles();
    // The last plants' piles are still on the ground when the last tile empties: the farmers carry
    // them in before the harvest ends, or the clearing waits a year for the town's carriers or for
    // them to rot, and the field misses its next sowing.
    if (c.Count(TileEmpty) == c.GetTileCount() && !(c.m_enabled && c.HasHarvestOnTheGround())) {
        c.Withdraw();
        m.RequestState(StateClearingAgain);
    }
    return true;
}

void CropFieldComponent::Rebuild() {
    ControllerComponent::Rebuild();
    // Earlier builds laid some start fields partly off the map; the load cuts the footprint to
    // the map, and a tile left outside it (a negative cell, or one wrapped onto another row)
    // becomes an empty tile that no job sends anybody to. Its plant goes with it: no field would
    // ever harvest it.
    const WorkServices& services = WorkServices::GetCurrent();
    int32 x, y, w, h;
    if (!services.map || !FarmSite::GetFootprint(*this, x, y, w, h)) return;
    const int32 size = services.map->GetSize();
    for (CropTile& t : m_tiles) {
        if (t.cell < 0) continue;
        // Being a valid cell is not enough. On a map of size 100, cell 200 is column 0 of row 2;
        // for a footprint starting at column 97 it is a wrapped tile, and only the column test
        // finds it.
        const int32 column = t.cell % size, row = t.cell / size;
        if (services.map->IsValidCell(t.cell) && column >= x && column < x + w && row >= y && row < y + h) continue;
        // The plant is removed before the tile is reset, as the reset drops the pointer to it.
        if (t.plant && services.entities) services.entities->Remove(t.plant);
        t = CropTile{};
    }
}

// Stops at the first tile whose saved state and pointers do not agree and returns that reason; an
// empty string means all tiles passed.
System::String CropFieldComponent::LinkParts() {
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const CropTile& t = m_tiles[i];
        System::String why = FarmSite::CheckSavedTile("tiles", "tile", static_cast<int32>(i), t.state, t.plant, "plant", {{t.resource, "resource"}});
        if (!why.IsEmpty()) return why;
    }
    return {};
}

void CropFieldComponent::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, CropFieldVersion);
    // Refreshed before writing, so a tile whose plant has gone is saved as empty and not with a
    // pointer to it.
    if (s.IsWriting()) RefreshTiles();
    s.Serialize(m_enabled, "enabled");
    s.Serialize(m_yields, "yields");
    m_crop.Serialize(s, "crop");
    int32 count = GetTileCount();
    // The count is bounded before the tiles are allocated. The limit holds for writing too, and a
    // read that fails here leaves no tiles.
    if (!s.SerializeCount(count, "tiles") || count > MaxSavedTiles) {
        if (!s.HasFailed()) s.Fail(System::String::Format("tiles: %i", count));
        if (s.IsReading()) m_tiles.clear();
        return;
    }
    if (s.IsReading()) m_tiles.assign(size_t(count), CropTile{});
    // The remembered lookup, checkedSerial and checkedResource, is not written; RefreshTiles works
    // it out again after a load.
    for (CropTile& t : m_tiles) {
        if (s.HasFailed()) break;
        s.BeginRecord("tile");
        s.Serialize(t.cell, "cell");
        s.Serialize(t.state, "state");
        Object::InternalBasePtr::SerializeAs(s, t.plant, "plant");
        FarmNature::SerializeResource(s, t.resource, "resource");
        s.Serialize(t.yields, "yields");
        s.EndRecord();
    }
    // A read that broke off partway drops all tiles, so no half-filled ones are left for the later
    // checks.
    if (s.HasFailed() && s.IsReading()) m_tiles.clear();
}
