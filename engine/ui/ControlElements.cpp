#include "ui/ControlElements.h"

#include <algorithm>

#include <cmath>

#include "ui/DrawHelpers.h"
#include "ui/RadioElement.h"
#include "ui/TextLayout.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

using Detail::AddRect;
using Detail::AddSprite;
using Detail::AddText;

OBJECT_REGISTER(ImageElement, "UI::Element");
OBJECT_REGISTER(ButtonElement, "UI::Element");
OBJECT_REGISTER(CheckElement, "UI::ButtonElement");
OBJECT_REGISTER(ComboElement, "UI::Element");
OBJECT_REGISTER(ProgressElement, "UI::Element");

// --- ImageElement --------------------------------------------------------------------------------

void ImageElement::SetSprite(const Sprite& sprite) {
    if (sprite == m_sprite) return;   // panels set their icons every frame
    m_sprite = sprite;
    SetNeedsSizeCalc();
}

void ImageElement::ComputeSize(int32& width, int32& height) {
    Element::ComputeSize(width, height);
    width = std::max(width, m_sprite.Width());
    height = std::max(height, m_sprite.Height());
}

void ImageElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    AddSprite(list, *this, m_sprite, ModulateColor(m_color, a), m_rotation, GetScreenRect());
    Element::Draw(list, alpha);
}

void ImageElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    if (!d.GetSpriteName().IsEmpty()) m_sprite = Sprite(GetDialogSheet(), d.GetSpriteName().str());
}

// --- ButtonElement -------------------------------------------------------------------------------

void ButtonElement::SetText(const UI::String& text) {
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void ButtonElement::SetParameter(int32 index, const System::String& value) {
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void ButtonElement::OnClick() {
    // A plain button shows its click to scripts until the next frame's update.
    if (UserInterface* ui = GetInterface()) {
        ui->MarkClicked(this);
        ui->SendEvent(this, EventClick);
    }
}

void ButtonElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    Element::ComputeSize(width, height);
    width = std::max({width, tw, m_sprite.Width()});
    height = std::max({height, th, m_sprite.Height()});
}

void ButtonElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    uint32 color = ModulateColor(m_color, a);
    if (m_sprite.IsValid()) AddSprite(list, *this, m_sprite, color, 0.0f, pixels);
    else AddRect(list, *this, ModulateColor(System::Color((m_flags & (FlagPointerDown | FlagSelected)) ? 0xC0404040u : 0xC0202020u), a), pixels);
    AddText(list, *this, m_content.GetShown(), color);
    Element::Draw(list, alpha);
}

void ButtonElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_content.SetText(ResolveText(d.GetText(), GetDialogStrings()));
    if (!d.GetSpriteName().IsEmpty()) m_sprite = Sprite(GetDialogSheet(), d.GetSpriteName().str());
    m_hotKey = d.GetHotKey();
}

// --- CheckElement --------------------------------------------------------------------------------

CheckElement::~CheckElement() {
    if (m_radio) m_radio->ForgetBox(this);
}

void CheckElement::SetChecked(bool checked) {
    m_checked = checked;
    SetFlagsOnOff(checked ? FlagSelected : 0u, checked ? 0u : FlagSelected);
}

void CheckElement::OnClick() {
    SetChecked(!m_checked);
    RadioElement* radio = m_radio;
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventClick);
    // The handler may have taken the box out of its group.
    if (radio && radio == m_radio) radio->OnBoxToggled(this);
}

void CheckElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    Rect box = pixels;
    box.width = std::min(pixels.width, pixels.height);
    AddRect(list, *this, ModulateColor(System::Color(m_checked ? 0xFFFFFFFFu : 0x80FFFFFFu), a), box);
    AddText(list, *this, m_content.GetShown(), ModulateColor(m_color, a));
    Element::Draw(list, alpha);
}

void CheckElement::Setup(const ElementDescription& d) {
    ButtonElement::Setup(d);
    SetChecked(d.IsChecked());
}

// --- ComboElement --------------------------------------------------------------------------------

void ComboElement::RemoveAllItems() {
    m_items.clear();
    m_current = -1;
    SetListOpen(false);
    SetNeedsSizeCalc();
}

int32 ComboElement::AddItem(const UI::String& text, const Sprite& sprite, int32 data) {
    m_items.push_back({text, sprite, data});
    SetNeedsSizeCalc();
    return GetItemCount() - 1;
}

void ComboElement::SetCurrentItem(int32 index) { m_current = index >= 0 && index < GetItemCount() ? index : -1; }

int32 ComboElement::GetItemData(int32 index) const {
    if (index < 0 || index >= GetItemCount()) return 0;
    return m_items[index].data;
}

System::String ComboElement::GetItemText(int32 index) const {
    if (index < 0 || index >= GetItemCount()) return System::String();
    return m_items[index].text.ToString();
}

