#pragma once
// The base of the tools that act on a line or rectangle of cells chosen by dragging: fields,
// fences, roads, bridges, removal. It owns the mouse: a press on a cell starts a drag, the
// CreateBar follows it with the subclass's Evaluate, a release on another cell commits; a release
// on the start cell waits for a second click, which commits. The subclass says what a drag means
// (Evaluate) and builds it (Commit).
#include "collection/Array.h"
#include "game/tools/Tool.h"
#include "system/String.h"

struct OverlayCell;

// Evaluate's statuses; they also index the status texts of the template's ToolbarDescription.
// Subclasses may add further values.
namespace DragStatus {
constexpr int32 Allowed = 0;
constexpr int32 TooSmall = 1;
constexpr int32 TooLarge = 2;
constexpr int32 NotAllowedHere = 3;
}  // namespace DragStatus

// How the CreateBar shows a drag's size.
namespace DragMode {
constexpr int32 Area = 0;        // sizeX by sizeY
constexpr int32 OneNumber = 1;   // sizeX alone
constexpr int32 NoSize = 2;      // nothing, and no cost multiplier
}  // namespace DragMode

struct DragEvaluation {
    int32 mode = DragMode::Area;
    int32 sizeX = 0;
    int32 sizeY = 0;
    int32 cost = 1;   // multiplier of the costs the CreateBar lists
    System::String why;   // what refuses the drag, for the CreateBar; empty when nothing does
};

class DragTool : public Tool {
    OBJECT_TYPE(DragTool)

    bool HandleInput(bool overWorld) override;
    bool Cancel() override;
    int32 GetCursorIndex() const override { return ToolCursor::Place; }

    // Builds what a drag from one cell to the other describes; true on success.
    virtual bool Commit(int32 startCell, int32 endCell) = 0;
    // What the drag means: a DragStatus value and how the CreateBar shows it.
    virtual int32 Evaluate(int32 startCell, int32 endCell, DragEvaluation& out) = 0;

    bool IsDragging() const { return m_dragging; }
    bool IsTwoClick() const { return m_twoClick; }
    int32 GetStartCell() const { return m_startCell; }
    int32 GetEndCell() const { return m_endCell; }

protected:
    // Draws the ground overlay of a drag tool: build(start, end, cells) lays the cells for the drag,
    // or for the cell under the cursor when there is none; over the interface both are -1, so only
    // what build adds without cells (the tutorial's forced ones) shows.
    template <class Build>
    void DrawDragOverlay(Video::Context& context, bool overInterface, Collection::Array<OverlayCell>& cells,
                         Build&& build) {
        if (!host) return;
        int32 start = -1, end = -1;
        GetOverlayEnds(overInterface, start, end);
        build(start, end, cells);
        DrawOverlayCells(context, cells);
    }

private:
    void GetOverlayEnds(bool overInterface, int32& start, int32& end) const;
    void DrawOverlayCells(Video::Context& context, const Collection::Array<OverlayCell>& cells) const;
    void CommitDrag();

    bool m_dragging = false;
    bool m_twoClick = false;
    // A release off the terrain waits for a cell; it complains once, not on every frame.
    bool m_releaseWaiting = false;
    int32 m_startCell = -1;
    int32 m_endCell = -1;
    int32 m_lastEndCell = -1;
};
