#pragma once
// The registry of shader programs: the names materials use in resource text, each naming one
// program of the backend (DrawState.h). Unknown names are an error of the resource, not a
// silent fallback.
#include <string_view>

#include "system/Types.h"

namespace Video::Shader {

// The program of a name ("standard", "interface", ...), -1 when there is none.
int32 FindProgram(std::string_view name);
// The name of a program, "" outside the range.
const char* GetProgramName(int32 program);
// The names, separated by ", ", for error messages.
const char* GetProgramNames();

}  // namespace Video::Shader
