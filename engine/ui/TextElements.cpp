/*
 * Shows and edits text, from the stored string down to the items in the draw list. TextContent
 * caches the resolved text and its measure, and the text and label elements ask for a new size
 * when it reports a change. Sizes are computed in interface units, while the Detail helpers
 * receive rectangles in pixels. EditElement keeps its own string, with caret and limit counted in
 * characters that ByteOffset turns into byte positions. Its editing session starts with a click or
 * the first text and ends in OnFocusLost, which calls OnCommit.
 */
#include "ui/TextElements.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/Font.h"
#include "ui/SpriteSheet.h"
#include "ui/TextLayout.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(TextElement, "UI::Element");
OBJECT_REGISTER(LabelElement, "UI::Element");
OBJECT_REGISTER(EditElement, "UI::Element");

// --- TextContent -----------------------------------------------------------------------------

bool TextContent::SetText(const UI::String& text) {
    // A copy, not a reference: GetShown returns m_shown itself, which the second call below may
    // overwrite.
    const System::String before = GetShown();
    m_text = text;
    m_shownValid = false;
    return GetShown() != before;
}

bool TextContent::SetParameter(int32 index, const System::String& value) {
    if (index < 0 || index >= MaxTextParameters) return false;
    // Panels set their parameters every frame: the same value leaves the shown text as it is.
    if (m_parameterSet[index] && m_parameters[index] == value) return false;
    m_parameters[index] = value;
    // The flag tells a parameter set to empty text from one never set; the latter falls back to
    // the text's own parameter.
    m_parameterSet[index] = true;
    m_shownValid = false;
    return true;
}

const System::String& TextContent::GetParameter(int32 index) const {
    static const System::String empty;
    if (index < 0 || index >= MaxTextParameters) return empty;
    return m_parameterSet[index] ? m_parameters[index] : m_text.GetParameter(index);
}

const System::String& TextContent::GetShown() const {
    if (m_shownValid) return m_shown;
    System::String values[MaxTextParameters];
    int32 count = 0;
    for (int32 i = 0; i < MaxTextParameters; ++i) {
        values[i] = GetParameter(i);
        // The count ends one past the highest parameter in use. With only parameter 2 set it is 3,
        // and 0 and 1 are passed as empty texts.
        if (m_parameterSet[i] || i < m_text.GetParameterCount()) count = i + 1;
    }
    System::String shown = m_text.ToString(values, count);
    // Panels set their texts every frame: the same text keeps its measure.
    if (shown != m_shown) {
        m_shown = std::move(shown);
        // Zero marks the measure as stale, so that Measure compares it with the font's generation
        // and measures again.
        m_measuredFont = 0;
    }
    m_shownValid = true;
    return m_shown;
}

void TextContent::Measure(int32& width, int32& height) const {
    const System::String& shown = GetShown();
    const uint32 font = Font::Get().GetGeneration();
    // A changed font generation alters the widths even when the text is the same.
    if (m_measuredFont != font) {
        MeasureText(shown.str(), float(LineHeight), m_measuredWidth, m_measuredHeight);
        m_measuredFont = font;
    }
    width = m_measuredWidth;
    height = m_measuredHeight;
}

using Detail::AddRect;
using Detail::AddSprite;
using Detail::AddText;
using Detail::AddMiddleText;

// --- Drawing helpers -----------------------------------------------------------------------------

void Detail::AddText(DrawList& list, const Element& element, const System::String& text, uint32 color) {
    AddText(list, element, text, color, element.GetScreenRect());
}

