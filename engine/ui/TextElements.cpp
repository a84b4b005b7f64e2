#include "ui/TextElements.h"

#include <algorithm>

#include "ui/DrawHelpers.h"
#include "ui/ElementDescription.h"
#include "ui/SpriteSheet.h"
#include "ui/TextLayout.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(TextElement, "UI::Element");
OBJECT_REGISTER(LabelElement, "UI::Element");
OBJECT_REGISTER(EditElement, "UI::Element");

// --- TextContent -----------------------------------------------------------------------------

void TextContent::SetParameter(int32 index, const System::String& value) {
    if (index < 0 || index >= MaxTextParameters) return;
    m_parameters[index] = value;
    m_parameterSet[index] = true;
}

const System::String& TextContent::GetParameter(int32 index) const {
    static const System::String empty;
    if (index < 0 || index >= MaxTextParameters) return empty;
    return m_parameterSet[index] ? m_parameters[index] : m_text.GetParameter(index);
}

System::String TextContent::GetText() const {
    System::String values[MaxTextParameters];
    int32 count = 0;
    for (int32 i = 0; i < MaxTextParameters; ++i) {
        values[i] = GetParameter(i);
        if (m_parameterSet[i] || i < m_text.GetParameterCount()) count = i + 1;
    }
    return m_text.ToString(values, count);
}

void TextContent::Measure(int32& width, int32& height) const {
    MeasureText(GetText().str(), float(LineHeight), width, height);
}

using Detail::AddRect;
using Detail::AddSprite;
using Detail::AddText;

// --- Drawing helpers -----------------------------------------------------------------------------

void Detail::AddText(DrawList& list, const Element& element, const System::String& text, uint32 color) {
    AddText(list, element, text, color, element.GetScreenRect());
}

void Detail::AddText(DrawList& list, const Element& element, const System::String& text, uint32 color,
                     const Rect& pixels) {
    if (text.IsEmpty()) return;
    DrawItem item;
    item.kind = DrawItem::Text;
    item.x = pixels.x;
    item.y = pixels.y;
    item.width = pixels.width;
    item.height = pixels.height;
    item.color = color;
    item.text = text;
    item.element = &element;
    item.alignX = static_cast<uint8>(element.GetTextAlign());
    list.Add(std::move(item));
}

void Detail::AddSprite(DrawList& list, const Element& element, const Sprite& sprite, uint32 color, float rotation,
                       const Rect& pixels) {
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

// --- TextElement -------------------------------------------------------------------------------

void TextElement::SetText(const UI::String& text) {
    m_content.SetText(text);
    SetNeedsSizeCalc();
}

void TextElement::SetParameter(int32 index, const System::String& value) {
    m_content.SetParameter(index, value);
    SetNeedsSizeCalc();
}

void TextElement::ComputeSize(int32& width, int32& height) {
    m_content.Measure(width, height);
    int32 cw, ch;
    Element::ComputeSize(cw, ch);
    width = std::max(width, cw);
    height = std::max(height, ch);
}

void TextElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    AddText(list, *this, GetText(), ModulateColor(m_color, a));
    Element::Draw(list, alpha);
}

void TextElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    const StringTable* table = d.GetStringTable();
    m_content.SetStringTable(table);
    m_content.SetText(ResolveText(d.GetText(), table ? table : GetDialogStrings()));
}

// --- LabelElement ------------------------------------------------------------------------------

void LabelElement::SetText(const UI::String& text) {
    m_content.SetText(text);
    SetNeedsSizeCalc();
}

void LabelElement::SetParameter(int32 index, const System::String& value) {
    m_content.SetParameter(index, value);
    SetNeedsSizeCalc();
}

void LabelElement::SetSprite(const Sprite& sprite) {
    m_sprite = sprite;
    SetNeedsSizeCalc();
}

void LabelElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    // The sprite sits left of the text.
    int32 sw = m_sprite.Width(), sh = m_sprite.Height();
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
        spriteRect.width = ui->ToPixels(m_sprite.Width());
        spriteRect.height = ui->ToPixels(m_sprite.Height());
    }
    AddSprite(list, *this, m_sprite, color, 0.0f, spriteRect);
    AddText(list, *this, GetText(), color);
    Element::Draw(list, alpha);
}

void LabelElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    const StringTable* table = d.GetStringTable();
    m_content.SetStringTable(table);
    m_content.SetText(ResolveText(d.GetText(), table ? table : GetDialogStrings()));
    if (!d.GetSpriteName().IsEmpty()) m_sprite = Sprite(GetDialogSheet(), d.GetSpriteName().str());
}

// --- EditElement -------------------------------------------------------------------------------

void EditElement::SetText(const System::String& text) {
    m_text = text;
    if (m_maxLength > 0 && m_text.CharacterCount() > m_maxLength) {
        // Cut at a character boundary.
        System::String cut;
        int32 count = 0;
        for (size_t i = 0; i < text.str().size(); ++i) {
            unsigned char c = static_cast<unsigned char>(text.str()[i]);
            if ((c & 0xC0) != 0x80 && count++ == m_maxLength) break;
            cut += static_cast<char>(c);
        }
        m_text = cut;
    }
    SetNeedsSizeCalc();
}

void EditElement::SetMaxLength(int32 length) {
    m_maxLength = length;
    SetText(m_text);
}

void EditElement::OnClick() {
    if (UserInterface* ui = GetInterface()) ui->SetFocus(this);
}

bool EditElement::OnText(const System::String& text) {
    // A backspace (the window sends one per key press) takes the last character away.
    System::String value = m_text;
    for (char c : text.str()) {
        if (c == '\b') {
            std::string& s = value.str();
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
            if (!s.empty()) s.pop_back();
        } else {
            value += c;
        }
    }
    SetText(value);
    return true;
}

void EditElement::ComputeSize(int32& width, int32& height) {
    width = std::max(1, m_maxLength > 0 ? std::min(m_maxLength, 32) : 16) * CharacterWidth;
    height = LineHeight;
}

void EditElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    AddRect(list, *this, ModulateColor(System::Color(0x80000000u), a), GetScreenRect());
    AddText(list, *this, m_text, ModulateColor(m_color, a));
    Element::Draw(list, alpha);
}

void EditElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_maxLength = d.GetMaxLength();
    SetText(ResolveText(d.GetText(), GetDialogStrings()).ToString());
}

}  // namespace UI
