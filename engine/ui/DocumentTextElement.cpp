/*
 * Turns marked-up text into placed words that can be drawn and clicked. SetText parses the markup
 * into pieces, each carrying the colour, font, alignment and link in force where it stood. Reflow
 * gives the pieces rectangles relative to the content area, and Draw and GetLinkAt add the content
 * origin to them. The placed entries hold indices into m_pieces, so they belong to one text and
 * must be rebuilt by a Reflow after SetText, which resets the flow width and asks for a new size
 * calculation.
 */
#include "ui/DocumentTextElement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/Font.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(DocumentTextElement, "UI::Element");

namespace {

using Piece = DocumentTextElement::Piece;

// Leaves color untouched when it returns false.
bool ParseColor(std::string_view hex, uint32& color) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32 value = 0;
    for (char c : hex) {
        int32 digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | uint32(digit);
    }
    // Six digits get full opacity, so FF8000 becomes 0xFFFF8000; eight digits bring their own
    // alpha in the top byte.
    color = hex.size() == 6 ? 0xFF000000u | value : value;
    if (color == 0) color = 0x00000001u;   // 0 means "the element's colour"; a transparent black stays transparent
    return true;
}

// Splits the markup into pieces; false with the reason (and line) on a mistake.
bool Parse(std::string_view text, std::vector<Piece>& pieces, std::vector<System::String>& links, System::String& error) {
    pieces.clear();
    links.clear();
    uint32 color = 0;
    uint8 font = 0, align = 0;
    int32 link = -1;
    int32 line = 1;
    // True until a word, space or bullet is added to the current line; the list tag depends on it.
    bool lineStart = true;
    std::string word;
    auto fail = [&](const std::string& why) {
        error = System::String::Format("line %d of the text: %s", line, why.c_str());
        return false;
    };
    // Ends the word gathered so far with the state in force. Tags call it before they change that
    // state, so in "ab[color=FF0000]cd" the "ab" keeps the earlier colour.
    auto flush = [&] {
        if (word.empty()) return;
        Piece p;
        p.kind = Piece::Word;
        p.text = System::String(std::move(word));
        p.color = color;
        p.font = font;
        p.align = align;
        p.link = link;
        pieces.push_back(std::move(p));
        word.clear();
        lineStart = false;
    };
    auto push = [&](Piece::Kind kind) {
        flush();
        Piece p;
        p.kind = kind;
        p.color = color;
        p.font = font;
        p.align = align;
        p.link = link;
        pieces.push_back(std::move(p));
        lineStart = kind == Piece::Break;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            push(Piece::Break);
            ++line;
            continue;
        }
        if (c == ' ' || c == '\t') {
            flush();
            // A space is kept only after a word. Runs of blanks thus shrink to one, and blanks at
            // the start of a line add no piece, so a list tag may still follow them.
            if (!pieces.empty() && pieces.back().kind == Piece::Word) push(Piece::Space);
            continue;
        }
        if (c != '[') {
            word += c;
            continue;
        }
        // Tested before tags are read, so "[[br]" gives the plain text "[br]".
        if (i + 1 < text.size() && text[i + 1] == '[') {
            word += '[';
            ++i;
            continue;
        }
        size_t close = text.find(']', i);
        if (close == std::string_view::npos) return fail("a '[' without its ']' (write \"[[\" for a bracket)");
        std::string_view tag = text.substr(i + 1, close - i - 1);
        i = close;
        // The split is at the first '=', so "link=a=b" has the target "a=b". Without one, the
        // whole tag is the name and the value is empty.
        size_t eq = tag.find('=');
        std::string_view name = tag.substr(0, eq), value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        if (name == "br") {
            push(Piece::Break);
        } else if (name == "left" || name == "center" || name == "right") {
            // Reflow takes a line's alignment from its first piece, so pieces already on the line
            // must change too: in "one [right]two" both words move right.
            flush();
            align = uint8(name == "left" ? Align::Start : name == "center" ? Align::Center : Align::End);
            // The tag sets the line it opens (and those after it).
            for (auto it = pieces.rbegin(); it != pieces.rend() && it->kind != Piece::Break; ++it) it->align = align;
        } else if (name == "font") {
            flush();
            if (value == "body") font = 0;
            else if (value == "title") font = 1;
            else return fail("unknown font \"" + std::string(value) + "\" (body or title)");
        } else if (name == "/font") {
            flush();
            font = 0;
        } else if (name == "color") {
            flush();
            if (!ParseColor(value, color)) return fail("bad colour \"" + std::string(value) + "\" (RRGGBB or AARRGGBB)");
        } else if (name == "/color") {
            flush();
            color = 0;
        } else if (name == "*") {
            // A word still being gathered has not cleared lineStart yet, so it is tested
            // separately.
            if (!lineStart || !word.empty()) return fail("a list item [*] starts a line");
            push(Piece::Bullet);
            lineStart = false;
        } else if (name == "link") {
            flush();
            if (link >= 0) return fail("a link inside a link");
            if (value.empty()) return fail("a link names its target: [link=target]");
            if (static_cast<int32>(links.size()) >= MaxDocumentLinks) return fail("too many links");
            // Taken before the target is appended, so it is the index of the new entry; the pieces
            // store this index, not the target.
            link = static_cast<int32>(links.size());
            links.emplace_back(value);
        } else if (name == "/link") {
            flush();
            if (link < 0) return fail("[/link] without a link");
            link = -1;
        } else {
            return fail("unknown tag [" + std::string(tag) + "]");
        }
    }
    flush();
    if (link >= 0) return fail("a link not closed with [/link]");
    return true;
}

