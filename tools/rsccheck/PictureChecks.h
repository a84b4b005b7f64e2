#pragma once
// The pictures the content names: every sprite a loaded resource asks of its sheet is in that
// sheet, and every texture file a loaded material names is on disk. A missing one draws nothing
// in the game and reports nothing, so the content checker looks for them after loading.
#include <vector>

#include "system/String.h"

namespace Object { class ExternalFactory; }

namespace PictureChecks {

// One message per missing picture, "file:line: ..." with the line that names it, in the order
// of the loaded resources. The files are looked up in the factory's search directories.
std::vector<System::String> Check(const Object::ExternalFactory& factory);

}  // namespace PictureChecks
