// EntityManager costs: one step over a town-sized entity list, and the saved-game passes.
#include <benchmark/benchmark.h>

#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/PersistScope.h"

namespace {

// Measures how an entity manager copes with 20,000 entities when it steps them, saves them and
// loads them back. A minimal description and component pair supplies the load: the description
// hands its flags to the component at creation, and the component just adds to a counter, so its
// own work stays tiny. MakeTemplate registers templates under a path and reuses them, since the
// factory outlives each benchmark. The step benchmarks fill a manager and update it in a loop,
// while the save and load ones pass it through PersistBody by way of a small adapter.
class BenchDescription : public Description {
    OBJECT_RESOURCE_TYPE(BenchDescription)
    Object::Type GetComponentType() const override;
    bool Serialize(IO::Stream&) override { return true; }
    uint32 flags = 0;
};

constexpr int32 BenchComponentVersion = 0;

class BenchComponent : public Component {
    OBJECT_TYPE(BenchComponent)
    void OnCreate() override {
        if (auto* d = GetDescriptionAs<BenchDescription>()) SetFlags(d->flags, 0);
    }
    void Update(const System::Time& step) override { work += step.Ticks(); }
    void SlowUpdate(const System::Time& elapsed) override { work += elapsed.Ticks(); }
    void FrameHook() override { ++work; }
    // Saving and loading both pass through here, so the base class's part and then the counter
    // must keep this order in the stream.
    void Persist(IO::Stream& stream) override {
        Component::Persist(stream);
        IO::Serializer s(stream, BenchComponentVersion);
        s.Serialize(work);
    }
    int64 work = 0;
};

// Defined after BenchComponent because it needs that class declared to ask for its type.
Object::Type BenchDescription::GetComponentType() const { return BenchComponent::GetStaticType(); }

}  // namespace

OBJECT_REGISTER(BenchDescription, "Description");
OBJECT_REGISTER(BenchComponent, "Component");

namespace {

constexpr int32 kEntities = 20000;
const System::Time kStep = System::Time::FromTicks(System::Time::TicksPerSecond / 10);

// A path that is already registered returns its first template and the flags and group passed in
// are ignored, so callers must give each combination its own path.
ComponentDescription* MakeTemplate(const char* path, uint32 flags, int32 group) {
    auto* factory = Object::ExternalFactory::_singleton;
    if (auto* found = factory->Find(path)) return static_cast<ComponentDescription*>(found);
    std::string descPath = std::string(path) + ".desc";
    auto* d = new BenchDescription();
    d->flags = flags;
    factory->Add(descPath, d);
    auto* t = new ComponentDescription();
    t->SetUpdateGroup(group);
    t->GetDescriptions().Append(d);
    t->GetDescriptions().Append(d);   // two components per entity, as small entities have
    factory->Add(path, t);
    return t;
}

// A quarter of the entities step every tick, a tenth take a frame hook, and all of them sit in
// the round-robin groups, as a town's walkers, animated buildings and scenery do.
void Populate(EntityManager& m) {
    // The pattern repeats every 20 entities and needs just 11 templates. For i = 20 both tests
    // hold, so flags are 0x08 | 0x04 | 0x10 = 0x1c, the group is 0 and the path is
    // Bench/T1c_0.rsc.
    for (int32 i = 0; i < kEntities; ++i) {
        uint32 flags = 0x08;
        if (i % 4 == 0) flags |= 0x04;
        if (i % 10 == 0) flags |= 0x10;
        const int32 group = i % 5;
        char path[64];
        std::snprintf(path, sizeof(path), "Bench/T%x_%i.rsc", flags, group);
        ComponentDescription* t = MakeTemplate(path, flags, group);
        m.Add(new ComponentEntity(t), t->GetUpdateGroup());
    }
}

void BM_EntityManagerStep(benchmark::State& state) {
    EntityManager m;
    Populate(m);
    // One untimed step first, so that work left over from adding the entities stays out of the
    // measurement.
    m.Update(kStep);
    for (auto _ : state) {
        m.Update(kStep);
        m.FrameHook();
    }
    // Inverting the rate gives time per entity: an iteration of 2 ms over 20,000 entities shows as
    // 100 ns.
    state.counters["per_entity"] = benchmark::Counter(
        kEntities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["step_set"] = m.GetStepSetCount();
}
BENCHMARK(BM_EntityManagerStep)->Unit(benchmark::kMicrosecond);

// The dispatch alone: only every-step entities, one component each doing almost nothing.
void BM_EntityManagerStepDispatchOnly(benchmark::State& state) {
    EntityManager m;
    ComponentDescription* t = MakeTemplate("Bench/StepOnly.rsc", 0x04, 6);
    for (int32 i = 0; i < kEntities; ++i) m.Add(new ComponentEntity(t), 6);
    m.Update(kStep);
    for (auto _ : state) m.Update(kStep);
    state.counters["per_entity"] = benchmark::Counter(
        kEntities, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EntityManagerStepDispatchOnly)->Unit(benchmark::kMicrosecond);

struct ManagerBody : Object::SavedBody {
    explicit ManagerBody(EntityManager& m) : manager(m) {}
    bool Serialize(IO::Stream& stream) override { return manager.Serialize(stream); }
    void PostLoad(IO::Stream& stream) override { manager.PostLoad(stream); }
    EntityManager& manager;
};

// Saves into the session's buffer, kept between saves.
void SaveManager(EntityManager& m, IO::MemoryStream& buffer) {
    // Each save starts from an empty buffer, so the size reported after the loop is that of one
    // save.
    buffer.Clear();
    ManagerBody body(m);
    Object::PersistBody(buffer, body);
}

std::vector<uint8> SaveManager(EntityManager& m) {
    IO::MemoryStream out;
    SaveManager(m, out);
    return out.GetBytes();
}

void BM_Save20000(benchmark::State& state) {
    EntityManager m;
    ComponentDescription* t = MakeTemplate("Bench/Simple.rsc", 0x08, 2);
    for (int32 i = 0; i < kEntities; ++i) m.Add(new ComponentEntity(t), 2);
    IO::MemoryStream buffer;
    for (auto _ : state) SaveManager(m, buffer);
    state.counters["bytes"] = static_cast<double>(buffer.GetSize());
}
BENCHMARK(BM_Save20000)->Unit(benchmark::kMillisecond);

void BM_Load20000(benchmark::State& state) {
    std::vector<uint8> bytes;
    {
        // The source manager lives only in this block; the loads need just its bytes.
        EntityManager m;
        ComponentDescription* t = MakeTemplate("Bench/Simple.rsc", 0x08, 2);
        for (int32 i = 0; i < kEntities; ++i) m.Add(new ComponentEntity(t), 2);
        bytes = SaveManager(m);
    }
    for (auto _ : state) {
        EntityManager loaded;
        IO::MemoryStream in(bytes);
        ManagerBody body(loaded);
        if (!Object::PersistBody(in, body) || loaded.GetEntityCount() != kEntities) state.SkipWithError("load failed");
        state.PauseTiming();
        // Emptying the manager here keeps the teardown of 20,000 entities off the clock, as its
        // destructor runs after timing resumes.
        loaded.ClearAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load20000)->Unit(benchmark::kMillisecond);

}  // namespace
