// Array appends and tree insert / find / erase at 10^5 keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "collection/Array.h"
#include "collection/Tree.h"

namespace {

constexpr int32 TreeKeys = 100000;

// The keys are the distinct multiples of 7 from 0 to 7 * (count - 1), in an order fixed by the
// seed. Calls with one count and different seeds therefore give the same set in different orders.
std::vector<int32> ShuffledKeys(int32 count, uint32 seed) {
    std::vector<int32> keys(static_cast<size_t>(count));
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
    for (int32& k : keys) k *= 7;   // gaps, so misses are possible
    return keys;
}

// The array starts empty in every pass, so its growth and its release are timed along with the
// appends.
void BM_ArrayAppend(benchmark::State& state) {
    const int32 count = int32(state.range(0));
    for (auto _ : state) {
        Collection::Array<int32> a;
        for (int32 i = 0; i < count; ++i) a.Append(i);
        benchmark::DoNotOptimize(a.GetData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ArrayAppend)->Arg(1000)->Arg(100000);

// Distinct keys make every FindOrInsert an insert. Destroying the full map falls inside the timed
// loop too.
void BM_TreeInsert(benchmark::State& state) {
    const std::vector<int32> keys = ShuffledKeys(TreeKeys, 1);
    for (auto _ : state) {
        Collection::TreeMap<int32, int32> map;
        for (int32 k : keys) map.FindOrInsert(k, k);
        benchmark::DoNotOptimize(map.GetRoot());
    }
    state.SetItemsProcessed(state.iterations() * TreeKeys);
}
BENCHMARK(BM_TreeInsert)->Unit(benchmark::kMillisecond);

// Times one lookup per iteration. The probes are the inserted keys under another seed, so every
// lookup hits, but not in insertion order.
void BM_TreeFind(benchmark::State& state) {
    const std::vector<int32> keys = ShuffledKeys(TreeKeys, 2);
    Collection::TreeMap<int32, int32> map;
    for (int32 k : keys) map.FindOrInsert(k, k);
    const std::vector<int32> probes = ShuffledKeys(TreeKeys, 3);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Find(probes[i]));
        if (++i == probes.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeFind);

struct Keyed {
    uint64 serial;
    uint64 GetOrderSerial() const { return serial; }
};

// Pointer keys ordered by the pointee's serial: one more indirection per step.
void BM_TreeFindBySerial(benchmark::State& state) {
    // Sized once and never grown, because the set keeps pointers to the elements.
    std::vector<Keyed> objects(TreeKeys);
    for (int32 i = 0; i < TreeKeys; ++i) objects[size_t(i)].serial = uint64(i) + 1;
    std::vector<int32> order = ShuffledKeys(TreeKeys, 4);
    Collection::TreeSet<Keyed*> set;
    // Dividing by 7 turns a key back into an index: key 21 selects objects[3], whose serial is 4.
    for (int32 k : order) set.Insert(&objects[size_t(k / 7)]);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.Find(&objects[size_t(order[i] / 7)]));
        if (++i == order.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeFindBySerial);

void BM_TreeErase(benchmark::State& state) {
    const std::vector<int32> keys = ShuffledKeys(TreeKeys, 5);
    const std::vector<int32> eraseOrder = ShuffledKeys(TreeKeys, 6);
    for (auto _ : state) {
        // Building the map is kept out of the figure. The erase order holds the same keys as the
        // map, so the timed part takes it from full to empty and little is left for its
        // destructor.
        state.PauseTiming();
        Collection::TreeMap<int32, int32> map;
        for (int32 k : keys) map.FindOrInsert(k, k);
        state.ResumeTiming();
        for (int32 k : eraseOrder) map.Erase(k);
        benchmark::DoNotOptimize(map.GetRoot());
    }
    state.SetItemsProcessed(state.iterations() * TreeKeys);
}
BENCHMARK(BM_TreeErase)->Unit(benchmark::kMillisecond);

}  // namespace
