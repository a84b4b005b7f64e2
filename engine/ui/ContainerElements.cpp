/*
 * Lays out, draws and routes the pointer for elements that hold others. Sizes are measured from
 * the children first, then ComputeLayout hands out positions; a change to scrolling, the active
 * page or the grid asks for a new pass through SetNeedsSizeCalc. The scrolled container shifts its
 * content at layout and clips it when drawing, and the tab element delegates its state to a header
 * row and a page element. The table keeps its cells in m_children row by row, with null for an
 * empty cell, so its index arithmetic depends on m_columns.
 */
#include "ui/ContainerElements.h"

#include <algorithm>

#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(GroupElement, "UI::Element");
OBJECT_REGISTER(ContainerElement, "UI::GroupElement");
OBJECT_REGISTER(RibbonElement, "UI::GroupElement");
OBJECT_REGISTER(PageElement, "UI::Element");
OBJECT_REGISTER(TabElement, "UI::Element");
OBJECT_REGISTER(TableElement, "UI::Element");

// --- GroupElement --------------------------------------------------------------------------------

void GroupElement::Draw(DrawList& list, float alpha) {
    if (m_sprite.IsValid())
        Detail::AddSprite(list, *this, m_sprite, ModulateColor(m_color, ApplyAlpha(alpha)), 0.0f, GetScreenRect());
    Element::Draw(list, alpha);
}

void GroupElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    // Without a sprite name, a sprite set earlier stays.
    if (!d.GetSpriteName().IsEmpty()) m_sprite = Sprite(GetDialogSheet(), d.GetSpriteName().str());
}

// --- ContainerElement ----------------------------------------------------------------------------

void ContainerElement::SetOffsets(int32 x, int32 y) {
    const int32 beforeX = m_scrollX, beforeY = m_scrollY;
    // The upper limit waits for ComputeLayout, since the content may have changed size since the
    // last layout.
    m_scrollX = std::max(0, x);
    m_scrollY = std::max(0, y);
    // The content moves: a kept layout would leave it where it was.
    if (m_scrollX != beforeX || m_scrollY != beforeY) SetNeedsSizeCalc();
}

// Content 500 high in a view of 200 can scroll by 300; content that fits gives 0.
int32 ContainerElement::GetMaxOffsetY() const { return std::max(0, m_contentHeight - GetContentRect().height); }
int32 ContainerElement::GetMaxOffsetX() const { return std::max(0, m_contentWidth - GetContentRect().width); }

void ContainerElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    int32 cw = 0, ch = 0;
    // The base measure gives the content's full size, whatever room the view has been given.
    Element::ComputeSize(cw, ch);
    m_contentWidth = cw;
    m_contentHeight = ch;
    m_rect = Rect{x, y, width, height};
    // The limits come from the content size and the view rectangle, so both are stored before
    // this. Content that has shrunk pulls the view back here.
    m_scrollX = std::clamp(m_scrollX, 0, GetMaxOffsetX());
    m_scrollY = std::clamp(m_scrollY, 0, GetMaxOffsetY());
    // Lay the content out as if the view had moved, then put the view back.
    Element::ComputeLayout(x - m_scrollX, y - m_scrollY, width, height);
    // HitTest and Covers use this rectangle; left shifted, the area that takes the pointer would
    // move with the scroll.
    m_rect = Rect{x, y, width, height};
}

void ContainerElement::Draw(DrawList& list, float alpha) {
    Rect view = GetContentRect();
    UserInterface* ui = GetInterface();
    Rect pixels = view;
    if (ui) {
        pixels.x = ui->ToPixels(view.x);
        pixels.y = ui->ToPixels(view.y);
        // Both edges are converted and then subtracted, so the right edge rounds to the same pixel
        // as anything else ending at that unit.
        pixels.width = ui->ToPixels(view.x + view.width) - pixels.x;
        pixels.height = ui->ToPixels(view.y + view.height) - pixels.y;
    }
    // The clip covers the group's own sprite as well as the children, and is put back afterwards
    // for whatever is drawn next.
    ClipRect previous = list.SetScissor(pixels.x, pixels.y, pixels.width, pixels.height);
    GroupElement::Draw(list, alpha);
    list.RestoreScissor(previous);
}