void Detail::AddText(DrawList& list, const Element& element, const System::String& text, uint32 color,
                     const Rect& pixels, int32 fontPercent) {
    if (text.IsEmpty()) return;
    // One item kept for the thread: its text keeps its storage, so a steady frame allocates nothing.
    static thread_local DrawItem item;
    item = DrawItem();
    item.kind = DrawItem::Text;
    item.x = pixels.x;
    item.y = pixels.y;
    item.width = pixels.width;
    item.height = pixels.height;
    item.color = color;
    item.text = text;
    item.element = &element;
    item.alignX = static_cast<uint8>(element.GetTextAlign());
    // Limited before the cast, since a larger percentage would not survive the narrowing to 16
    // bits.
    item.fontPercent = static_cast<uint16>(std::clamp(fontPercent, 1, 1000));
    list.Add(item);
}

void Detail::AddSprite(DrawList& list, const Element& element, const Sprite& sprite, uint32 color, float rotation,
                       const Rect& pixels) {
    // Lets callers pass a sprite unchecked, as LabelElement::Draw does.
    if (!sprite.IsValid()) return;
    DrawItem item;
    item.kind = DrawItem::SpriteQuad;
    item.x = pixels.x;
    item.y = pixels.y;
    item.width = pixels.width;
    item.height = pixels.height;
    item.color = color;
    item.sheet = sprite.GetSheet();
    item.sprite = sprite.GetIndex();
    item.rotation = rotation;
    item.element = &element;
    list.Add(std::move(item));
}

void Detail::AddRect(DrawList& list, const Element& element, uint32 color, const Rect& pixels) {
    DrawItem item;
    item.kind = DrawItem::Rectangle;
    item.x = pixels.x;
    item.y = pixels.y;
    item.width = pixels.width;
    item.height = pixels.height;
    item.color = color;
    item.element = &element;
    list.Add(std::move(item));
}

void Detail::AddFrame(DrawList& list, const Element& element, uint32 color, const Rect& p, int32 thickness) {
    // At most half the shorter side, so opposite bars do not cross, and at least one pixel: a 10 x
    // 4 rectangle with thickness 3 gets 2.
    const int32 t = std::max(1, std::min(thickness, std::min(p.width, p.height) / 2));
    if (p.width <= 0 || p.height <= 0) return;
    AddRect(list, element, color, Rect{p.x, p.y, p.width, t});
    AddRect(list, element, color, Rect{p.x, p.y + p.height - t, p.width, t});
    // The side bars fit between the top and bottom ones. Overlapping corners would be blended
    // twice and look darker or denser in a see-through colour.
    AddRect(list, element, color, Rect{p.x, p.y + t, t, p.height - 2 * t});
    AddRect(list, element, color, Rect{p.x + p.width - t, p.y + t, t, p.height - 2 * t});
}

int32 Detail::FramePixels(const Element& element) {
    const UserInterface* ui = element.GetInterface();
    // The fraction must reach 0.75 before the frame grows: scale 1.5 gives 1 pixel, 1.75 gives 2,
    // and 0.5 is raised to 1.
    return ui ? std::max(1, static_cast<int32>(ui->GetScale() + 0.25f)) : 1;
}

void Detail::AddMiddleText(DrawList& list, const Element& element, const System::String& text, uint32 color,
                           const Rect& pixels, bool shadow) {
    if (text.IsEmpty()) return;
    const UserInterface* ui = element.GetInterface();
    const float scale = ui ? ui->GetScale() : 1.0f;
    int32 w = 0, h = 0;
    MeasureText(text.str(), float(LineHeight), w, h);
    const int32 textPixels = static_cast<int32>(std::lround(float(h) * scale));
    Rect r = pixels;
    // A text 16 pixels high in a rectangle of 40 moves down by 12. A text that is taller keeps the
    // whole rectangle.
    if (textPixels < r.height) {
        r.y += (r.height - textPixels) / 2;
        r.height = textPixels;
    }
    if (shadow && r.width > 2) {
        // Both inside the rectangle, the shadow the offset right of and below the text.
        const int32 offset = std::max(1, static_cast<int32>(scale + 0.25f));
        // The shadow's alpha is scaled by the text's, so the two fade together: a text at alpha
        // 128 leaves about half the shadow.
        const uint32 alpha = (color >> 24) * (TextShadowColor >> 24) / 255u;
        // Narrowed once for both: at width 100 and offset 2 the text takes 0 to 98 and the shadow
        // 2 to 100.
        r.width -= offset;
        // The shadow goes into the list first, so the text is drawn over it.
        AddText(list, element, text, (alpha << 24) | (TextShadowColor & 0xFFFFFFu),
                Rect{r.x + offset, r.y + offset, r.width, r.height});
    }
    AddText(list, element, text, color, r);
}

