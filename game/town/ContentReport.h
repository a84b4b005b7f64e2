#pragma once
// Content errors met while the game runs (a building template without the component a query
// needs): each kind of problem is reported once per template, on the error stream, and skipped.
#include <string>
#include <vector>

#include "system/Types.h"

class ComponentEntity;

namespace ContentReport {

// Reports "what" for the entity's template unless that pair was reported before; true when new.
bool Once(const ComponentEntity* entity, const char* what);
// The reports made so far, oldest first (tests read them).
const std::vector<std::string>& GetReports();
void Clear();

}  // namespace ContentReport
