#pragma once
// What the start of a new game asks of nature: how each natural resource covers the land, and
// placing, aging and surrounding the plants it scatters. The other calls keep their defaults
// (a subclass for the animals or the buildings adds its own).
#include "game/terrain/StartPlacement.h"

class NatureStartCalls : public StartNeighbours {
public:
    bool GetCover(const ComponentDescription& templ, ResourceCover& cover) override;
    bool CanSeedAt(const ComponentDescription& templ, int32 column, int32 row) override;
    void PlaceResource(ComponentEntity& resource, int32 cell) override;
    bool HasGrowth(const ComponentEntity& entity) override;
    void SetGrowth(ComponentEntity& entity, float growth) override;
    void PopulateInitial(ComponentEntity& entity) override;
};
