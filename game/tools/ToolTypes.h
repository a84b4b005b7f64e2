#pragma once
// Which tool serves a template: the Player looks for these Create* descriptions in the template,
// in this order, and makes the tool class named beside the first one found with the object
// factory. A template is not meant to hold two of them; if one does, this order decides, not the
// registry's numbering. Classes not built into the program are skipped.
#include "system/Types.h"

struct ToolTypeName {
    const char* description;
    const char* tool;
};

namespace ToolTypes {

// The default tool, for templates without a Create* description and for none.
constexpr const char* DefaultTool = "EditTool";

constexpr int32 Count = 7;
constexpr ToolTypeName Table[Count] = {
    {"CreateFencedDescription", "FencedTool"},
    {"CreateBridgeDescription", "BridgeTool"},
    {"CreateRoadDescription", "RoadTool"},
    {"CreateRemovalDescription", "RemovalTool"},
    {"CreatePathDescription", "PathTool"},
    {"CreateDragDescription", "DragPlacementTool"},
    {"CreatePlacedDescription", "PlacementTool"},
};

}  // namespace ToolTypes
