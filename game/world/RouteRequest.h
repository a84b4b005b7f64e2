#pragma once
// One route search as a value: where from and to, which cell types it may enter, the step costs
// it pays and how it steps. The search reads everything from the request, so requests of
// walkers, animals, the road tool and boats never share or restore settings.
#include "game/world/MapLimits.h"
#include "game/world/MapTypes.h"

// Cost profiles for route searches.
enum PathCostProfile : int32 {
    ProfileWalk = 0,
    ProfileAnimal = 1,
    ProfileUniform = 2,
    ProfileWater = 3,
};

namespace PathCosts {

constexpr int32 ProfileCount = 4;
constexpr bool IsValidProfile(int32 profile) { return profile >= 0 && profile < ProfileCount; }

// The step cost of each cell type under a profile; types past the table (the path) cost 1.
int32 TypeCost(PathCostProfile profile, int32 type);
// Whether the profile's searches step diagonally.
bool AllowsDiagonal(PathCostProfile profile);

}  // namespace PathCosts

// How a search steps. Diagonal steps join cells that touch at a corner; a four-way search can
// estimate with the Manhattan distance; respecting blocks keeps it off cells a zone claims.
struct RouteFlags {
    bool diagonal = true;
    bool manhattan = false;
    bool respectBlocked = false;
    friend bool operator==(const RouteFlags&, const RouteFlags&) = default;
};

struct RouteRequest {
    int32 from = -1;
    int32 to = -1;
    uint32 allowedTypes = 0;
    PathCostProfile profile = ProfileWalk;
    RouteFlags flags;

    // A request with the profile's own stepping (diagonal as the profile has it).
    static RouteRequest ForProfile(PathCostProfile profile, uint32 allowedTypes, int32 from, int32 to) {
        RouteRequest request;
        request.from = from;
        request.to = to;
        request.allowedTypes = allowedTypes;
        request.profile = profile;
        request.flags.diagonal = PathCosts::AllowsDiagonal(profile);
        return request;
    }
    friend bool operator==(const RouteRequest&, const RouteRequest&) = default;
};