int32 FontScale(uint8 font) { return font == 1 ? TitleScalePercent : 100; }

}  // namespace

bool DocumentTextElement::CheckMarkup(const System::String& text, System::String& error) {
    std::vector<Piece> pieces;
    std::vector<System::String> links;
    return Parse(text.str(), pieces, links, error);
}

void DocumentTextElement::SetText(const UI::String& text) {
    m_source = text.ToString();
    System::String error;
    if (!Parse(m_source.str(), m_pieces, m_links, error)) {
        // Shown as it stands: a broken page still says what it has to say.
        m_pieces.clear();
        m_links.clear();
        Piece whole;
        whole.text = m_source;
        m_pieces.push_back(std::move(whole));
    }
    // Matches neither a real width nor the -1 that stands for unlimited width, so the next Reflow
    // cannot return early with the old text's placement.
    m_flowWidth = -2;
    SetNeedsSizeCalc();
}

const System::String& DocumentTextElement::GetLink(int32 index) const {
    // A shared empty string allows a reference to be returned for an index out of range, such as
    // the -1 from GetLinkAt.
    static const System::String none;
    return index >= 0 && index < GetLinkCount() ? m_links[index] : none;
}

void DocumentTextElement::Reflow(int32 width) {
    if (width == m_flowWidth) return;
    m_flowWidth = width;
    m_placed.clear();
    m_lineCount = 0;
    int32 y = 0, natural = 0;
    size_t i = 0;
    while (i < m_pieces.size()) {
        // One line: pieces until a break or the width runs out.
        size_t lineBegin = m_placed.size();
        int32 x = 0, lineHeight = LineHeight, indent = 0;
        uint8 align = m_pieces[i].align;
        for (; i < m_pieces.size(); ++i) {
            const Piece& p = m_pieces[i];
            if (p.kind == Piece::Break) {
                // The break is consumed here, so the next line starts after it. A break with
                // nothing before it still yields an empty line of LineHeight.
                ++i;
                break;
            }
            int32 scale = FontScale(p.font);
            int32 w = ListIndent;
            if (p.kind != Piece::Bullet) {
                const float size = float(LineHeight * scale) / 100.0f;
                // Rounded up, so that the whole-unit rectangle is not narrower than the measured
                // text.
                w = static_cast<int32>(std::ceil(Font::Get().MeasureLine(p.kind == Piece::Space ? " " : p.text.str(), size)));
            }
            if (p.kind == Piece::Bullet) indent = ListIndent;
            if (p.kind == Piece::Space && x == indent) continue;   // no space at a line's start
            // Leaves i on this word, which then opens the next line. At width 100 with x at 80, a
            // word of 30 wraps and one of 20 just fits. The test that x is past the indent lets a
            // word too wide for a line be placed anyway; without it the outer loop would never
            // advance.
            if (width >= 0 && p.kind == Piece::Word && x > indent && x + w > width) break;   // wraps
            m_placed.push_back({static_cast<int32>(i), Rect{x, y, w, LineHeight * scale / 100}});
            lineHeight = std::max(lineHeight, LineHeight * scale / 100);
            x += w;
        }
        // Trailing spaces take no room; the line moves to its alignment.
        while (m_placed.size() > lineBegin && m_pieces[m_placed.back().piece].kind == Piece::Space) {
            x -= m_placed.back().rect.width;
            m_placed.pop_back();
        }
        natural = std::max(natural, x);
        // Spare room goes to the left according to the alignment: a line of 140 in a width of 200
        // shifts by 30 when centred and by 60 at the end. With unlimited width there is nothing to
        // align within. An overlong line gives a negative shift, which the loop below raises to
        // zero.
        int32 shift = width < 0 ? 0 : align == uint8(Align::Center) ? (width - x) / 2 : align == uint8(Align::End) ? width - x : 0;
        for (size_t k = lineBegin; k < m_placed.size(); ++k) {
            m_placed[k].rect.x += std::max(0, shift);
            // Pieces lower than the line are moved down so that body words beside a title share
            // its bottom edge.
            m_placed[k].rect.y += lineHeight - m_placed[k].rect.height;
        }
        y += lineHeight;
        ++m_lineCount;
    }
    m_flowHeight = y;
    m_flowNaturalWidth = natural;
}

