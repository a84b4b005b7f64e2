#pragma once
// Elements that hold others: group, container (scrolled by offsets), ribbon (a row), page (one
// child shown at a time), tab (headers over pages) and table (a grid of cells).
#include "ui/Element.h"
#include "ui/Sprite.h"

namespace UI {

class ElementDescription;

// A plain holder; draws its sprite (when it has one) behind its children.
class GroupElement : public Element {
    OBJECT_TYPE(GroupElement)

    void SetSprite(const Sprite& sprite) {
        if (sprite.IsValid() != m_sprite.IsValid()) MarkPointerAreas();   // a backdrop takes the pointer
        m_sprite = sprite;
    }
    const Sprite& GetSprite() const { return m_sprite; }
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;
    bool DrawsBackground() const override { return m_sprite.IsValid(); }

private:
    Sprite m_sprite;
};

// A view onto content shifted by offsets (a scrolled page). The content lays out whole; what
// falls outside the view is neither drawn nor reached by the pointer. The wheel scrolls it.
class ContainerElement : public GroupElement {
    OBJECT_TYPE(ContainerElement)

    // Offsets below 0 are taken as 0; beyond the content they stay until the next layout,
    // which keeps the view within the content.
    void SetOffsets(int32 x, int32 y);
    int32 GetOffsetsX() const { return m_scrollX; }
    int32 GetOffsetsY() const { return m_scrollY; }
    // The content's size at the last layout, and how far it can scroll.
    int32 GetContentHeight() const { return m_contentHeight; }
    int32 GetContentWidth() const { return m_contentWidth; }
    int32 GetMaxOffsetY() const;
    int32 GetMaxOffsetX() const;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Draw(DrawList& list, float alpha) override;
    Element* HitTest(int32 x, int32 y) override;
    bool Covers(int32 x, int32 y) const override;
    Element* ElementAt(int32 x, int32 y) override;
    bool OnWheel(int32 steps) override;
    bool DrawsBackground() const override { return true; }

private:
    int32 m_scrollX = 0;
    int32 m_scrollY = 0;
    int32 m_contentWidth = 0;
    int32 m_contentHeight = 0;
};

// A row of children (icons, meters, notices).
class RibbonElement : public GroupElement {
    OBJECT_TYPE(RibbonElement)

    RibbonElement();
};

class PageElement : public Element {
    OBJECT_TYPE(PageElement)

    // Shows child index alone; any other index shows none.
    void SetActivePage(int32 index);
    int32 GetActivePage() const { return m_active; }
    Element* GetPage(int32 index) const { return Child(index); }
    void Setup(const ElementDescription& description) override;

protected:
    bool IsChildActive(int32 index) const override;

private:
    int32 m_active = 0;
};

// Tab headers in a row over a page element. A click on a header shows its page and reports
// event 18 with the tab index in a.
class TabElement : public Element {
    OBJECT_TYPE(TabElement)

    TabElement();
    // Adds a header (from the template, or a plain button) and a page (from the template, or
    // an empty group); answers the page.
    Element* AddTab(const ElementDescription* tabTemplate, const ElementDescription* pageTemplate);
    // Adds a header and a page made elsewhere (the tab takes both).
    Element* AddTab(Element* header, Element* page);
    void SetActiveTab(int32 index);
    // Removes every tab (headers and pages); the tab element itself stays usable.
    void RemoveChildren() override;
    int32 GetActiveTab() const;
    int32 GetTabCount() const;
    Element* GetHeader(int32 index) const;
    Element* GetTabPage(int32 index) const;

    Element* HitTest(int32 x, int32 y) override;
    // A click on a header switches to its tab.
    bool OnDescendantClicked(Element* clicked) override;
    // The resource's children come in header/page pairs.
    void OnChildrenBuilt() override;
    void Setup(const ElementDescription& description) override;

private:
    Element* m_headers;   // child 0
    PageElement* m_pages; // child 1
    int32 m_initialActive = 0;
};

// A grid of rows by columns; cell (row, column) is child row * columns + column.
class TableElement : public Element {
    OBJECT_TYPE(TableElement)

    // Resizes the grid, keeping the cells that still fit and deleting the others.
    void SetSize(int32 rows, int32 columns);
    int32 GetRowCount() const { return m_rows; }
    int32 GetColumnCount() const { return m_columns; }
    // Puts an element into a cell (deleting what was there). Cells are counted row by row
    // (index = row x columns + column); a cell past the grid grows it by whole rows (and a
    // column past the last widens it). False, deleting the element, for a negative cell or
    // one beyond MaxTableCells.
    bool SetChild(Element* element, int32 index);
    bool SetChild(Element* element, int32 row, int32 column);
    // Removes every cell; the columns stay, so the table can be filled again.
    void RemoveChildren() override;
    // Appends a cell (null: an empty one) after the last, row by row; the grid grows to hold it.
    void AddChild(Element* child) override;
    Element* GetCell(int32 row, int32 column) const;
    // The description of the resource's first child: the row template new cells are made from.
    // It outlives the cells (a table sized to nothing can be filled again); null when the
    // resource gave the table no children.
    const ElementDescription* GetRowTemplate() const { return m_rowTemplate; }

    void ComputeSize(int32& width, int32& height) override;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Setup(const ElementDescription& description) override;
    // The resource's children fill the grid row by row.
    void OnChildrenBuilt() override;

private:
    void MeasureGrid();
    // Column widths and row heights of the last measure (kept to spare a frame allocating).
    std::vector<int32> m_widths;
    std::vector<int32> m_heights;
    int32 m_rows = 0;
    int32 m_columns = 1;
    const ElementDescription* m_rowTemplate = nullptr;
};

}  // namespace UI
