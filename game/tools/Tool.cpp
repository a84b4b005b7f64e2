/*
 * Registers Tool and ToolSetting as abstract types, RotationSetting as a concrete one.
 */
#include "game/tools/Tool.h"

OBJECT_REGISTER_ABSTRACT(Tool, "Object::Internal");
OBJECT_REGISTER_ABSTRACT(ToolSetting, "Object::Internal");
OBJECT_REGISTER(RotationSetting, "ToolSetting");
