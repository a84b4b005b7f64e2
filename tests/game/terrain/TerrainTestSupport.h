#pragma once
// Shared helpers of the terrain tests: the fixture terrain types, a content hash and a small
// terrain generated once per process (generation is the slow part under sanitizers).
#include <cstring>
#include <vector>

#include "TestResources.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainGenerator.h"

namespace TerrainTest {

inline TerrainGenerator* Hills() { return TestResources::Load<TerrainGenerator>("terrain/Terrain.rsc"); }
inline TerrainGenerator* Plains() { return TestResources::Load<TerrainGenerator>("terrain/Terrain.rsc:plains"); }

// FNV-1a over raw bytes; chained so one hash covers several arrays.
inline uint64 Hash(const void* data, size_t bytes, uint64 h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class T>
uint64 HashOf(const std::vector<T>& v, uint64 h = 1469598103934665603ull) {
    return Hash(v.data(), v.size() * sizeof(T), h);
}

// A flat terrain of the given map size at height h (raw units), built without a generator.
inline HeightfieldGenerator FlatField(int32 mapSize, float height) {
    TerrainSize size;
    size.mapSize = mapSize;
    HeightfieldGenerator g(size, 1);
    g.SetCells(2 * mapSize);
    std::fill(g.Heights().begin(), g.Heights().end(), height);
    return g;
}

}  // namespace TerrainTest

#include <functional>
#include <memory>

namespace TerrainTest {

// A terrain of the map size whose vertex (i, j) has height(i, j) world units.
inline std::unique_ptr<Terrain> MakeTerrain(int32 mapSize, const std::function<float(int32, int32)>& height) {
    HeightfieldGenerator g = FlatField(mapSize, 0.0f);
    const int32 cells = 2 * mapSize;
    for (int32 j = 0; j <= cells; ++j)
        for (int32 i = 0; i <= cells; ++i) g.Heights()[size_t(j) * size_t(cells + 1) + size_t(i)] = height(i, j);
    auto terrain = std::make_unique<Terrain>();
    terrain->Build(g);
    return terrain;
}

}  // namespace TerrainTest
