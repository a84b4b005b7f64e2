/*
 * Translates between program names and ShaderProgram values through one table indexed by the enum,
 * so the table's order must follow the enum's.
 */
#include "video/Shader.h"

#include "video/DrawState.h"

namespace Video::Shader {

namespace {
constexpr const char* Names[ProgramCount] = {"standard", "unlit", "interface", "particle",     "edge",
                                              "terrain",  "water", "sky",       "decal",        "precipitation"};
}

int32 FindProgram(std::string_view name) {
    // The match is exact and case-sensitive.
    for (int32 i = 0; i < ProgramCount; ++i)
        if (name == Names[i]) return i;
    return -1;
}

const char* GetProgramName(int32 program) { return program >= 0 && program < ProgramCount ? Names[program] : ""; }

// Written out by hand, so a change to the table must be repeated here.
const char* GetProgramNames() { return "standard, unlit, interface, particle, edge, terrain, water, sky, decal, precipitation"; }

}  // namespace Video::Shader
