#pragma once
// A prepared game with goals: an achievement (its texts and goals come first in the file) and
// the game it starts, generated from a seed or loaded from a saved game.
//
//   Scenario valley {
//       ... the achievement's fields ...
//       seed = 1234
//       mapSizeIndex = 1
//       townName = "Valley"
//       mapGenerator = ref "Game/Map/Default.rsc"
//       terrainGenerator = ref "Game/Terrain/Valley.rsc"
//       climateGenerator = ref "Game/Climate/Temperate.rsc"
//       startSaveName = ""
//       disasters = true
//       group = false
//   }
#include "achievement/Achievement.h"
#include "system/String.h"

class Scenario : public Achievement::Achievement {
    OBJECT_RESOURCE_TYPE(Scenario)

    // The scenario's own block, after the achievement's.
    static constexpr int32 ScenarioVersion = 0;
    static constexpr int32 FileVersionBits = 0x600;

    Scenario() = default;
    ~Scenario() override = default;

    int32 GetFileVersion() const override { return Achievement::GetFileVersion() | FileVersionBits; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetSeed() const { return m_seed; }
    int32 GetMapSizeIndex() const { return m_mapSizeIndex; }
    const System::String& GetTownName() const { return m_townName; }
    // The generators; typed by their classes once those are registered, any resource before.
    Object::External* GetMapGenerator() const { return m_mapGenerator; }
    Object::External* GetTerrainGenerator() const { return m_terrainGenerator; }
    Object::External* GetClimateGenerator() const { return m_climateGenerator; }
    const System::String& GetStartSaveName() const { return m_startSaveName; }
    // A scenario with a start save never generates its map.
    bool StartsFromSave() const { return !m_startSaveName.IsEmpty(); }
    bool HasDisasters() const { return m_disasters; }
    bool GetGroupFlag() const { return m_group; }

private:
    int32 m_seed = 0;
    int32 m_mapSizeIndex = 0;
    System::String m_townName;
    Object::External* m_mapGenerator = nullptr;
    Object::External* m_terrainGenerator = nullptr;
    Object::External* m_climateGenerator = nullptr;
    System::String m_startSaveName;
    bool m_disasters = true;
    bool m_group = false;
};