bool ComboElement::PickItem(int32 index) {
    if (index < 0 || index >= GetItemCount()) return false;
    m_current = index;
    SetListOpen(false);
    if (UserInterface* ui = GetInterface()) ui->SendEvent(this, EventCombo, index);
    return true;
}

void ComboElement::OnClick() { SetListOpen(!m_openList && GetItemCount() > 0); }

void ComboElement::OnClickAt(int32 x, int32 y) {
    int32 row = GetRowAt(x, y);
    if (row >= 0) PickItem(row);
    else OnClick();
}

int32 ComboElement::GetRowAt(int32 x, int32 y) const {
    if (!m_openList) return -1;
    int32 top = m_rect.y + m_rect.height;
    if (x < m_rect.x || x >= m_rect.x + m_rect.width || y < top) return -1;
    int32 row = (y - top) / ComboRowHeight;
    return row < GetItemCount() ? row : -1;
}

Element* ComboElement::HitTest(int32 x, int32 y) {
    if (IsHidden()) return nullptr;
    if (GetRowAt(x, y) >= 0) return this;
    return Element::HitTest(x, y);
}

bool ComboElement::Covers(int32 x, int32 y) const { return Element::Covers(x, y) || (!IsHidden() && GetRowAt(x, y) >= 0); }

void ComboElement::ComputeSize(int32& width, int32& height) {
    width = 0;
    for (const Item& item : m_items) {
        int32 w = 0, h = 0;
        MeasureText(item.text.ToString().str(), float(LineHeight), w, h);
        width = std::max(width, w);
    }
    width += 2 * CharacterWidth;   // room for the drop-down mark
    height = ComboRowHeight;
}

void ComboElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    uint32 color = ModulateColor(m_color, a);
    AddRect(list, *this, ModulateColor(System::Color(0xC0202020u), a), pixels);
    if (m_current >= 0) {
        AddSprite(list, *this, m_items[m_current].sprite, color, 0.0f, pixels);
        AddText(list, *this, GetItemText(m_current), color);
    }
    if (m_openList) {
        UserInterface* ui = GetInterface();
        DrawList rows;
        for (int32 i = 0; i < GetItemCount(); ++i) {
            Rect row{m_rect.x, m_rect.y + m_rect.height + i * ComboRowHeight, m_rect.width, ComboRowHeight};
            Rect rowPixels = row;
            if (ui) {
                rowPixels.x = ui->ToPixels(row.x);
                rowPixels.y = ui->ToPixels(row.y);
                rowPixels.width = ui->ToPixels(row.x + row.width) - rowPixels.x;
                rowPixels.height = ui->ToPixels(row.y + row.height) - rowPixels.y;
            }
            AddRect(rows, *this, ModulateColor(System::Color(i == m_current ? 0xF0404040u : 0xF0202020u), a), rowPixels);
            AddText(rows, *this, GetItemText(i), color, rowPixels);
        }
        for (const DrawItem& item : rows.GetItems()) list.AddOverlay(item);
    }
    Element::Draw(list, alpha);
}

void ComboElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_items.clear();
    for (int32 i = 0; i < static_cast<int32>(d.GetItems().size()); ++i)
        m_items.push_back({ResolveText(d.GetItems()[i], GetDialogStrings()), Sprite(), i});
    m_current = m_items.empty() ? -1 : 0;
}

// --- ProgressElement -----------------------------------------------------------------------------

void ProgressElement::SetMaximum(float maximum) { m_maximum = std::isfinite(maximum) ? maximum : 0.0f; }

void ProgressElement::SetValue(float value) { m_value = std::isfinite(value) ? value : 0.0f; }

float ProgressElement::GetFraction() const {
    if (!(m_maximum > 0.0f)) return 0.0f;
    return std::clamp(m_value / m_maximum, 0.0f, 1.0f);
}

void ProgressElement::SetText(const UI::String& text) {
    if (m_content.SetText(text)) SetNeedsSizeCalc();
}

void ProgressElement::SetParameter(int32 index, const System::String& value) {
    if (m_content.SetParameter(index, value)) SetNeedsSizeCalc();
}

void ProgressElement::ComputeSize(int32& width, int32& height) {
    int32 tw, th;
    m_content.Measure(tw, th);
    width = std::max(tw, 12 * CharacterWidth);
    height = std::max(th, LineHeight);
}

void ProgressElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    AddRect(list, *this, ModulateColor(System::Color(0xC0202020u), a), pixels);
    Rect fill = pixels;
    fill.width = static_cast<int32>(pixels.width * GetFraction());
    AddRect(list, *this, ModulateColor(m_color, a), fill);
    AddText(list, *this, m_content.GetShown(), ModulateColor(System::Color(0xFFFFFFFFu), a));
    Element::Draw(list, alpha);
}

void ProgressElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_content.SetText(ResolveText(d.GetText(), GetDialogStrings()));
    SetMaximum(d.GetMaximum());
}

}  // namespace UI
