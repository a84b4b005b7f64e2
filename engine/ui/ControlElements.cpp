#include "ui/ControlElements.h"

#include <algorithm>

#include <cmath>

#include "ui/DrawHelpers.h"
#include "ui/Font.h"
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

void ButtonElement::DrawFace(DrawList& list, float alpha, bool selected) {
    const float a = ApplyAlpha(alpha);
    const Rect pixels = GetScreenRect();
    const bool enabled = IsEnabled();
    const bool held = enabled && (m_flags & FlagPointerDown) && (m_flags & FlagPointerOver);
    const bool over = enabled && (m_flags & FlagPointerOver);
    const int32 frame = Detail::FramePixels(*this);
    if (m_sprite.IsValid()) {
        // A picture button keeps its picture; the pointer and the state show around it.
        if (selected || held) AddRect(list, *this, ModulateColor(System::Color(held ? ButtonPressedColor : ButtonSelectedColor), a), pixels);
        AddSprite(list, *this, m_sprite, ModulateColor(m_color, a), 0.0f, pixels);
    } else {
        const uint32 face = held ? ButtonPressedColor : selected ? ButtonSelectedColor : over ? ButtonHoverColor : ButtonColor;
        AddRect(list, *this, ModulateColor(System::Color(face), a), pixels);
    }
    if (over || selected || !m_sprite.IsValid())
        Detail::AddFrame(list, *this, ModulateColor(System::Color(over ? ButtonHoverFrameColor : ButtonFrameColor), a), pixels, frame);
    Rect label = pixels;
    if (held) label.y += frame;   // the label sinks with the press
    const uint32 text = enabled ? ModulateColor(m_color, a) : ModulateColor(System::Color(DisabledTextColor), a * 2.0f);
    Detail::AddMiddleText(list, *this, m_content.GetShown(), text, label, true);
}

