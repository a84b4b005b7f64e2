#pragma once
// The base of the tools that act on a line or rectangle of cells chosen by dragging: fields,
// fences, roads, bridges, removal. It owns the mouse: a press on a cell starts a drag, the
// CreateBar follows it with the subclass's Evaluate, a release on another cell commits; a release
// on the start cell waits for a second click, which commits. The subclass says what a drag means
// (Evaluate) and builds it (Commit).
#include "game/tools/Tool.h"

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

private:
    void CommitDrag();

    bool m_dragging = false;
    bool m_twoClick = false;
    // A release off the terrain waits for a cell; it complains once, not on every frame.
    bool m_releaseWaiting = false;
    int32 m_startCell = -1;
    int32 m_endCell = -1;
    int32 m_lastEndCell = -1;
};