void DocumentTextElement::ComputeSize(int32& width, int32& height) {
    // Without a fixed width the lines end only at breaks and the widest sets the size. With one,
    // the padding comes off first: 300 with 10 on each side wraps at 280.
    Reflow(m_fixedWidth > 0 ? std::max(0, m_fixedWidth - m_padLeft - m_padRight) : -1);
    width = m_flowNaturalWidth;
    height = m_flowHeight;
}

void DocumentTextElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    Element::ComputeLayout(x, y, width, height);
    // Wraps to the content width the layout really gave; when ComputeSize already used that width,
    // this returns at once.
    Reflow(m_fixedWidth > 0 ? GetContentRect().width : -1);
}

int32 DocumentTextElement::GetLinkAt(int32 x, int32 y) const {
    Rect content = GetContentRect();
    for (const Placed& placed : m_placed) {
        // Spaces inside a link carry its index as well, so the gaps between its words can be
        // clicked too.
        int32 link = m_pieces[placed.piece].link;
        if (link < 0) continue;
        Rect r = placed.rect;
        r.x += content.x;
        r.y += content.y;
        if (r.Contains(x, y)) return link;
    }
    return -1;
}

void DocumentTextElement::OnClickAt(int32 x, int32 y) {
    int32 link = GetLinkAt(x, y);
    if (link < 0) return;
    // The event carries the link's index, which GetLink turns back into the target.
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventClick, link);
}

void DocumentTextElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    UserInterface* ui = GetInterface();
    Rect content = GetContentRect();
    static const System::String bullet("\xE2\x80\xA2");
    for (const Placed& placed : m_placed) {
        const Piece& p = m_pieces[placed.piece];
        if (p.kind == Piece::Space) continue;
        Rect r{content.x + placed.rect.x, content.y + placed.rect.y, placed.rect.width, placed.rect.height};
        // Both edges are converted and then subtracted, rather than converting the width, so
        // neighbouring rectangles that touch in units share the same pixel edge.
        if (ui) r = Rect{ui->ToPixels(r.x), ui->ToPixels(r.y), ui->ToPixels(r.x + r.width) - ui->ToPixels(r.x),
                         ui->ToPixels(r.y + r.height) - ui->ToPixels(r.y)};
        uint32 color = ModulateColor(p.color ? System::Color(p.color) : m_color, a);
        Detail::AddText(list, *this, p.kind == Piece::Bullet ? bullet : p.text, color, r, FontScale(p.font));
    }
    Element::Draw(list, alpha);
}

void DocumentTextElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    // The text is resolved before it is parsed, so the markup is read from the final string.
    SetText(ResolveText(d.GetText(), GetDialogStrings()));
}

}  // namespace UI
