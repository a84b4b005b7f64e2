#pragma once
// The player's seat in a running game: the active tool, pause and game speed, the keys and the
// camera, the remembered windows, the tutorial's restriction and fly-to, and the services every
// tool shares (picking, overlays, the CreateBar, the placement sounds).
//
// Contract:
// - The GameLoop makes one in Load, restores it from a saved game (Persist), calls Startup once
//   the root toolbar exists, Update every frame the interface does not pause the game, the tool's
//   Draw from its Draw, then SetTool(nullptr) and Shutdown. Shutdown runs after the interface and
//   the Map are gone: it touches neither.
// - paused and gameSpeed are read by the frame every update; other code writes them directly or
//   through SlowDown.
// - Tools are made by the object factory from the class the tool-type table names for a
//   template's Create* description (game/tools/ToolTypes.h), so the Player knows no tool header
//   beyond the default tool's. Neither the tool, the restriction, the fly-to nor the CreateBar
//   is saved: a loaded game starts with the default tool.
// - The Player draws nothing from the game's generator.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "collection/Array.h"
#include "game/entity/EntityHandle.h"
#include "math/Transform.h"
#include "math/Vector3.h"
#include "object/Type.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"
#include "ui/DialogHandle.h"
#include "volume/Box.h"
#include "volume/Rectangle.h"

namespace IO { class Stream; }
namespace UI { class DialogInstance; }
namespace Video { class Context; }
class ComponentDescription;
class ComponentEntity;
class GameLoop;
class Tool;
class ToolSetting;

// A cell of the ground overlay.
struct OverlayCell {
    int32 column = 0;
    int32 row = 0;
    int32 tile = 0;        // 0 to 7 in the overlay material's strip
    uint32 colour = 0;     // ARGB
    int32 angle = 0;       // degrees
};

// A band of the ground overlay from the centre of one cell to another.
struct OverlayBand {
    int32 columnA = 0;
    int32 rowA = 0;
    int32 tile = 0;
    uint32 colour = 0;
    int32 angle = 0;
    int32 columnB = 0;
    int32 rowB = 0;
    float halfWidth = 0.5f;
};

// What the footprint overlay tests each cell against (the same rules as the Map's footprint test).
struct FootprintOverlay {
    int32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint32 terrainClassMask = 0;
    const Collection::Array<uint32>* classMasks = nullptr;
    System::String footprint;
    float minimumSlope = 0.0f;
    float heightTolerance = 1000.0f;
    float baseHeight = 0.0f;
    bool allRed = false;
    bool allowOccupied = false;
    System::String layout;
    int32 rotation = 0;        // degrees
    int32 markerAngle = 0;
    bool forced = false;       // a target the tutorial requires: every cell yellow
    const ComponentDescription* replaceable = nullptr;
};

// What a placing tool shows in the CreateBar this frame.
struct CreateBarState {
    int32 sizeX = 0;
    int32 sizeY = 0;
    System::String status;
    bool allowed = true;
    bool noSize = true;
    bool oneNumber = false;
    int32 costMultiplier = 1;
    // Cells of a drag (the bar stands beside their rectangle), or -1 for a ghost's box.
    int32 startCell = -1;
    int32 endCell = -1;
    Volume::Box box;
    Math::Transform transform;
};

struct CameraBookmark {
    Math::Vector3 position;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = 0.0f;
    bool valid = false;
};

// The tutorial's hold on the player's hands.
struct PlayerRestriction {
    bool active = false;
    ComponentDescription* allowedToolDescription = nullptr;
    const ComponentDescription* allowedInspectDescription = nullptr;
    int32 forcedCellA = -1;
    int32 forcedCellB = -1;
    int32 forcedRotation = -1;
};

struct ForcedPlacement {
    int32 columnA = -1, rowA = -1, columnB = -1, rowB = -1;
    int32 rotation = -1;
};

class Player {
public:
    struct WindowRecord {
        // The top-left corner in interface units. An x below 0 counts from the screen's right
        // edge: a window kept at the right sits there on every screen, and the saved game does
        // not depend on the screen it was made on.
        int32 x = 0;
        int32 y = 0;
        bool open = false;
    };

    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- called by the GameLoop
    void Startup();
    void Shutdown();
    // The cursor to show over the world.
    int32 Update(System::Time elapsed, bool overWorld);
    // The active tool's Draw.
    void Draw(Video::Context& context, bool overInterface);
    bool Persist(IO::Stream& stream);

