#pragma once
// The player's hands. Everything the player does to the world with the mouse goes through one
// active Tool, created and owned by the Player: the Player builds it with the object factory from
// the tool class its tool-type table names for a template's Create* description, sets host,
// description and setting, calls Activate, then every frame HandleInput (from its key handling),
// Update and GetCursorIndex (after the camera), Draw from the GameLoop's Draw, Cancel on a right
// click, RefersTo when an entity leaves the world, and Deactivate before deleting it.
//
// A ToolSetting outlives its tools: the Player keeps one per kind of tool from the first
// activation to the end of the session, so the rotation of one placement is where the next one
// starts. Neither tools nor settings are saved: a loaded game starts with the default tool.
#include "object/Internal.h"
#include "system/Time.h"
#include "system/Types.h"

namespace Video { class Context; }
class ComponentDescription;
class ComponentEntity;
class Player;

// Cursor indexes a tool returns: the game's cursor table (GlobalData's CursorIndex numbers).
namespace ToolCursor {
constexpr int32 Arrow = 0;
constexpr int32 Hand = 1;
constexpr int32 Hourglass = 2;
constexpr int32 Move = 3;
constexpr int32 Query = 4;
constexpr int32 Place = 5;
}  // namespace ToolCursor

class ToolSetting : public Object::Internal {
    OBJECT_TYPE(ToolSetting)
};

// The quarter turns shared by every placement of one kind of tool.
class RotationSetting : public ToolSetting {
    OBJECT_TYPE(RotationSetting)

    int32 rotation = 0;   // 0 to 3
};

class Tool : public Object::Internal {
    OBJECT_TYPE(Tool)

    Tool() = default;
    ~Tool() override = default;

    virtual void Activate(ToolSetting* setting) = 0;
    // Called before the tool is deleted; next is the description of the tool that follows.
    virtual void Deactivate(const ComponentDescription* next) = 0;
    // False stops the Player's own key handling for this frame.
    virtual bool HandleInput(bool overWorld) = 0;
    virtual void Update(const System::Time& elapsed, bool overWorld) = 0;
    virtual void Draw(Video::Context& context, bool overInterface) = 0;
    // True when the tool used the cancel itself; false sends the Player back to the default tool.
    virtual bool Cancel() = 0;
    virtual bool RefersTo(const ComponentEntity* entity) const { (void)entity; return false; }
    // The ToolSetting class this kind of tool keeps across switches; 0 for none.
    virtual Object::Type GetSettingType() const { return Object::Type(); }
    virtual int32 GetCursorIndex() const { return ToolCursor::Hand; }

    Player* host = nullptr;
    ToolSetting* setting = nullptr;   // owned by the Player's tool-type table
    ComponentDescription* description = nullptr;
};