void ButtonElement::Draw(DrawList& list, float alpha) {
    DrawFace(list, alpha, (m_flags & FlagSelected) != 0);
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

bool CheckElement::IsToggleButton() const {
    // A box with a picture and no words (a tool of a bar) is a button that stays down.
    return m_content.GetShown().IsEmpty() && (m_sprite.IsValid() || ChildCount() > 0);
}

Rect CheckElement::GetBoxRect() const {
    const Rect pixels = GetScreenRect();
    const UserInterface* ui = GetInterface();
    const int32 side = std::min(pixels.height, ui ? ui->ToPixels(LineHeight) : LineHeight);
    return Rect{pixels.x, pixels.y + (pixels.height - side) / 2, side, side};
}

void CheckElement::Draw(DrawList& list, float alpha) {
    if (IsToggleButton()) {
        DrawFace(list, alpha, m_checked);
        Element::Draw(list, alpha);
        return;
    }
    const float a = ApplyAlpha(alpha);
    const Rect pixels = GetScreenRect();
    const Rect box = GetBoxRect();
    const bool over = IsEnabled() && (m_flags & FlagPointerOver);
    const int32 frame = Detail::FramePixels(*this);
    AddRect(list, *this, ModulateColor(System::Color(over ? ButtonHoverColor : ButtonPressedColor), a), box);
    Detail::AddFrame(list, *this, ModulateColor(System::Color(over ? ButtonHoverFrameColor : ButtonFrameColor), a), box, frame);
    if (m_checked) {
        // A tick: a short stroke down to the lower third, a long one up to the right corner,
        // drawn as parallel lines so that it has weight at every scale.
        const uint32 tick = ModulateColor(System::Color(ButtonHoverFrameColor), a);
        const int32 s = box.width;
        const int32 weight = std::max(2, s / 7);
        const int32 x0 = box.x + s / 5, y0 = box.y + s / 2;
        const int32 x1 = box.x + s * 2 / 5, y1 = box.y + s * 3 / 4;
        const int32 x2 = box.x + s * 4 / 5, y2 = box.y + s / 4;
        for (int32 w = 0; w < weight; ++w) {
            list.AddLine(x0, y0 - weight / 2 + w, x1, y1 - weight / 2 + w, tick, this);
            list.AddLine(x1, y1 - weight / 2 + w, x2, y2 - weight / 2 + w, tick, this);
        }
    }
    const int32 gap = box.width + std::max(2, box.width / 3);
    Rect label{pixels.x + gap, pixels.y, std::max(0, pixels.width - gap), pixels.height};
    Detail::AddMiddleText(list, *this, m_content.GetShown(), ModulateColor(m_color, a), label);
    Element::Draw(list, alpha);
}

void CheckElement::ComputeSize(int32& width, int32& height) {
    ButtonElement::ComputeSize(width, height);
    if (!IsToggleButton()) {
        // The box, and the words beside it when there are any.
        width = m_content.GetShown().IsEmpty() ? std::max(width, LineHeight) : width + LineHeight + std::max(2, LineHeight / 3);
        height = std::max(height, LineHeight);
    }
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
    int32 row = (y - top) / GetListRowHeight();
    return row < GetItemCount() ? row : -1;
}

int32 ComboElement::GetListRowHeight() const {
    const int32 count = GetItemCount();
    const Element* root = this;
    while (root->GetParent()) root = root->GetParent();
    if (count <= 0 || root == this) return ComboRowHeight;
    const int32 top = m_rect.y + m_rect.height, left = m_rect.x, right = m_rect.x + m_rect.width;
    int32 bottom = top + count * ComboRowHeight;
    // A stretched list may end inside the next element down: look again, a few times at most.
    for (int32 pass = 0; pass < 3; ++pass) {
        int32 reach = bottom;
        std::vector<const Element*> stack{root};
        while (!stack.empty()) {
            const Element* e = stack.back();
            stack.pop_back();
            if (e == this || !e->IsVisible()) continue;
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (const Element* child = e->Child(i)) stack.push_back(child);
            if (e->ChildCount() > 0) continue;   // groups are seen through their contents
            const Rect& r = e->GetRect();
            if (r.width <= 0 || r.height <= 0 || r.x >= right || r.x + r.width <= left) continue;
            if (r.y >= top && r.y < bottom && r.y + r.height > bottom) reach = std::max(reach, r.y + r.height);
        }
        const int32 row = (reach - top + count - 1) / count;
        // A long list over a crowded window stays plain rather than grow loose rows.
        if (reach == bottom || row > ComboRowHeight + ComboRowHeight / 2) break;
        bottom = top + count * row;
    }
    return (bottom - top) / count;
}

Element* ComboElement::HitTest(int32 x, int32 y) {
    if (IsHidden()) return nullptr;
    if (GetRowAt(x, y) >= 0) return this;
    return Element::HitTest(x, y);
}

bool ComboElement::Covers(int32 x, int32 y) const { return Element::Covers(x, y) || (!IsHidden() && GetRowAt(x, y) >= 0); }

int32 ComboElement::AddItemIcon(DrawList& list, const Item& item, uint32 color, const Rect& row, int32 inset) const {
    const int32 icon = item.sprite.IsValid() ? std::max(0, row.height - 2 * inset) : 0;
    if (icon > 0) AddSprite(list, *this, item.sprite, color, 0.0f, Rect{row.x + inset, row.y + (row.height - icon) / 2, icon, icon});
    return row.x + inset + (icon > 0 ? icon + inset : 0);
}

void ComboElement::ComputeSize(int32& width, int32& height) {
    width = 0;
    for (const Item& item : m_items) {
        int32 w = 0, h = 0;
        MeasureText(item.text.ToString().str(), float(LineHeight), w, h);
        // Room for the picture left of the name.
        if (item.sprite.IsValid()) w += ComboRowHeight;
        width = std::max(width, w);
    }
    width += 2 * CharacterWidth;   // room for the drop-down mark
    height = ComboRowHeight;
}

void ComboElement::Draw(DrawList& list, float alpha) {
    float a = ApplyAlpha(alpha);
    Rect pixels = GetScreenRect();
    uint32 color = ModulateColor(m_color, a);
    const bool over = IsEnabled() && (m_flags & FlagPointerOver);
    AddRect(list, *this, ModulateColor(System::Color(over ? ButtonHoverColor : ButtonPressedColor), a), pixels);
    Detail::AddFrame(list, *this, ModulateColor(System::Color(over ? ButtonHoverFrameColor : ButtonFrameColor), a), pixels,
                     Detail::FramePixels(*this));
    // The mark that says a list opens here: a small arrow at the right end.
    const int32 mark = std::max(3, pixels.height / 5);
    const int32 mx = pixels.x + pixels.width - 3 * mark, my = pixels.y + pixels.height / 2 - mark / 2;
    for (int32 row = 0; row < mark; ++row)
        AddRect(list, *this, ModulateColor(System::Color(ButtonFrameColor), a), Rect{mx - mark + row, my + row, 2 * (mark - row), 1});
    if (m_current >= 0) {
        // An item's picture is a small square at the left of its name: stretched over the box it
        // hid the name under a smear of its colours.
        const int32 inset = std::max(2, pixels.height / 6);
        const int32 textX = AddItemIcon(list, m_items[m_current], color, pixels, inset);
        // One line, ended with an ellipsis before the mark rather than run under it or broken
        // over the box's edge.
        const int32 room = std::max(0, pixels.x + pixels.width - 5 * mark - textX);
        const ClipRect previous = list.SetScissor(pixels.x, pixels.y, std::max(0, pixels.width - 5 * mark), pixels.height);
        const UserInterface* ui = GetInterface();
        const float size = std::max(1.0f, std::round(float(LineHeight) * (ui ? ui->GetScale() : 1.0f)));
        static thread_local System::String shown;
        CutToWidth(GetItemText(m_current).str(), size, float(room), shown.str());
        const int32 textPixels = std::min(room, static_cast<int32>(std::ceil(Font::Get().MeasureLine(shown.str(), size))) + 4);
        Detail::AddMiddleText(list, *this, shown, color, Rect{textX, pixels.y, textPixels, pixels.height});
        list.RestoreScissor(previous);
    }
    if (m_openList && GetItemCount() > 0) {
        UserInterface* ui = GetInterface();
        auto toPixels = [ui](const Rect& units) {
            if (!ui) return units;
            const int32 x = ui->ToPixels(units.x), y = ui->ToPixels(units.y);
            return Rect{x, y, ui->ToPixels(units.x + units.width) - x, ui->ToPixels(units.y + units.height) - y};
        };
        // The list lies over whatever its window holds below the box (other boxes, their
        // texts): an opaque face and a frame, so nothing beneath shows through it.
        const int32 rowHeight = GetListRowHeight();
        const Rect whole = toPixels(Rect{m_rect.x, m_rect.y + m_rect.height, m_rect.width, GetItemCount() * rowHeight});
        DrawList rows;
        AddRect(rows, *this, ModulateColor(System::Color(ComboListColor), a), whole);
        for (int32 i = 0; i < GetItemCount(); ++i) {
            const Rect rowPixels =
                toPixels(Rect{m_rect.x, m_rect.y + m_rect.height + i * rowHeight, m_rect.width, rowHeight});
            if (i == m_current) AddRect(rows, *this, ModulateColor(System::Color(ComboListCurrentColor), a), rowPixels);
            // Indented as the box indents its current item, clear of the frame.
            const int32 inset = std::max(2, pixels.height / 6);
            const int32 textX = AddItemIcon(rows, m_items[i], color, rowPixels, inset);
            // Centred across the row's height, which may be stretched past a plain row.
            Detail::AddMiddleText(rows, *this, GetItemText(i), color,
                                  Rect{textX, rowPixels.y, std::max(0, rowPixels.x + rowPixels.width - inset - textX),
                                       rowPixels.height});
        }
        Detail::AddFrame(rows, *this, ModulateColor(System::Color(ButtonFrameColor), a), whole, Detail::FramePixels(*this));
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

namespace {

// Text over a light fill.
constexpr uint32 DarkTextColor = 0xFF1A1A1Au;

// Whether dark text reads better on the colour than light text.
bool IsLightColor(System::Color color) {
    const uint32 argb = color.GetARGB();
    const uint32 r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r * 299 + g * 587 + b * 114 > 150 * 1000;
}

}  // namespace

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
    Detail::AddFrame(list, *this, ModulateColor(System::Color(ButtonFrameColor), a), pixels, 1);
    // The label crosses the end of the fill: over the fill it takes the colour that stands out
    // from the fill, over the dark track light with a shadow, each part clipped to its own ground.
    const System::String& shown = m_content.GetShown();
    if (!shown.IsEmpty()) {
        const bool lightFill = IsLightColor(m_color);
        if (fill.width > 0) {
            const ClipRect previous = list.SetScissor(fill.x, fill.y, fill.width, fill.height);
            // With its shadow either way, so that both parts stand at the same place.
            Detail::AddMiddleText(list, *this, shown, ModulateColor(System::Color(lightFill ? DarkTextColor : 0xFFFFFFFFu), a),
                                  pixels, true);
            list.RestoreScissor(previous);
        }
        if (fill.width < pixels.width) {
            const ClipRect previous = list.SetScissor(fill.x + fill.width, pixels.y, pixels.width - fill.width, pixels.height);
            Detail::AddMiddleText(list, *this, shown, ModulateColor(System::Color(0xFFFFFFFFu), a), pixels, true);
            list.RestoreScissor(previous);
        }
    }
    Element::Draw(list, alpha);
}

void ProgressElement::Setup(const ElementDescription& d) {
    Element::Setup(d);
    m_content.SetText(ResolveText(d.GetText(), GetDialogStrings()));
    SetMaximum(d.GetMaximum());
}

}  // namespace UI
