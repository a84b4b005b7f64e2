/*
 * Runs the mouse side of a drag as a small state machine and leaves the meaning of the drag to the
 * subclass. HandleInput starts a drag on a press, follows the cursor with Evaluate to fill the
 * CreateBar, and ends in CommitDrag on a release or second click. The drawing helpers read the
 * same start and end cells, so the overlay follows the drag.
 */
#include "game/tools/DragTool.h"

#include "game/session/Player.h"
#include "game/session/PlayerInput.h"
#include "game/tools/DragSupport.h"
#include "game/tools/Toolbar.h"
#include "game/ui/game/BuildRequirementUI.h"

OBJECT_REGISTER_ABSTRACT(DragTool, "Tool");

bool DragTool::HandleInput(bool overWorld) {
    const PlayerInput input;
    if (!overWorld) {
        host->CloseCreateBar();
        // Only a release ends the drag here; with the button still held it survives crossing the
        // interface, and the bar is reopened once the cursor is back over the world.
        if (input.Released(InputMouseLeft)) {
            m_dragging = false;
            m_twoClick = false;
            m_releaseWaiting = false;
        }
        return true;
    }
    if (!m_dragging) {
        if (input.Pressed(InputMouseLeft)) {
            m_startCell = m_endCell = host->GetCellUnderCursor();
            if (m_startCell >= 0) {
                m_dragging = true;
                m_twoClick = false;
                m_releaseWaiting = false;
                host->OpenCreateBar(description);
            }
        }
        return true;
    }

    if (!host->GetCreateBar()) host->OpenCreateBar(description);
    const int32 cell = host->GetCellUnderCursor();
    // Off the terrain the end stays at the last cell that was hit.
    if (cell >= 0) m_endCell = cell;
    // m_lastEndCell carries over between drags, so one starting where the last ended makes no
    // sound until it moves.
    if (m_endCell != m_lastEndCell) {
        m_lastEndCell = m_endCell;
        host->PlayMoveSound();
    }
    DragEvaluation e;
    const int32 status = Evaluate(m_startCell, m_endCell, e);
    if (host->GetCreateBar()) {
        CreateBarState bar;
        bar.sizeX = e.sizeX;
        bar.sizeY = e.sizeY;
        bar.status = GetToolStatusKey(description, status);
        bar.allowed = status == DragStatus::Allowed;
        bar.noSize = e.mode == DragMode::NoSize;
        bar.oneNumber = e.mode == DragMode::OneNumber;
        bar.costMultiplier = e.cost;
        bar.startCell = m_startCell;
        bar.endCell = m_endCell;
        host->UpdateCreateBar(bar);
        BuildRequirementUI::ShowWhy(host->GetCreateBar(), status == DragStatus::Allowed ? System::String() : e.why);
    }

    if (m_twoClick) {
        if (input.Pressed(InputMouseLeft)) {
            // Tests cell, not m_endCell, which would still hold an earlier cell; a second click
            // off the terrain ends the drag without building.
            if (cell >= 0) CommitDrag();
            else host->PlayErrorSound();
            m_dragging = false;
            m_twoClick = false;
            host->CloseCreateBar();
        }
        return true;
    }
    // The value test also holds on later calls while the button is up, which lets a release off
    // the terrain commit once a cell is under the cursor.
    if (input.Released(InputMouseLeft) || input.GetValue(InputMouseLeft) == 0.0f) {
        if (m_startCell == m_endCell) {
            m_twoClick = true;
        } else if (cell >= 0) {
            CommitDrag();
            host->CloseCreateBar();
            m_dragging = false;
            m_releaseWaiting = false;
        } else if (!m_releaseWaiting) {
            // Released off the terrain: the drag waits for a cell and commits there.
            m_releaseWaiting = true;
            host->PlayErrorSound();
        }
    }
    return true;
}

void DragTool::CommitDrag() {
    if (Commit(m_startCell, m_endCell)) host->PlayThunkSound();
    else host->PlayErrorSound();
}

bool DragTool::Cancel() {
    // False tells the caller that there was no drag to cancel.
    if (!m_dragging) return false;
    m_dragging = false;
    m_twoClick = false;
    m_releaseWaiting = false;
    host->CloseCreateBar();
    return true;
}

void DragTool::GetOverlayEnds(bool overInterface, int32& start, int32& end) const {
    start = end = -1;
    if (overInterface || !host) return;
    // Without a drag both ends are the cell under the cursor, which previews a single cell.
    start = m_dragging ? m_startCell : host->GetCellUnderCursor();
    end = m_dragging ? m_endCell : start;
}

void DragTool::DrawOverlayCells(Video::Context& context, const Collection::Array<OverlayCell>& cells) const {
    static const Collection::Array<OverlayBand> noBands;
    // Site markers are drawn first, and even when the tool has no cells of its own.
    DragSupport::DrawSiteMarkers(host, context);
    if (host && cells.GetCount() > 0) host->DrawSelectionOverlay(context, cells, noBands);
}
