#pragma once
// Places one building of fixed size: a ghost of the finished building follows the cursor, turns
// in quarter turns and steps through the building's looks, see-through and tinted green or red,
// the footprint shows green and red on the ground, and a click creates the entity as a
// construction site. The ghost's look is drawn
// from the game's presentation generator, never from the saved one: a tool takes no simulation
// draws.
#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/tools/Tool.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

class PlacementGhost;
class MapDescription;
class ModelDescription;
class RadiusDescription;

class CreatePlacedDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreatePlacedDescription)

    static constexpr int32 FileVersion = 4;
    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    uint32 terrainClassMask = 0;
    // One character per footprint cell, rows of width characters each followed by a separator,
    // the first row being the footprint's highest; digit k selects classMasks[k].
    System::String footprint;
    Collection::Array<uint32> classMasks;
    int32 markerAngle = 0;
    int32 width = 1;
    int32 height = 1;
    Object::ExternalPtr<ComponentDescription> replaceable;
};

// A footprint under the cursor: its cells, where its ghost stands and its turn in degrees.
struct PlacedFootprint {
    int32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Math::Vector3 centre;
    float angle = 0.0f;
};

class PlacementTool : public Tool {
    OBJECT_TYPE(PlacementTool)

    PlacementTool() = default;
    ~PlacementTool() override;

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription* next) override;
    bool HandleInput(bool overWorld) override;
    void Update(const System::Time& elapsed, bool overWorld) override;
    void Draw(Video::Context& context, bool overInterface) override;
    bool Cancel() override { return false; }
    Object::Type GetSettingType() const override;
    int32 GetCursorIndex() const override { return ToolCursor::Place; }

    // The footprint of w x h cells (before turning) under cursor cell (column, row) at the
    // turn; false when a cell of it leaves a map of the given size.
    static bool ComputeFootprint(int32 w, int32 h, int32 rotation, int32 column, int32 row, int32 mapSize,
                                 PlacedFootprint& out);
    bool GetFootprint(PlacedFootprint& out) const;
    // why, when given, names what refuses the place (empty when it may stand there).
    bool CanPlace(const PlacedFootprint& f, System::String* why = nullptr) const;
    bool Commit(const PlacedFootprint& f);
    void NextVariant();

    int32 GetRotation() const;
    int32 GetVariant() const { return m_variant; }
    bool IsGhostShown() const;
    const PlacementGhost* GetGhost() const { return m_ghost; }
    int32 GetRadiusOverlay() const { return m_radiusOverlay; }

private:
    void HideGhost();
    void RemoveRadius();
    void SetGhostMesh();

    const CreatePlacedDescription* m_placed = nullptr;
    const MapDescription* m_map = nullptr;
    const ModelDescription* m_model = nullptr;
    const RadiusDescription* m_radius = nullptr;
    RotationSetting* m_rotation = nullptr;
    int32 m_lastColumn = -1;
    int32 m_lastRow = -1;
    int32 m_radiusCell = -1;
    int32 m_radiusOverlay = -1;
    uint32 m_ghostObject;
    int32 m_variant = 0;
    PlacementGhost* m_ghost = nullptr;
};

// The template's placement footprint (width and height before turning); false without one.
bool GetPlacedFootprint(const ComponentDescription& templ, int32& width, int32& height);
