/*
 * Holds a fixed step-cost table per profile and answers lookups from it, checking the profile
 * before indexing.
 */
#include "game/world/RouteRequest.h"

namespace {

struct Profile {
    int32 costs[MapLimits::ProfileCostTypes];
    bool diagonal;
};

// Rows are indexed by the PathCostProfile value, so their order must match the enum.
constexpr Profile Profiles[PathCosts::ProfileCount] = {
    {{3, 3, 4, 8, 16, 16, 16, 16, 16, 3, 4}, true},         // walk
    {{16, 16, 4, 4, 16, 16, 16, 4, 4, 4, 4}, true},         // animal
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},             // uniform
    {{10, 10, 10, 10, 10, 10, 10, 5, 1, 5, 10}, true},      // water
};

}  // namespace

int32 PathCosts::TypeCost(PathCostProfile profile, int32 type) {
    // An invalid profile or negative type also costs 1.
    if (!IsValidProfile(profile) || type < 0 || type >= MapLimits::ProfileCostTypes) return 1;
    return Profiles[profile].costs[type];
}

bool PathCosts::AllowsDiagonal(PathCostProfile profile) {
    // An invalid profile yields false, so four-way stepping.
    return IsValidProfile(profile) && Profiles[profile].diagonal;
}
