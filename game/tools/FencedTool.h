#pragma once
// Builds an enclosure: the player drags a rectangle; one enclosure entity covers it, and a gate,
// corner pieces and straight pieces of one or two cells make its outline, all parts of the
// enclosure's multi-object so that they are built, selected and removed together.
#include <memory>

#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/session/Player.h"
#include "game/tools/DragTool.h"
#include "game/tools/FencePlan.h"
#include "game/tools/PlacementToolGhost.h"
#include "math/Vector3.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class ComponentEntity;
class Map;
class MapDescription;
class MultiObjectComponent;
class RotationSetting;

class CreateFencedDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreateFencedDescription)

    static constexpr int32 PieceCount = 6;   // gate, end, corner, single, double, alternate double

    int32 GetFileVersion() const override { return 3; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    uint32 terrainClassMask = 0;
    Object::ExternalPtr<ComponentDescription> pieces[PieceCount];
    int32 maxWidth = 0;
    int32 maxHeight = 0;
    int32 minWidth = 0;
    int32 minHeight = 0;
    bool gateOnSide = false;
    Object::ExternalPtr<ComponentDescription> replaceable;
};

class FencedTool : public DragTool {
    OBJECT_TYPE(FencedTool)

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription*) override;
    bool HandleInput(bool overWorld) override;
    // The gate's ghost stands where the gate of the drag would, while the drag can have one.
    void Update(const System::Time&, bool overWorld) override;
    void Draw(Video::Context& context, bool overInterface) override;
    bool Cancel() override;
    Object::Type GetSettingType() const override;
    bool Commit(int32 startCell, int32 endCell) override;
    int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) override;

    // The gate's cells for the drag under the current rotation.
    FencePlan::GateSpot GetGate(int32 startCell, int32 endCell) const;
    int32 GetRotation() const;
    // Where the gate stands: the middle of its cells, at their mean ground height.
    Math::Vector3 GetGatePosition(const FencePlan::Rect& gate) const;
    bool IsGhostShown() const;
    const Graphics::MeshInstance* GetGhost() const { return m_ghost.get(); }

    const CreateFencedDescription* fenced = nullptr;
    const MapDescription* mapDescription = nullptr;
    RotationSetting* rotation = nullptr;
    int32 gateWidth = 1;
    int32 gateHeight = 1;

private:
    void HideGhost();
    void BuildOverlay(int32 start, int32 end, Collection::Array<OverlayCell>& out) const;
    bool CellAllowed(Map& map, int32 column, int32 row) const;
    ComponentEntity* PlacePiece(int32 kind, const FencePlan::Piece& piece, const Math::Vector3* position,
                                ComponentEntity* enclosure, MultiObjectComponent& multi);

    Collection::Array<OverlayCell> m_cells;
    // The finished gate's look, shown in the scene only while it has a place (m_ghostObject).
    static constexpr uint32 NoGhost = 0xFFFFFFFFu;   // the scene's invalid id
    std::unique_ptr<PlacementGhost> m_ghost;
    uint32 m_ghostObject = NoGhost;
};