// --- TextElement -------------------------------------------------------------------------------

void TextElement::SetText(const UI::String& text) {
    // SetText answers whether the shown text differs, so setting the same text every frame costs
    // no new layout.
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void TextElement::SetParameter(int32 index, const System::String& value) {
    // Any new value counts as a change here, even when the text has no placeholder for it.
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void TextElement::ComputeSize(int32& width, int32& height) {
    m_content.Measure(width, height);
    // A text of a fixed width and free height is drawn broken into lines at that width: it is as
    // tall as those lines, measured at the size it is drawn, so the next element starts below it.
    if (m_fixedWidth > 0 && m_fixedHeight <= 0 && width > m_fixedWidth) {
        const UserInterface* ui = GetInterface();
        const float scale = ui ? ui->GetScale() : 1.0f;
        // Lines are broken at a whole pixel size and a pixel width, because that is the size at
        // which they are drawn.
        const float size = std::max(1.0f, std::round(float(LineHeight) * scale));
        static thread_local std::vector<TextLine> lines;
        BreakLines(m_content.GetShown().str(), size, float(ui ? ui->ToPixels(m_fixedWidth) : m_fixedWidth), lines);
        const float pixels = float(lines.size()) * std::ceil(Font::Get().GetLineHeight(size));
        // Converts back to interface units and rounds up. The small subtraction absorbs float
        // error: 72 pixels at scale 1.5 are 48 units, and a quotient of 48.0001 must not become
        // 49.
        height = std::max(height, static_cast<int32>(std::ceil(pixels / scale - 0.001f)));
    }
    int32 cw, ch;
    Element::ComputeSize(cw, ch);
    width = std::max(width, cw);
    height = std::max(height, ch);
}

void TextElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    // A see-through colour keeps the text's place and draws nothing, as a number's does.
    if (m_color.GetAlpha() != 0) AddText(list, *this, m_content.GetShown(), ModulateColor(m_color, a));
    Element::Draw(list, alpha);
}

void TextElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    const StringTable* table = d.GetStringTable();
    m_content.SetStringTable(table);
    // A table named by the description takes precedence over the dialog's strings.
    m_content.SetText(ResolveText(d.GetText(), table ? table : GetDialogStrings()));
}

// --- LabelElement ------------------------------------------------------------------------------