    // --- tools
    // Chooses the tool for the template's Create* description (null: the default tool). The same
    // template with a tool alive keeps that tool and its state.
    void SetTool(ComponentDescription* description);
    Tool* GetTool() const { return m_tool; }
    Tool* GetActiveTool() const { return m_tool; }
    ComponentDescription* GetDescription() const { return m_description; }
    // The setting of the tool kind the type belongs to, made on first use; null when the type
    // makes none.
    ToolSetting* GetSetting(Object::Type settingType);

    // --- windows
    UI::DialogInstance* ToggleDescriptionDialog(ComponentDescription* description);
    UI::DialogInstance* FindDescriptionDialog(const ComponentDescription* description) const;
    void RememberDescriptionDialog(ComponentDescription* description, int32 x);
    // The left edge a record's x gives on the current screen, never off its left side.
    int32 WindowLeft(int32 recordX) const;
    void MoveDescriptionDialog(ComponentDescription* description, int32 x, int32 y);
    WindowRecord& RememberEntityDialog(ComponentEntity* entity, int32 x, int32 y);
    void ForgetEntityDialog(ComponentEntity* entity);
    const WindowRecord* FindDescriptionRecord(const ComponentDescription* description) const;
    const WindowRecord* FindEntityRecord(const ComponentEntity* entity) const;
    int32 CountDescriptionRecords() const { return static_cast<int32>(m_descriptionDialogs.size()); }
    int32 CountEntityRecords() const { return static_cast<int32>(m_entityDialogs.size()); }
    // Centres the camera on the entity and selects it with the default tool.
    void ShowEntity(UI::DialogInstance* callingDialog, ComponentEntity* entity);
    // Removals the game tells the Player of (citizens, newcomers, buildings torn down): the tool
    // lets go, and the entity's windows close. Other removals (a tree felled) reach no one: what
    // the Player and its tools keep, they keep by handle.
    void OnEntityRemoved(ComponentEntity* entity);
    void OpenPauseMenu();

    // --- speed
    // The one path of the alarms to speed 1, when the player asked for it ("AutoSlow").
    void SlowDown();

    // --- tutorial
    void SetRestriction(const PlayerRestriction& restriction);
    const PlayerRestriction& GetRestriction() const { return m_restriction; }
    // aside: the target to the left of the view's middle (PlayerLimits::FlyToAside), for the
    // lessons, whose window stands at the right.
    void FlyTo(int32 cellA, int32 cellB, bool aside = false);
    bool IsFlying() const { return m_flyTo.active; }
    ForcedPlacement GetForcedPlacement() const;
    const ComponentDescription* GetAllowedInspectDescription() const {
        return m_restriction.allowedInspectDescription;
    }
    // The cells of the last road the player laid, so that a lesson judges each road as it is
    // laid. Not saved: a loaded lesson shows its step again and waits for a road.
    void NoteLaidRoad(const std::vector<int32>& cells) { m_lastRoad = cells; }
    const std::vector<int32>& GetLastLaidRoad() const { return m_lastRoad; }
    // Ground a lesson shows without forcing it (where a road meets a building it marks), one
    // list of cells for each owner; an empty list takes the owner's away. Drawn with any tool.
    void MarkLessonGround(const void* owner, const std::vector<int32>& cells);
    // Every cell marked so, in the order the owners marked them.
    std::vector<int32> GetLessonGround() const;

    // --- camera (PlayerCamera.cpp)
    void UpdateCamera(bool overWorld, System::Time elapsed);
    void StoreBookmark(int32 slot);
    void GoToBookmark(int32 slot);
    const CameraBookmark* GetBookmark(int32 slot) const;
    float GetCameraDistance() const;
    Math::Vector3 GetCameraGroundPoint() const;
    float GetDistanceTarget() const { return m_distanceTarget; }
    float GetPitchTarget() const { return m_pitchTarget; }
    float GetPitchBlend() const { return m_pitchBlend; }