Element* ContainerElement::HitTest(int32 x, int32 y) {
    // Children scrolled out of view still have rectangles, so the view has to be tested before
    // they are.
    if (IsHidden() || !GetContentRect().Contains(x, y)) return nullptr;
    return GroupElement::HitTest(x, y);
}

bool ContainerElement::Covers(int32 x, int32 y) const { return !IsHidden() && m_rect.Contains(x, y); }

Element* ContainerElement::ElementAt(int32 x, int32 y) {
    if (IsHidden() || !m_rect.Contains(x, y)) return nullptr;
    // Inside the element but outside its content area, the container itself is the answer.
    if (!GetContentRect().Contains(x, y)) return this;
    return GroupElement::ElementAt(x, y);
}

bool ContainerElement::OnWheel(int32 steps) {
    int32 before = m_scrollY;
    // Positive steps move towards the top. When nothing moves, the result is true if the content
    // can scroll at all and false if it fits.
    m_scrollY = std::clamp(m_scrollY - steps * WheelScrollUnits, 0, GetMaxOffsetY());
    if (m_scrollY == before) return GetMaxOffsetY() > 0;   // at an end: still ours, not the parent's
    SetNeedsSizeCalc();
    return true;
}

// --- RibbonElement -------------------------------------------------------------------------------

RibbonElement::RibbonElement() { m_arrange = Arrange::Row; }

// --- PageElement ---------------------------------------------------------------------------------

void PageElement::SetActivePage(int32 index) {
    if (index == m_active) return;
    m_active = index;
    SetNeedsSizeCalc();
}

bool PageElement::IsChildActive(int32 index) const {
    Element* child = Child(index);
    // Hiding the active page shows nothing in its place; the index does not move on to another
    // page.
    return index == m_active && child && !child->IsHidden();
}

void PageElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_active = d.GetActive();
}

// --- TabElement ----------------------------------------------------------------------------------

TabElement::TabElement() {
    m_arrange = Arrange::Column;
    m_headers = new GroupElement();
    m_headers->SetArrange(Arrange::Row, 0);
    m_pages = new PageElement();
    // The order matters: OnChildrenBuilt takes every child from index 2 on as tab content.
    AddChild(m_headers);
    AddChild(m_pages);
}

Element* TabElement::AddTab(Element* header, Element* page) {
    // Null stands for a default part, so headers and pages stay paired by index.
    if (!header) header = new ButtonElement();
    if (!page) page = new GroupElement();
    m_headers->AddChild(header);
    m_pages->AddChild(page);
    // Applying the current index again gives the new header its selected or unselected flag. With
    // the index at 0, the first tab added becomes the selected one.
    SetActiveTab(GetActiveTab());
    return page;
}

Element* TabElement::AddTab(const ElementDescription* tabTemplate, const ElementDescription* pageTemplate) {
    Element* header = Dialog::CreateElement(m_dialog, tabTemplate);
    if (!header) {
        auto* button = new ButtonElement();
        // Numbered before it is added, so the first default header reads "1".
        button->SetText(UI::String(System::String::Format("%d", GetTabCount() + 1)));
        header = button;
    }
    Element* page = Dialog::CreateElement(m_dialog, pageTemplate);
    return AddTab(header, page);
}

void TabElement::SetActiveTab(int32 index) {
    m_pages->SetActivePage(index);
    // Each header gets one flag change, on or off. An index that matches no header leaves all of
    // them unselected and no page showing.
    for (int32 i = 0; i < m_headers->ChildCount(); ++i)
        if (Element* header = m_headers->Child(i))
            header->SetFlagsOnOff(i == index ? FlagSelected : 0u, i == index ? 0u : FlagSelected);
}

void TabElement::RemoveChildren() {
    // The two holders are emptied rather than removed, because m_headers and m_pages are used by
    // nearly every other method. The active index is kept for tabs added later.
    m_headers->RemoveChildren();
    m_pages->RemoveChildren();
}

