/*
 * Draws random numbers from the session's generator, or gives 0 without one; Rand also gives 0
 * when n is below 1.
 */
#include "game/citizen/SiteServices.h"

#include "system/Random.h"

int32 SiteServices::Rand(int32 n) const { return random && n > 0 ? random->Rand(n) : 0; }
int32 SiteServices::RandTol(int32 n) const { return random ? random->RandTol(n) : 0; }
float SiteServices::RandFloat() const { return random ? random->RandFloat() : 0.0f; }
float SiteServices::RandFloatTol() const { return random ? random->RandFloatTol() : 0.0f; }
