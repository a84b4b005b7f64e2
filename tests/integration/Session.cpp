/*
 * Runs a small but complete game for the tests: a workshop behaviour with two states, and a
 * session that ties map, scenes, audio and entity manager together. Entities enter through Place
 * or Spawn and go live when the manager takes them; Step then moves routes, entities and audio on.
 * The footprint table is shared state: Stand fills it, GetFootprint answers components and the map
 * from it, Remove empties it, and a load rebuilds it from the map's cells. Saving and loading run
 * the same code, so the order of calls is the layout of the save.
 */
#include "Session.h"

#include <algorithm>

#include "game/entity/presentation/ModelComponent.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

using namespace Integration;

// The base type is named by a string here, so it has to follow the base class declared in the
// header.
OBJECT_REGISTER(WorkshopController, "ControllerComponent");
OBJECT_REGISTER(WorkshopDescription, "Description");
STATE_TABLE_REGISTER(WorkshopController);

namespace Integration {

namespace {
struct WorkshopStates {
    static bool Idle(WorkshopController&, StateMachine& machine, const System::Time&) {
        machine.RequestState(3);
        return true;
    }
    // Counts the shift first and compares after: with shiftsPerBatch 2, the first call leaves
    // shifts at 1 and stays in state 3, the second reaches 2, resets to 0, adds a batch and
    // requests state 2. Without a description every call completes a batch.
    static bool Work(WorkshopController& c, StateMachine& machine, const System::Time&) {
        const auto* d = c.GetDescriptionAs<WorkshopDescription>();
        if (++c.shifts >= (d ? d->shiftsPerBatch : 1)) {
            c.shifts = 0;
            ++c.batches;
            machine.RequestState(2);
        }
        return true;
    }
};
}  // namespace

// A transition names only its target, so it has to follow directly the state it leaves from.
bool WorkshopController::SetupStates() {
    using T = StateTable<WorkshopController>;
    T::AddState(2, nullptr, nullptr, nullptr, T::Update(WorkshopStates::Idle));
    T::AddTransition(3);
    T::AddState(3, nullptr, nullptr, nullptr, T::Update(WorkshopStates::Work));
    T::AddTransition(2);
    return true;
}

constexpr int32 WorkshopVersion = 0;
constexpr int32 SessionVersion = 3;

void WorkshopController::Persist(IO::Stream& stream) {
    ControllerComponent::Persist(stream);
    IO::Serializer s(stream, WorkshopVersion);
    s.Serialize(shifts);
    s.Serialize(batches);
}

bool WorkshopDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    s.Serialize(shiftsPerBatch, "shiftsPerBatch");
    return !s.HasFailed();
}

// The map gets its services before Init, so they are in place when its cells are built. With fresh
// false, seed, town name and map wait for Serialize.
Session::Session(bool fresh) {
    SetCurrent(this);
    MapServices services;
    services.ground = this;
    services.entities = this;
    map.SetServices(services);
    if (fresh) {
        seed = 4242;
        random = System::Random(static_cast<uint64>(seed));
        townName = "Fernhollow";
        map.Init(MapSize);
    }
}

Session::~Session() {
    // Components leave the scenes of the session they belong to.
    SetCurrent(this);
    entities.ClearAll();
    SetCurrent(nullptr);
}

// Cells are one unit wide, numbered row by row, with the map's middle at the origin. For size 32,
// half is 15.5, so cell 99 (column 3, row 3) lies at (-12.5, -12.5, 0).
Math::Vector3 Session::CellCentre(int32 cell) const {
    const int32 size = map.GetSize();
    const float half = static_cast<float>(size / 2) - 0.5f;
    return Math::Vector3(static_cast<float>(cell % size) - half, static_cast<float>(cell / size) - half, 0.0f);
}

ComponentEntity* Session::Place(const char* templatePath, int32 column, int32 row, int32 width, int32 height) {
    auto* t = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(templatePath));
    if (!t) return nullptr;
    auto* e = new ComponentEntity(t);
    // The cells are claimed before the entity goes live; a refused one is in neither the manager
    // nor the footprint table, so it is deleted here directly.
    if (!map.SetFootprint(e, CellType::Blocked, column, row, width, height, "", 0)) {
        delete e;
        return nullptr;
    }
    return Stand(e, column, row, width, height);
}

ComponentEntity* Session::Stand(ComponentEntity* e, int32 column, int32 row, int32 width, int32 height) {
    footprints[e] = Footprint{static_cast<int16>(column), static_cast<int16>(row), static_cast<int16>(width),
                              static_cast<int16>(height), 0};
    // The midpoint of the first and last cell centres is the footprint's centre: 3 by 2 cells at
    // (10, 12) run from (-5.5, -3.5) to (-3.5, -2.5) and give (-4.5, -3).
    if (auto* model = e->GetComponent<ModelComponent>()) {
        const Math::Vector3 a = CellCentre(map.CellIndex(column, row));
        const Math::Vector3 b = CellCentre(map.CellIndex(column + width - 1, row + height - 1));
        model->SetPositionYaw((a + b) * 0.5f, 0.0f);
    }
    entities.Add(e, e->GetTemplate()->GetUpdateGroup());
    return e;
}