int32 TabElement::GetActiveTab() const { return m_pages->GetActivePage(); }

int32 TabElement::GetTabCount() const { return m_pages->ChildCount(); }

Element* TabElement::GetHeader(int32 index) const { return m_headers->Child(index); }

Element* TabElement::GetTabPage(int32 index) const { return m_pages->Child(index); }

Element* TabElement::HitTest(int32 x, int32 y) {
    if (IsHidden()) return nullptr;
    // Whatever the children answer comes first, so a control inside a header keeps its own clicks.
    if (Element* hit = Element::HitTest(x, y)) return hit;
    // Headers take clicks even when they are plain groups or labels.
    for (int32 i = 0; i < m_headers->ChildCount(); ++i) {
        Element* header = m_headers->Child(i);
        if (header && !header->IsHidden() && header->GetRect().Contains(x, y)) return header;
    }
    return nullptr;
}

bool TabElement::OnDescendantClicked(Element* clicked) {
    for (int32 i = 0; i < m_headers->ChildCount(); ++i) {
        Element* header = m_headers->Child(i);
        if (!header) continue;
        // Walking up from the clicked element lets a label or icon nested in a header count as
        // that header. The walk stops at this element, so its ancestors are never compared.
        for (Element* e = clicked; e && e != this; e = e->GetParent())
            if (e == header) {
                // The switch comes before the event, so a handler already sees the new tab as
                // active. A click on the current tab still sends the event.
                SetActiveTab(i);
                if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventClick, i);
                return true;
            }
    }
    return false;
}

void TabElement::OnChildrenBuilt() {
    // Children 2.. are the resource's header/page pairs.
    while (ChildCount() > 2) {
        // Detaching the header moves its page down to index 2, so the same index is used twice.
        Element* header = DetachChild(2);
        Element* page = DetachChild(2);
        AddTab(header, page);
    }
    // Setup just records the index; it is applied here, once there are headers to mark.
    SetActiveTab(m_initialActive);
}

void TabElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_arrange = Arrange::Column;
    m_initialActive = d.GetActive();
}

// --- TableElement --------------------------------------------------------------------------------

void TableElement::SetSize(int32 rows, int32 columns) {
    // Columns are settled first because the row limit is divided by them; together they keep the
    // grid within MaxTableCells.
    columns = std::clamp(columns, 1, MaxTableCells);
    rows = std::clamp(rows, 0, MaxTableCells / columns);
    std::vector<Element*> cells(static_cast<size_t>(rows) * columns, nullptr);
    for (int32 i = 0; i < ChildCount(); ++i) {
        Element* cell = m_children[i];
        if (!cell) continue;
        // The old column count finds the cell's place and the new one stores it: going from 2 to 3
        // columns, child 3 is at row 1, column 1 and moves to index 4.
        int32 r = i / m_columns, c = i % m_columns;
        if (r < rows && c < columns) cells[static_cast<size_t>(r) * columns + c] = cell;
        else delete cell;
    }
    m_children.swap(cells);
    m_rows = rows;
    m_columns = columns;
    SetNeedsSizeCalc();
}

bool TableElement::SetChild(Element* element, int32 index) {
    if (index < 0 || index >= MaxTableCells) {
        delete element;   // the table was handed it; a cell nowhere near a grid has nowhere to go
        return false;
    }
    // Growth is by whole rows: index 7 with 3 columns needs 7 / 3 + 1 = 3 rows.
    if (index >= m_rows * m_columns) SetSize(index / m_columns + 1, m_columns);
    SetChildAt(index, element);
    return true;
}

bool TableElement::SetChild(Element* element, int32 row, int32 column) {
    if (row < 0 || column < 0 || column >= MaxTableCells || row >= MaxTableCells) {
        delete element;
        return false;
    }
    if (column >= m_columns) {
        // Widening adds a cell to each row, so the whole new grid is checked, not just the target
        // cell. The 64-bit product cannot overflow.
        if (static_cast<int64>(std::max(m_rows, row + 1)) * (column + 1) > MaxTableCells) {
            delete element;
            return false;
        }
        SetSize(std::max(m_rows, row + 1), column + 1);
    }
    if (static_cast<int64>(row) * m_columns + column >= MaxTableCells) {
        delete element;
        return false;
    }
    // The index is worked out after any widening, since that changes m_columns.
    return SetChild(element, row * m_columns + column);
}