void LabelElement::SetText(const UI::String& text) {
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void LabelElement::SetParameter(int32 index, const System::String& value) {
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void LabelElement::SetSprite(const Sprite& sprite) {
    // Sprites are equal when sheet and index match, so setting the same icon again does not
    // disturb the layout.
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    SetNeedsSizeCalc();
}

namespace {
// A label of a set height shows a taller icon shrunk to its line, so that a large picture
// neither spills over the next row nor widens the label.
void LabelSpriteSize(const Sprite& sprite, int32 lineHeight, int32& w, int32& h) {
    w = sprite.Width();
    h = sprite.Height();
    // A line height of zero or less means the label has no set height, and the sprite keeps its
    // own size.
    if (lineHeight > 0 && h > lineHeight) {
        // The width is scaled before h is overwritten, as it needs the old height: 64 x 32 on a
        // line of 16 becomes 32 x 16. A very narrow sprite keeps at least one pixel.
        w = std::max(1, w * lineHeight / h);
        h = lineHeight;
    }
}
}  // namespace

void LabelElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    // The sprite sits left of the text.
    int32 sw = 0, sh = 0;
    LabelSpriteSize(m_sprite, GetFixedHeight(), sw, sh);
    // The gap of half a character is added only when there are both a sprite and a text.
    width = sw + (sw && tw ? CharacterWidth / 2 : 0) + tw;
    height = std::max(sh, th);
}

void LabelElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    uint32 color = ModulateColor(m_color, a);
    Rect pixels = GetScreenRect();
    UserInterface* ui = GetInterface();
    Rect spriteRect = pixels;
    if (ui) {
        int32 sw = 0, sh = 0;
        // The same helper as in ComputeSize, so the sprite is drawn at the size the layout
        // reserved.
        LabelSpriteSize(m_sprite, GetFixedHeight(), sw, sh);
        spriteRect.width = ui->ToPixels(sw);
        spriteRect.height = ui->ToPixels(sh);
    }
    // The sprite stands at the left, centred on the label's height; the text starts right of it,
    // as measured, so an icon never lies under its number.
    spriteRect.y = pixels.y + (pixels.height - spriteRect.height) / 2;
    AddSprite(list, *this, m_sprite, color, 0.0f, spriteRect);
    Rect textRect = pixels;
    if (ui && m_sprite.IsValid()) {
        // Capped at the label's width, so the text's width cannot go negative. With 100 pixels, a
        // sprite of 32 and a gap of 4, the text starts 36 in and has 64 left.
        const int32 shift = std::min(textRect.width, spriteRect.width + ui->ToPixels(CharacterWidth / 2));
        textRect.x += shift;
        textRect.width -= shift;
    }
    AddMiddleText(list, *this, m_content.GetShown(), color, textRect);
    Element::Draw(list, alpha);
}

void LabelElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    const StringTable* table = d.GetStringTable();
    m_content.SetStringTable(table);
    m_content.SetText(ResolveText(d.GetText(), table ? table : GetDialogStrings()));
    // The name is looked up in the dialog's sheet; an unknown one gives an invalid sprite, which
    // takes no room and draws nothing.
    if (!d.GetSpriteName().IsEmpty()) m_sprite = Sprite(GetDialogSheet(), d.GetSpriteName().str());
}

// --- EditElement -------------------------------------------------------------------------------

namespace {

// Byte offset of a character index in UTF-8 text (the end for an index past it).
size_t ByteOffset(const std::string& text, int32 character) {
    int32 count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx and start no character. In "aéb" the é takes
        // bytes 1 and 2, so character 2 is found at byte 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == character) return i;
    }
    return text.size();
}

// The next code point of UTF-8 text at i (advancing i); a broken byte reads as itself.
uint32 NextCodepoint(std::string_view text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int32 more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask strips the length bits from the lead byte. C3 A9 has one byte more: C3 & 1F is 3,
    // shifted by 6 and joined with 29 it gives E9, the code point of é.
    uint32 value = c & (0x3F >> more);
    for (int32 k = 0; k < more && i < text.size(); ++k) value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return value;
}

}  // namespace

// Zero or a negative length means no limit of the field's own; MaxEditLength holds in either case.
int32 EditElement::EffectiveMaxLength() const { return m_maxLength > 0 ? std::min(m_maxLength, MaxEditLength) : MaxEditLength; }

void EditElement::SetText(const System::String& text) {
    int32 limit = EffectiveMaxLength();
    // The limit counts characters, and ByteOffset returns the start of one, so the cut does not
    // split a UTF-8 sequence.
    if (text.CharacterCount() > limit) m_text = System::String(text.str().substr(0, ByteOffset(text.str(), limit)));
    else m_text = text;
    m_caret = m_text.CharacterCount();
    m_allSelected = false;
    SetNeedsSizeCalc();
}

void EditElement::SetMaxLength(int32 length) {
    m_maxLength = length;
    // Sending the present text through SetText cuts it to the new limit, and also moves the caret
    // to the end.
    SetText(m_text);
}

