#pragma once
// Builds a bridge across water in a straight line: the drag's end snaps onto the start's row or
// column; the line must run from bank over water onto bank. One bridge entity (a multi-object
// with its own site) and one entity per piece: an end piece at each end and pieces of 8, 4, 2
// and 1 cells between them, the big ones in the middle.
#include "collection/Array.h"
#include "game/entity/Description.h"
#include "game/entity/EntityHandle.h"
#include "game/session/Player.h"
#include "game/tools/BridgePlan.h"
#include "game/tools/DragTool.h"
#include "object/ExternalPtr.h"

class ComponentDescription;
class ComponentEntity;

class CreateBridgeDescription : public Description {
    OBJECT_RESOURCE_TYPE(CreateBridgeDescription)

    static constexpr int32 PieceCount = 5;   // end, 1, 2, 4 and 8 cells

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override { return Object::Type(); }

    BridgePlan::Masks GetMasks() const;
    // The template of a piece of the length (0 for an end piece); null for another length.
    ComponentDescription* PieceFor(int32 length) const;

    uint32 spanMask = 0;
    uint32 previewMask = 0;
    uint32 deepMask = 0;
    uint32 bankMask = 0;
    uint32 sideMask = 0;
    int32 sideHalfWidth = 0;
    Object::ExternalPtr<ComponentDescription> pieces[PieceCount];
    // The longest span the bridge reaches; 0 for no limit.
    int32 longestSpan = 0;
};

class BridgeTool : public DragTool {
    OBJECT_TYPE(BridgeTool)

    void Activate(ToolSetting* setting) override;
    void Deactivate(const ComponentDescription*) override {}
    void Update(const System::Time&, bool) override {}
    void Draw(Video::Context& context, bool overInterface) override;
    bool Commit(int32 startCell, int32 endCell) override;
    int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) override;

    void BuildOverlay(int32 startCell, int32 endCell, bool dragging, Collection::Array<OverlayCell>& out) const;
    // The bridge entity the last commit made (tests).
    ComponentEntity* GetLastBridge() const { return m_lastBridge.Get(); }

    const CreateBridgeDescription* bridge = nullptr;

private:
    EntityHandle m_lastBridge;
    Collection::Array<OverlayCell> m_cells;
};
