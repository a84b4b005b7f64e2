#pragma once
// Makes the landscape of a new game: float heights with a ring of high ground around the playable
// middle, a main river across the terrain, branch rivers, lakes and flat building discs carved
// into it, worn by erosion and smoothed; then a blend map and one water mesh per river.
//
// Determinism: every choice draws from the generator's own System::Random, seeded with the game
// seed, in the order the stages below run; one seed, terrain type and map size always give the
// same landscape. The generator lives only inside Terrain::Generate and is never saved.
#include <functional>
#include <vector>

#include "game/terrain/TerrainGenerator.h"
#include "game/terrain/TerrainTypes.h"
#include "math/Vector3.h"
#include "system/Random.h"

class HeightfieldGenerator {
public:
    using River = std::vector<RiverPoint>;
    enum class StampMode { Minimum, Maximum };
    // Called with loading stages 1 to 5 as generation passes them (the loading screen's bar).
    using StageCallback = std::function<void(int32)>;

    HeightfieldGenerator(const TerrainSize& size, uint64 seed, StageCallback onStage = {});

    // Runs every stage: heights, rivers and lakes, flat discs and carving, erosion, final carving
    // and two smoothing passes.
    void Generate();
    // The height at a vertex, both indices clamped to 0..cells.
    float GetHeight(int32 column, int32 row) const;
    // normalise(-(H(c+1) - H(c-1)), -(H(r+1) - H(r-1)), 2) at clamped indices.
    Math::Vector3 VertexNormal(int32 column, int32 row) const;
    // cells x cells packed channels (bits 0-7 ground pattern, 8-15 steepness, 16-23 shade); the
    // noise seeds are the generator's last draws.
    std::vector<uint32> BuildBlendMap();
    // Appends one river's water surface: vertices (position, u across, v along) and 16-bit
    // indices counted from the river's own first vertex.
    void BuildWaterGeometry(int32 river, std::vector<WaterMeshVertex>& vertices, std::vector<int16>& indices) const;

    int32 GetCells() const { return m_cells; }
    const std::vector<float>& GetHeights() const { return m_heights; }
    std::vector<float>& Heights() { return m_heights; }
    const std::vector<River>& GetRivers() const { return m_rivers; }
    const std::vector<WaterDisc>& GetFlatDiscs() const { return m_flatDiscs; }
    const std::vector<WaterDisc>& GetLakeLobes() const { return m_lakeLobes; }
    const std::vector<WaterDisc>& GetLakeOutlines() const { return m_lakeOutlines; }
    System::Random& GetRandom() { return m_random; }
    // True when the main river could not be shaped in its tries and was laid straight.
    bool UsedStraightMainRiver() const { return m_straightMainRiver; }

    // The stages, public for tests of each on its own.
    void GenerateHeights();
    void Erode();
    void Smooth();
    void CarveMainRiver();
    void CarveBranches();
    bool CarveRiver(const RiverPoint& values, const River* parent);
    void DisplaceMidpoints(River& points, int32 first, int32 last, float bound, float amplitude);
    void PlaceLakes();
    void PlaceFlatDiscs();
    void CarveWater();
    void CarveWaterFinal();
    void StampDisc(Math::Vector2 centre, float radius, float steepness, float scale, StampMode mode,
                   std::vector<float>& mask);
    // Sizes an empty grid for stage tests (Generate does it itself).
    void SetCells(int32 cells);

    static RiverPoint MainRiverValues();
    static RiverPoint BranchRiverValues();

private:
    // Runs work(first row, end row) over 0..rows split in bands across a few threads; for
    // stages whose rows depend only on what came before the stage.
    static void ForRowBands(int32 rows, const std::function<void(int32, int32)>& work);
    float& At(int32 column, int32 row) { return m_heights[size_t(row) * size_t(m_cells + 1) + size_t(column)]; }
    void Stage(int32 stage) {
        if (m_onStage) m_onStage(stage);
    }
    bool PassesShapeTests(const River& river) const;
    void LayStraightMainRiver();
    void CarveMasks(std::vector<float>& valley, std::vector<float>& depth);

    int32 m_cells = 0;
    std::vector<float> m_heights;
    std::vector<River> m_rivers;
    std::vector<WaterDisc> m_flatDiscs;
    std::vector<WaterDisc> m_lakeLobes;
    std::vector<WaterDisc> m_lakeOutlines;
    System::Random m_random;
    TerrainSize m_size;
    StageCallback m_onStage;
    bool m_straightMainRiver = false;

    // Planes of the heights' size kept from stage to stage: memory a stage before already
    // touched costs far less than fresh pages on the largest maps.
    static constexpr int32 ScratchPlanes = 3;
    std::vector<float>& Scratch(int32 index, float fill);
    std::vector<float> m_scratch[ScratchPlanes];

    // A disc's profile over the square of offsets it reaches, row by row. River points share
    // their valley's and their channel's, which they stamp in turn: the last few are kept.
    struct DiscProfile {
        float radius = 0, steepness = 0;
        int32 cells = 0, reach = 0;
        std::vector<float> values;   // (2 reach + 1)^2
    };
    static constexpr size_t KeptProfiles = 4;
    const DiscProfile& ProfileOf(float radius, float steepness);
    std::vector<DiscProfile> m_profiles;   // the most recently made last
};
