#pragma once
// Steps the field, orchard and pasture jobs share: the worker limit of their site, the town's
// food limit and the site's profession.
#include "system/Types.h"

class CitizenComponent;
class ComponentEntity;
class Profession;
class Work;

namespace FarmJobs {

// The count is above the site's maximum workers (one more than the maximum is still admitted).
bool IsOverWorkerLimit(const Work& job, int32 count);
// The town's food stock has reached its limit; the site's output-full icon shows it.
bool IsFoodFull(ComponentEntity* site);
const Profession* SiteProfession(const ComponentEntity* site);

}  // namespace FarmJobs