void EditElement::SetCaret(int32 caret) {
    m_caret = std::clamp(caret, 0, m_text.CharacterCount());
    m_allSelected = false;
}

bool EditElement::HasFocus() const {
    UserInterface* ui = GetInterface();
    return ui && ui->GetFocus() == this;
}

void EditElement::OnClick() {
    UserInterface* ui = GetInterface();
    m_allSelected = false;
    // A click into a field that already has the focus just drops the selection; the text Escape
    // restores must stay the one from the start of the session.
    if (!ui || ui->GetFocus() == this) return;
    ui->SetFocus(this);
    m_textAtFocus = m_text;
    m_focused = true;
    m_caret = m_text.CharacterCount();
}

bool EditElement::OnText(const System::String& text) {
    // Text can arrive without a click before it. The session then starts here, so that Escape has
    // a text to restore and OnFocusLost a reason to commit.
    if (!m_focused) {
        m_textAtFocus = m_text;
        m_focused = true;
    }
    const bool replacing = m_allSelected;
    // Room is counted in characters, and a selected text counts as already gone. With a limit of 8
    // and 6 characters present, typing "abc" inserts "ab".
    int32 room = EffectiveMaxLength() - (replacing ? 0 : m_text.CharacterCount());
    std::string insert;
    std::string_view in = text.str();
    for (size_t i = 0; i < in.size() && room > 0;) {
        size_t start = i;
        uint32 codepoint = NextCodepoint(in, i);
        // Refused characters are skipped without using up room, so the accepted ones after them
        // still get in.
        if (!Accepts(codepoint)) continue;
        insert.append(in.substr(start, i - start));
        --room;
    }
    // Decided before the selection is deleted: input with nothing acceptable in it leaves the text
    // and the selection as they were.
    if (insert.empty()) return true;
    if (replacing) {
        m_text = System::String();
        m_caret = 0;
        m_allSelected = false;
    }
    m_caret = std::clamp(m_caret, 0, m_text.CharacterCount());
    m_text.str().insert(ByteOffset(m_text.str(), m_caret), insert);
    // The caret moves by characters, not by the bytes inserted.
    m_caret += System::String(insert).CharacterCount();
    SetNeedsSizeCalc();
    OnEdited();
    return true;
}

bool EditElement::OnKey(int32 key) {
    int32 count = m_text.CharacterCount();
    m_caret = std::clamp(m_caret, 0, count);
    std::string& text = m_text.str();
    if (key == EditKeySelectAll) {
        // An empty text cannot be selected, so m_allSelected implies there is something to
        // replace.
        m_allSelected = count > 0;
        m_caret = count;
        return true;
    }
    const bool selected = m_allSelected;
    // Escape and Enter clear the selection later, through SetText and OnFocusLost. The other keys
    // need the old state in selected, as the flag is gone by then.
    if (key != EditKeyEscape && key != EditKeyEnter) m_allSelected = false;
    switch (key) {
        case EditKeyBackspace:
        case EditKeyDelete: {
            if (selected) {
                text.clear();
                m_caret = 0;
                SetNeedsSizeCalc();
                OnEdited();
                return true;
            }
            int32 at = key == EditKeyBackspace ? m_caret - 1 : m_caret;
            // Backspace at the start and Delete at the end change nothing, but the key still
            // counts as handled.
            if (at < 0 || at >= count) return true;
            size_t from = ByteOffset(text, at);
            // Removes one whole character: in "aéb" with the caret at 2, Backspace takes character
            // 1, bytes 1 to 3 exclusive, and leaves the caret at 1.
            text.erase(from, ByteOffset(text, at + 1) - from);
            m_caret = at;
            SetNeedsSizeCalc();
            OnEdited();
            return true;
        }
        // With everything selected an arrow goes to that end of the text instead of moving by one.
        case EditKeyLeft: m_caret = selected ? 0 : std::max(0, m_caret - 1); return true;
        case EditKeyRight: m_caret = selected ? count : std::min(count, m_caret + 1); return true;
        case EditKeyHome: m_caret = 0; return true;
        case EditKeyEnd: m_caret = count; return true;
        case EditKeyEscape:
            // Escape puts the old text back and then leaves like Enter, so the restored text is
            // what gets committed.
            SetText(m_textAtFocus);
            OnEdited();
            [[fallthrough]];
        case EditKeyEnter:
            if (UserInterface* ui = GetInterface()) ui->SetFocus(nullptr);   // commits through OnFocusLost
            return true;
        // An unknown key is left to the caller, although it has already dropped the selection.
        default: return false;
    }
}