    // --- picking, overlays, CreateBar and sounds (PlayerServices.cpp)
    bool GetPickRay(Math::Vector3& origin, Math::Vector3& direction) const;
    int32 GetCellUnderCursor() const;
    int32 GetCellUnderRay(const Math::Vector3& origin, const Math::Vector3& direction) const;
    // In interface units; false when nothing projects or all of it is off the screen.
    bool ProjectToScreenRect(int32 count, const Math::Vector3* points, Volume::Rectangle& out) const;
    int32 GetCellRectCorners(int32 column0, int32 row0, int32 column1, int32 row1, Math::Vector3 out[4]) const;
    static int32 GetBoxCorners(const Volume::Box& box, const Math::Transform& transform, Math::Vector3 out[8]);
    bool GetEntityScreenRect(const ComponentEntity* entity, Volume::Rectangle& out) const;
    void DrawSelectionOverlay(Video::Context& context, const Collection::Array<OverlayCell>& cells,
                              const Collection::Array<OverlayBand>& bands);
    // The cells the footprint overlay draws, in row-major order of the rectangle.
    void BuildFootprintOverlay(const FootprintOverlay& footprint, Collection::Array<OverlayCell>& out) const;
    void DrawFootprintOverlay(Video::Context& context, const FootprintOverlay& footprint);
    float GetAverageHeight(int32 x0, int32 y0, int32 x1, int32 y1) const;
    void RemoveEntitiesInArea(int32 x0, int32 y0, int32 x1, int32 y1, const ComponentDescription* description);
    UI::DialogInstance* OpenCreateBar(ComponentDescription* description);
    void CloseCreateBar();
    UI::DialogInstance* GetCreateBar() const { return m_createBar.Get(); }
    void UpdateCreateBar(const CreateBarState& state);
    void PlayMoveSound();
    void PlayThunkSound();
    void PlayErrorSound();
    // How often each placement sound (SoundPlacementMove, ...Thunk, ...Error) has played.
    int32 GetSoundPlays(int32 sound) const;

    // Read directly by the frame each update.
    bool paused = false;
    int32 gameSpeed = 1;
    // Set while the follow window is open: the wheel zooms over the interface too.
    bool followMode = false;

    static constexpr int32 CursorHand = 1;

private:
    struct ToolTypeEntry {
        Object::Type descriptionType;   // 0 for the default tool's entry
        Object::Type toolType;
        ToolSetting* setting = nullptr;  // owned; made on first use
    };
    struct SerialOrder {
        template <class T>
        bool operator()(const T* a, const T* b) const;
    };

    void FillToolTypes();
    ToolTypeEntry* ChooseEntry(const ComponentDescription* description);
    void HandleKeys(bool overWorld);
    void ReopenWindows();
    void PlaySound(int32 sound);

    UI::DialogHandle m_createBar;
    float m_createBarX = -1.0f;
    float m_createBarY = -1.0f;
    int32 m_createBarSide = -1;   // the side of the ghost the bar took last frame
    // In precedence order: the first entry whose description the template holds wins.
    // Entry 0 is the default tool's.
    Collection::Array<ToolTypeEntry> m_toolTypes;
    ComponentDescription* m_description = nullptr;
    Tool* m_tool = nullptr;
    float m_distanceTarget = 0.0f;
    float m_pitchTarget = 0.0f;
    float m_pitchBlend;
    System::Time m_moveSoundCooldown;
    std::map<ComponentDescription*, WindowRecord, SerialOrder> m_descriptionDialogs;
    // Keyed by the entity's creation serial (the handle keeps it), so no lookup reads an entity
    // that may be gone; a record whose entity went is dropped when next met.
    struct EntityWindow {
        EntityHandle entity;
        WindowRecord record;
    };
    std::map<uint64, EntityWindow> m_entityDialogs;
    void DropGoneEntityRecords();
    CameraBookmark m_bookmarks[5];   // PlayerLimits::BookmarkCount
    PlayerRestriction m_restriction;
    struct FlyToRequest {
        bool active = false;
        int32 cellA = -1;
        int32 cellB = -1;
        bool aside = false;
    } m_flyTo;
    // Reused every frame by the overlays, so drawing allocates only when a footprint grows.
    Collection::Array<OverlayCell> m_overlayCells;
    Collection::Array<OverlayBand> m_noBands;
    std::vector<int32> m_lastRoad;
    std::vector<std::pair<const void*, std::vector<int32>>> m_lessonGround;
    // What the CreateBar keeps clear of besides the ghost and the pointer (UpdateCreateBar).
    std::vector<Volume::Rectangle> m_keepClear;
    int32 m_soundPlays[3] = {0, 0, 0};
};
