#pragma once
// A page of formatted text (help pages): alignment, fonts, colours, line breaks, list items
// and links, written in a small markup of bracketed tags (described in data/README.md). The
// text wraps at the element's fixed width. A click on a link reports event 18 with the link's
// index (in the order the links appear) in a; GetLink answers its target.
#include <vector>

#include "ui/Element.h"
#include "ui/String.h"

namespace UI {

class DocumentTextElement : public Element {
    OBJECT_TYPE(DocumentTextElement)

    // Markup that does not parse is shown as plain text, so nothing of it is lost.
    void SetText(const UI::String& text);
    const System::String& GetSource() const { return m_source; }
    int32 GetLinkCount() const { return static_cast<int32>(m_links.size()); }
    // The target of link index; empty outside the range.
    const System::String& GetLink(int32 index) const;
    // The link under a point (interface units), -1 when none.
    int32 GetLinkAt(int32 x, int32 y) const;
    // The laid-out lines' count (after a layout).
    int32 GetLineCount() const { return m_lineCount; }

    // Whether markup parses; error says what is wrong and where when it does not.
    static bool CheckMarkup(const System::String& text, System::String& error);

    bool IsClickable() const override { return true; }
    void OnClickAt(int32 x, int32 y) override;
    void ComputeSize(int32& width, int32& height) override;
    void ComputeLayout(int32 x, int32 y, int32 width, int32 height) override;
    void Draw(DrawList& list, float alpha) override;
    void Setup(const ElementDescription& description) override;

    // One word, space or break of the page with its style.
    struct Piece {
        enum Kind : uint8 { Word, Space, Break, Bullet };
        Kind kind = Word;
        System::String text;
        uint32 color = 0;         // 0: the element's colour
        uint8 font = 0;           // 0 body, 1 title
        uint8 align = 0;          // Align of the line it starts
        int32 link = -1;
    };

private:
    struct Placed {
        int32 piece;
        Rect rect;   // interface units, relative to the content's corner
    };
    void Reflow(int32 width);
    System::String m_source;
    std::vector<Piece> m_pieces;
    std::vector<System::String> m_links;
    std::vector<Placed> m_placed;
    int32 m_flowWidth = -2;   // the width the placement was made for (-1: no wrapping)
    int32 m_flowHeight = 0;
    int32 m_flowNaturalWidth = 0;
    int32 m_lineCount = 0;
};

}  // namespace UI