void EditElement::OnFocusLost() {
    m_allSelected = false;
    if (!m_focused) return;
    // Cleared before OnCommit, so that losing the focus again inside the commit does not commit
    // twice.
    m_focused = false;
    OnCommit();
}

void EditElement::ComputeSize(int32& width, int32& height) {
    // Room for the longest allowed text, but for no more than 32 characters.
    width = std::max(1, std::min(EffectiveMaxLength(), 32)) * CharacterWidth;
    height = LineHeight;
}

void EditElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    UserInterface* ui = GetInterface();
    const bool focused = HasFocus();
    AddRect(list, *this, ModulateColor(System::Color(0xF00C0F12u), a), pixels);
    Detail::AddFrame(list, *this, ModulateColor(System::Color(focused ? ButtonHoverFrameColor : ButtonFrameColor), a), pixels,
             Detail::FramePixels(*this));
    // The line sits a little in from the left, in the middle of the field's height.
    const int32 inset = ui ? std::max(2, ui->ToPixels(3)) : 3;
    const int32 lineHeight = ui ? ui->ToPixels(LineHeight) : LineHeight;
    // A line taller than the field starts at the field's top instead of above it.
    const int32 top = pixels.y + std::max(0, (pixels.height - lineHeight) / 2);
    if (focused && ui && m_allSelected) {
        // The selected text on a band of its own, so the player sees what typing will replace.
        const int32 width = static_cast<int32>(
            std::lround(Font::Get().MeasureLine(m_text.str(), std::round(float(LineHeight) * ui->GetScale()))));
        // Added before the text so that it lies behind it, and cut to the width between the insets
        // when the text is longer than the field.
        AddRect(list, *this, ModulateColor(System::Color(SelectionBandColor), a),
                Rect{pixels.x + inset, top, std::min(width, std::max(0, pixels.width - 2 * inset)),
                     std::min(lineHeight, pixels.height)});
    }
    AddText(list, *this, m_text, ModulateColor(m_color, a),
            Rect{pixels.x + inset, top, std::max(0, pixels.width - 2 * inset), std::min(lineHeight, pixels.height)});
    if (focused && ui) {
        // The caret stands after the characters before it, as the font draws them.
        const std::string& text = m_text.str();
        const std::string_view before(text.data(), ByteOffset(text, std::clamp(m_caret, 0, m_text.CharacterCount())));
        Rect caret{pixels.x + inset, top, std::max(1, ui->ToPixels(1)), std::min(lineHeight, pixels.height)};
        // Measured at the same rounded size as the selection band; measuring the text before the
        // caret as a whole follows the real character widths.
        caret.x += static_cast<int32>(std::lround(Font::Get().MeasureLine(before, std::round(float(LineHeight) * ui->GetScale()))));
        AddRect(list, *this, ModulateColor(m_color, a), caret);
    }
    Element::Draw(list, alpha);
}

void EditElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    // The limit has to be set before SetText, which cuts the description's text to it.
    m_maxLength = d.GetMaxLength();
    SetText(ResolveText(d.GetText(), GetDialogStrings()).ToString());
}

}  // namespace UI