void TableElement::RemoveChildren() {
    Element::RemoveChildren();
    m_rows = 0;
}

void TableElement::AddChild(Element* child) {
    // The table has taken the child over, so a full table deletes it instead of leaving it without
    // an owner.
    if (ChildCount() >= MaxTableCells) {
        delete child;
        return;
    }
    Element::AddChild(child);
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3. The maximum keeps rows
    // that SetSize has already made.
    m_rows = std::max(m_rows, (ChildCount() + m_columns - 1) / m_columns);
}

Element* TableElement::GetCell(int32 row, int32 column) const {
    if (row < 0 || column < 0 || column >= m_columns || row >= m_rows) return nullptr;
    return Child(row * m_columns + column);
}

void TableElement::MeasureGrid() {
    std::vector<int32>& widths = m_widths;
    std::vector<int32>& heights = m_heights;
    widths.assign(m_columns, 0);
    heights.assign(m_rows, 0);
    for (int32 i = 0; i < ChildCount() && i < m_rows * m_columns; ++i) {
        // Inactive cells add nothing, so a column made up of them has width 0, though the spacing
        // beside it remains.
        if (!IsChildActive(i)) continue;
        int32 w, h;
        m_children[i]->GetPaddedSize(w, h);
        widths[i % m_columns] = std::max(widths[i % m_columns], w);
        heights[i / m_columns] = std::max(heights[i / m_columns], h);
    }
}

void TableElement::ComputeSize(int32& width, int32& height) {
    MeasureGrid();
    const std::vector<int32>& widths = m_widths;
    const std::vector<int32>& heights = m_heights;
    width = 0;
    height = 0;
    for (int32 w : widths) width += w;
    for (int32 h : heights) height += h;
    // Spacing goes between columns and not outside them: three columns of 40 with spacing 4 come
    // to 128.
    if (m_columns > 1) width += m_spacing * (m_columns - 1);
    if (m_rows > 1) height += m_spacing * (m_rows - 1);
}

void TableElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    m_rect = Rect{x, y, width, height};
    m_flags &= ~FlagNeedsSize;
    // Measured again so that the layout uses the cells' present sizes and does not rely on an
    // earlier ComputeSize.
    MeasureGrid();
    const std::vector<int32>& widths = m_widths;
    const std::vector<int32>& heights = m_heights;
    Rect content = GetContentRect();
    int32 cy = content.y;
    for (int32 r = 0; r < m_rows; ++r) {
        int32 cx = content.x;
        for (int32 c = 0; c < m_columns; ++c) {
            int32 index = r * m_columns + c;
            if (index < ChildCount() && IsChildActive(index)) {
                Element* cell = m_children[index];
                int32 w, h, px, py;
                cell->GetPaddedSize(w, h);
                // The cell is aligned within its slot, the column's width by the row's height, but
                // keeps its own padded size and is not stretched to fill it.
                GetAlignedPosition(cx, cy, widths[c], heights[r], *cell, w, h, px, py);
                cell->ComputeLayout(px, py, w, h);
            }
            cx += widths[c] + m_spacing;
        }
        cy += heights[r] + m_spacing;
    }
}

void TableElement::OnChildrenBuilt() {
    const ElementDescription* d = GetDescription();
    // This points into the description, which must therefore outlive the table's use of it.
    m_rowTemplate = d && d->GetChildCount() > 0 ? d->GetChild(0) : nullptr;
    int32 count = ChildCount();
    m_rows = (count + m_columns - 1) / m_columns;
    // The last row is filled out with empty cells: 5 children in 2 columns make 3 rows and 6
    // entries.
    m_children.resize(static_cast<size_t>(m_rows) * m_columns, nullptr);
}

void TableElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    // At least one column, because row and cell positions are found by dividing by this.
    m_columns = std::max(1, d.GetColumns());
}

}  // namespace UI