// Claims no cells and records no footprint, so the entity never shows up as an occupant.
ComponentEntity* Session::Spawn(const char* templatePath, int32 cell) {
    auto* t = Object::Cast<ComponentDescription>(Object::ExternalFactory::_singleton->FindOrLoad(templatePath));
    if (!t) return nullptr;
    auto* e = new ComponentEntity(t);
    if (auto* model = e->GetComponent<ModelComponent>()) model->SetPositionYaw(CellCentre(cell), 0.0f);
    entities.Add(e, t->GetUpdateGroup());
    return e;
}

void Session::Remove(ComponentEntity* entity) {
    if (!entity || entity->IsDead()) return;
    entities.Remove(entity);
    auto it = footprints.find(entity);
    if (it == footprints.end()) return;
    // Copied, because erasing the entry ends the life of what the iterator points to, and the map
    // still needs the rectangle.
    const Footprint f = it->second;
    footprints.erase(it);
    map.ClearFootprint(entity, f.column, f.row, f.width, f.height, "", f.rotation);
}

void Session::Step(System::Time step) {
    // Routes come first, so entities updated in this step can already pick up those that fall due.
    map.PublishRoutes(step);
    entities.Update(step);
    entities.FrameHook();
    audio.Update(step);
}

ComponentEntity* Session::FindByTemplate(const char* templatePath) const {
    // Find does not load: a template not yet in memory gives null, which must not match an entity
    // without a template.
    const Object::External* t = Object::ExternalFactory::_singleton->Find(templatePath);
    for (int32 i = 0; i < entities.GetEntityCount(); ++i)
        if (t && entities.GetEntity(i)->GetTemplate() == t) return entities.GetEntity(i);
    return nullptr;
}

bool Session::GetFootprint(const ComponentEntity& entity, Footprint& out) {
    auto it = footprints.find(&entity);
    if (it == footprints.end()) return false;
    out = it->second;
    return true;
}

bool Session::GetFootprint(ComponentEntity* entity, int32& x, int32& y, int32& w, int32& h) {
    Footprint f;
    if (!entity || !GetFootprint(*entity, f)) return false;
    x = f.column, y = f.row, w = f.width, h = f.height;
    return true;
}

void Session::SerializeEntity(IO::Serializer& s, ComponentEntity*& entity) {
    Object::InternalBasePtr::SerializeAs(s, entity);
}

void Session::SerializeTemplate(IO::Serializer& s, const ComponentDescription*& description) {
    auto* d = const_cast<ComponentDescription*>(description);
    Object::ExternalPtr<ComponentDescription>::Serialize(s, d);
    // The local copy is handed back only when the real read has resolved it; in the dependency
    // pass the caller's pointer stays as it was.
    if (s.IsReading() && !s.IsDependencyPass()) description = d;
}

// Grows a rectangle around each occupant's cells. A 3 by 2 building at (10, 12) starts as 1 by 1,
// is 3 wide after its first row and 2 high after the second. Rotation is not recoverable from
// cells and becomes 0.
void Session::RecoverFootprints() {
    footprints.clear();
    const int32 size = map.GetSize();
    for (int32 cell = 0; cell < map.GetCellCount(); ++cell) {
        ComponentEntity* e = map.GetOccupant(cell);
        if (!e) continue;
        const auto column = static_cast<int16>(cell % size), row = static_cast<int16>(cell / size);
        auto [it, added] = footprints.try_emplace(e, Footprint{column, row, 1, 1, 0});
        if (added) continue;
        Footprint& f = it->second;
        // The far edges are taken before column and row move, since they are derived from the old
        // corner plus the old size.
        const int16 right = std::max<int16>(static_cast<int16>(f.column + f.width), static_cast<int16>(column + 1));
        const int16 bottom = std::max<int16>(static_cast<int16>(f.row + f.height), static_cast<int16>(row + 1));
        f.column = std::min(f.column, column);
        f.row = std::min(f.row, row);
        f.width = static_cast<int16>(right - f.column);
        f.height = static_cast<int16>(bottom - f.row);
    }
}

bool Session::Serialize(IO::Stream& stream) {
    // The whole session as one saved body: its own tables, then the components rebuilt.
    struct Body : Object::SavedBody {
        explicit Body(Session& s) : session(s) {}
        bool Serialize(IO::Stream& stream) override {
            IO::Serializer s(stream, SessionVersion);
            s.Serialize(session.seed);
            session.random.Serialize(s);
            s.Serialize(session.townName);
            bool good = session.audio.Serialize(stream);
            // The call stands left of &&, so an earlier failure does not skip this block and shift
            // everything read after it.
            good = session.entities.Serialize(stream) && good;
            session.map.Serialize(stream);
            // The map component would carry the footprints; here they come back from the cells,
            // before the components are rebuilt (floors ask for them).
            if (stream.IsReading()) session.RecoverFootprints();
            if (session.extraBlocks) good = session.extraBlocks(stream) && good;
            return good && !s.HasFailed();
        }
        // The second pass over the entities, which needs the footprints recovered in Serialize.
        void PostLoad(IO::Stream& stream) override { session.entities.PostLoad(stream); }
        Session& session;
    } body(*this);
    return Object::PersistBody(stream, body);
}

}  // namespace Integration
