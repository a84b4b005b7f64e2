/*
 * Holds the tree behind the interface: elements own their children, measure themselves, get
 * placed, draw and answer pointer queries. A change that affects layout goes through
 * SetNeedsSizeCalc, which marks the element and its ancestors. Sizes are then gathered from the
 * leaves up by GetPaddedSize and ComputeSize, and rectangles handed from the root down by
 * ComputeLayout and LayoutChildren. Drawing and pointer queries read those rectangles, so they
 * depend on a finished layout. Positions are in interface units until GetScreenRect turns them
 * into pixels.
 */
#include "ui/Element.h"

#include <algorithm>

#include "ui/BorderElement.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/DrawList.h"
#include "ui/ElementDescription.h"
#include "ui/UIConstants.h"
#include "ui/UserInterface.h"

namespace UI {

OBJECT_REGISTER(Element, "Object::Base");

Element::Element() = default;

// The interface is told first, while the children still exist; each child then does the same in
// its own destructor. The parent's list is not touched, so a child has to go through DetachChild
// before it is deleted from outside.
Element::~Element() {
    if (m_dialog && m_dialog->GetInterface()) m_dialog->GetInterface()->ForgetElement(this);
    for (Element* child : m_children) delete child;
}

// --- Tree --------------------------------------------------------------------------------------

Element* Element::Child(int32 index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[index];
}

// Takes ownership. A null child is kept as an empty slot. An element that still has a parent must
// be detached there first, because the old list would go on holding it.
void Element::AddChild(Element* child) {
    m_children.push_back(child);
    if (child) {
        child->m_parent = this;
        child->SetDialog(m_dialog);
    }
    SetNeedsSizeCalc();
}

// Deletes the child that held the slot. An index past the end grows the list with empty slots:
// index 3 with one child leaves 1 and 2 null.
void Element::SetChildAt(int32 index, Element* child) {
    if (index < 0) return;
    if (index >= ChildCount()) m_children.resize(index + 1, nullptr);
    // Without this, setting the same child again would delete it and then store the dead pointer.
    if (m_children[index] == child) return;
    delete m_children[index];
    m_children[index] = child;
    if (child) {
        child->m_parent = this;
        child->SetDialog(m_dialog);
    }
    SetNeedsSizeCalc();
}

// Ownership passes to the caller, and later children move down one index. Null means a bad index
// or an empty slot.
Element* Element::DetachChild(int32 index) {
    if (index < 0 || index >= ChildCount()) return nullptr;
    Element* child = m_children[index];
    m_children.erase(m_children.begin() + index);
    if (child) child->m_parent = nullptr;
    SetNeedsSizeCalc();
    return child;
}

void Element::RemoveChildren() {
    // The list is emptied before anything is deleted, so code reached from a child's destructor
    // finds no half-deleted siblings here.
    std::vector<Element*> children;
    children.swap(m_children);
    for (Element* child : children) delete child;
    SetNeedsSizeCalc();
}

// Searches depth first, starting with this element, so the first of several equal names in tree
// order wins. Hidden elements are found too.
Element* Element::FindElement(std::string_view name) {
    if (m_name.str() == name) return this;
    for (Element* child : m_children)
        if (child)
            if (Element* found = child->FindElement(name)) return found;
    return nullptr;
}

Element* Element::FindElementType(Object::Type type) {
    if (IsDerivedFrom(type)) return this;
    for (Element* child : m_children)
        if (child)
            if (Element* found = child->FindElementType(type)) return found;
    return nullptr;
}

UserInterface* Element::GetInterface() const { return m_dialog ? m_dialog->GetInterface() : nullptr; }

// The whole subtree must agree on the dialog, since the interface, the strings and the sprite
// sheet are reached through it.
void Element::SetDialog(DialogInstance* dialog) {
    m_dialog = dialog;
    for (Element* child : m_children)
        if (child) child->SetDialog(dialog);
}

// --- Flags -------------------------------------------------------------------------------------

void Element::SetFlagsOnOff(uint32 on, uint32 off) {
    uint32 before = m_flags;
    // A bit given in both masks ends up cleared, because off is applied last.
    m_flags = (m_flags | on) & ~off;
    // Comparing with the old flags keeps repeated calls cheap: hiding an element that is already
    // hidden asks for no layout and moves no serial.
    if ((before ^ m_flags) & FlagHidden) SetNeedsSizeCalc();
    if ((before ^ m_flags) & FlagDisabled) ++s_enableSerial;
    if (before != m_flags) ++s_pointerSerial;
}

void Element::Hide(bool hide) { SetFlagsOnOff(hide ? FlagHidden : 0u, hide ? 0u : FlagHidden); }

bool Element::IsHidden() const { return (m_flags & FlagHidden) != 0; }

bool Element::IsVisible() const {
    const Element* child = this;
    // child trails one step behind e, so at each ancestor it is the branch the walk came up
    // through.
    for (const Element* e = this; e; child = e, e = e->m_parent) {
        if (e->IsHidden()) return false;
        if (e != this) {
            // The child must be an active one of its parent (a page not shown hides its tree).
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (e->m_children[i] == child && !e->IsChildActive(i)) return false;
        }
    }
    return true;
}

void Element::Enable(bool enable) { SetFlagsOnOff(enable ? 0u : FlagDisabled, enable ? FlagDisabled : 0u); }

// A disabled ancestor disables everything below it without touching the flags there, so enabling
// it again brings back each child's own state.
bool Element::IsEnabled() const {
    for (const Element* e = this; e; e = e->m_parent)
        if (e->m_flags & FlagDisabled) return false;
    return true;
}

// --- Layout ------------------------------------------------------------------------------------

// Panels set their layout every frame: only a change needs a new one.
void Element::SetPosition(int32 x, int32 y) {
    if (x == m_offsetX && y == m_offsetY) return;
    m_offsetX = x;
    m_offsetY = y;
    SetNeedsSizeCalc();
}

// Zero or less leaves that side to the content. The comparison uses the clamped values, so passing
// -5 over a stored 0 changes nothing.
void Element::SetFixedSize(int32 width, int32 height) {
    if (std::max(0, width) == m_fixedWidth && std::max(0, height) == m_fixedHeight) return;
    m_fixedWidth = std::max(0, width);
    m_fixedHeight = std::max(0, height);
    SetNeedsSizeCalc();
}

// The arguments run left, right, top, bottom, unlike the left, top, right, bottom order of the
// array Setup reads.
void Element::SetPadding(int32 left, int32 right, int32 top, int32 bottom) {
    if (left == m_padLeft && right == m_padRight && top == m_padTop && bottom == m_padBottom) return;
    m_padLeft = left;
    m_padTop = top;
    m_padRight = right;
    m_padBottom = bottom;
    SetNeedsSizeCalc();
}

void Element::SetAlign(Align horizontal, Align vertical) {
    if (horizontal == m_alignX && vertical == m_alignY) return;
    m_alignX = horizontal;
    m_alignY = vertical;
    SetNeedsSizeCalc();
}

void Element::SetArrange(Arrange arrange, int32 spacing) {
    if (arrange == m_arrange && spacing == m_spacing) return;
    m_arrange = arrange;
    m_spacing = spacing;
    SetNeedsSizeCalc();
}

// The marks go up to the root because a parent's size may follow from its children's. Clearing
// m_sizePass also drops sizes remembered in a pass that is still running, so they are measured
// afresh.
void Element::SetNeedsSizeCalc() {
    ++s_layoutSerial;
    for (Element* e = this; e; e = e->m_parent) {
        e->m_flags |= FlagNeedsSize;
        e->m_sizePass = 0;
    }
}

// While one of these objects lives, each element's size is measured once and then remembered. A
// nested object shares the outer pass and its remembered sizes.
Element::SizePass::SizePass() : m_outer(s_sizePass) {
    if (m_outer != 0) return;   // nested: the outer pass goes on
    // Zero stands for no pass, so the counter steps over it when it wraps.
    if (++s_lastSizePass == 0) s_lastSizePass = 1;
    s_sizePass = s_lastSizePass;
}

Element::SizePass::~SizePass() { s_sizePass = m_outer; }

void Element::GetPaddedSize(int32& width, int32& height) {
    // The test against zero matters: outside a pass, an element whose m_sizePass was cleared would
    // otherwise seem to match and answer an old size.
    if (s_sizePass != 0 && m_sizePass == s_sizePass) {
        width = m_passWidth;
        height = m_passHeight;
        return;
    }
    int32 contentWidth = 0, contentHeight = 0;
    // With both sides fixed the children need not be measured at all.
    if (m_fixedWidth <= 0 || m_fixedHeight <= 0) ComputeSize(contentWidth, contentHeight);
    // A fixed side already includes the padding. Content of 80 by 30 with padding 4 on every side
    // and a fixed width of 200 gives 200 by 38.
    width = m_fixedWidth > 0 ? m_fixedWidth : std::max(0, contentWidth + m_padLeft + m_padRight);
    height = m_fixedHeight > 0 ? m_fixedHeight : std::max(0, contentHeight + m_padTop + m_padBottom);
    if (s_sizePass != 0) {
        m_sizePass = s_sizePass;
        m_passWidth = width;
        m_passHeight = height;
    }
}

// Both edges are converted and then subtracted, instead of converting the width, so elements that
// share an edge in units share it in pixels too. Without an interface the units are answered
// unchanged.
Rect Element::GetScreenRect() const {
    UserInterface* ui = GetInterface();
    if (!ui) return m_rect;
    Rect r;
    r.x = ui->ToPixels(m_rect.x);
    r.y = ui->ToPixels(m_rect.y);
    r.width = ui->ToPixels(m_rect.x + m_rect.width) - r.x;
    r.height = ui->ToPixels(m_rect.y + m_rect.height) - r.y;
    return r;
}

Rect Element::GetContentRect() const {
    Rect r;
    r.x = m_rect.x + m_padLeft;
    r.y = m_rect.y + m_padTop;
    r.width = std::max(0, m_rect.width - m_padLeft - m_padRight);
    r.height = std::max(0, m_rect.height - m_padTop - m_padBottom);
    return r;
}

// The index is not checked. Callers count on a null slot being inactive before they use the child
// pointer.
bool Element::IsChildActive(int32 index) const {
    Element* child = m_children[index];
    return child && !child->IsHidden();
}

// Answers the content's size without this element's padding. Decorations are left out because they
// take their size from this element. A column of heights 10 and 20 with spacing 4 is 34 high.
void Element::ComputeSize(int32& width, int32& height) {
    width = 0;
    height = 0;
    int32 placed = 0;
    for (int32 i = 0; i < ChildCount(); ++i) {
        if (!IsChildActive(i) || m_children[i]->IsHidden() || m_children[i]->IsDecoration()) continue;
        Element* child = m_children[i];
        int32 cw, ch;
        child->GetPaddedSize(cw, ch);
        switch (m_arrange) {
            case Arrange::Free:
                // A negative offset does not make the content smaller; it counts as zero.
                width = std::max(width, std::max(0, child->m_offsetX) + cw);
                height = std::max(height, std::max(0, child->m_offsetY) + ch);
                break;
            case Arrange::Column:
                width = std::max(width, cw + std::max(0, child->m_offsetX));
                height += ch + (placed ? m_spacing : 0);
                break;
            case Arrange::Row:
                width += cw + (placed ? m_spacing : 0);
                height = std::max(height, ch + std::max(0, child->m_offsetY));
                break;
        }
        // Counts only children that take up room, so a hidden one leaves no doubled spacing.
        ++placed;
    }
}

// A size larger than the space gives a negative start: centring 130 in 100 answers -15, so it
// sticks out equally on both sides.
static int32 AlignIn(Align align, int32 space, int32 size) {
    switch (align) {
        case Align::Start: return 0;
        case Align::Center: return (space - size) / 2;
        case Align::End: return space - size;
    }
    return 0;
}

// The offset is added after the alignment and always points right and down, so an End-aligned
// child moves inward with a negative one. In an area at 10 of width 100, a child 30 wide with
// offset -5 lands at 75.
void Element::GetAlignedPosition(int32 areaX, int32 areaY, int32 areaWidth, int32 areaHeight, const Element& child,
                                 int32 width, int32 height, int32& x, int32& y) {
    x = areaX + AlignIn(child.m_alignX, areaWidth, width) + child.m_offsetX;
    y = areaY + AlignIn(child.m_alignY, areaHeight, height) + child.m_offsetY;
}

void Element::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    m_rect = Rect{x, y, width, height};
    // Cleared before the children are placed, so a change made during their layout marks this
    // element again.
    m_flags &= ~FlagNeedsSize;
    LayoutChildren();
}

void Element::LayoutChildren() {
    Rect content = GetContentRect();
    int32 cursor = 0;
    int32 placed = 0;
    for (int32 i = 0; i < ChildCount(); ++i) {
        if (!IsChildActive(i) || m_children[i]->IsHidden()) continue;
        Element* child = m_children[i];
        if (child->IsDecoration()) {
            // A decoration covers the whole rectangle, padding included, and does not push its
            // siblings along.
            child->ComputeLayout(m_rect.x, m_rect.y, m_rect.width, m_rect.height);
            continue;
        }
        int32 cw, ch, cx, cy;
        // Inside a SizePass this is answered from the size measured earlier; without one, each
        // level of the tree would measure everything below it again.
        child->GetPaddedSize(cw, ch);
        switch (m_arrange) {
            case Arrange::Free:
                GetAlignedPosition(content.x, content.y, content.width, content.height, *child, cw, ch, cx, cy);
                break;
            case Arrange::Column:
                if (placed) cursor += m_spacing;
                cx = content.x + AlignIn(child->m_alignX, content.width, cw) + child->m_offsetX;
                // The offset moves this child alone, as the cursor does not take it up. With
                // content at y 20, spacing 4 and a first child 10 high, the second starts at 34.
                cy = content.y + cursor + child->m_offsetY;
                cursor += ch;
                break;
            case Arrange::Row:
            // Sharing the default label makes sure that cx and cy are set whatever m_arrange
            // holds.
            default:
                if (placed) cursor += m_spacing;
                cx = content.x + cursor + child->m_offsetX;
                cy = content.y + AlignIn(child->m_alignY, content.height, ch) + child->m_offsetY;
                cursor += cw;
                break;
        }
        child->ComputeLayout(cx, cy, cw, ch);
        ++placed;
    }
}

// --- Drawing -----------------------------------------------------------------------------------

float Element::ApplyAlpha(float alpha) const { return (m_flags & FlagHalfAlpha) ? alpha * 0.5f : alpha; }

// A disabled element is dimmed once, however many of its ancestors are disabled too. Alpha 200 at
// a fade of 0.5 gives 100, or 50 when disabled.
uint32 Element::ModulateColor(System::Color color, float alpha) const {
    float a = color.GetAlpha() * std::clamp(alpha, 0.0f, 1.0f);
    if (!IsEnabled()) a *= 0.5f;   // disabled controls show dimmed
    System::Color out = color;
    out.SetAlpha(static_cast<uint8>(a + 0.5f));
    return out.GetARGB();
}

// Fades multiply on the way down: a half-alpha element inside another draws at a quarter. Later
// children are drawn over earlier ones.
void Element::Draw(DrawList& list, float alpha) {
    alpha = ApplyAlpha(alpha);
    for (int32 i = 0; i < ChildCount(); ++i)
        if (IsChildActive(i) && !m_children[i]->IsHidden()) m_children[i]->Draw(list, alpha);
}

// --- Pointer -----------------------------------------------------------------------------------

Element* Element::HitTest(int32 x, int32 y) {
    if (IsHidden()) return nullptr;
    // Runs backwards so that the child drawn last, and so on top, is asked first. Children are
    // asked before this element's own rectangle, so one that sticks out of its parent can still be
    // hit.
    for (int32 i = ChildCount() - 1; i >= 0; --i) {
        if (!IsChildActive(i)) continue;
        if (Element* hit = m_children[i]->HitTest(x, y)) return hit;
    }
    if (m_rect.Contains(x, y) && (IsClickable() || (m_flags & FlagReceivesPresses))) return this;
    return nullptr;
}

// Tells whether the point lies on anything this tree shows, clickable or not.
bool Element::Covers(int32 x, int32 y) const {
    if (IsHidden()) return false;
    if (GetPointerRect().Contains(x, y)) return true;
    for (int32 i = 0; i < ChildCount(); ++i)
        if (IsChildActive(i) && m_children[i]->Covers(x, y)) return true;
    return false;
}

// Unlike HitTest, this also answers elements that take no clicks, such as a plain label, wherever
// their pointer rectangle holds the point.
Element* Element::ElementAt(int32 x, int32 y) {
    if (IsHidden()) return nullptr;
    for (int32 i = ChildCount() - 1; i >= 0; --i) {
        if (!IsChildActive(i)) continue;
        if (Element* hit = m_children[i]->ElementAt(x, y)) return hit;
    }
    return GetPointerRect().Contains(x, y) ? this : nullptr;
}

// Elements that react or paint a backdrop count with their whole rectangle, a window with its
// panel, and others only with their content, so empty padding does not catch the pointer.
Rect Element::GetPointerRect() const {
    if (IsClickable() || (m_flags & FlagReceivesPresses) || DrawsBackground()) return m_rect;
    Rect panel;
    if (GetWindowPanel(panel)) return panel;
    return GetContentRect();
}

// Only the root of a dialog can have a panel. units may already be written when the answer is
// false, so read it only after true.
bool Element::GetWindowPanel(Rect& units) const {
    if (m_parent || !m_dialog || m_dialog->GetRoot() != this || (m_flags & (FlagPlainWindow | FlagHidden))) return false;
    if (IsDecoration()) return false;
    bool shows = false;
    for (int32 i = 0; i < ChildCount() && !shows; ++i)
        shows = IsChildActive(i) && !m_children[i]->IsHidden() && !m_children[i]->IsDecoration();
    // A window whose children are all hidden or decorations would otherwise show an empty panel.
    if (!shows) return false;
    if (DrawsBackground()) {
        // A window with a backdrop of its own (often see-through) gets the panel under all of it.
        units = m_rect;
    } else {
        // Padding up to the margin frames the content; more places the window, and that side
        // keeps the margin of the sides that frame.
        const int32 pads[4] = {m_padLeft, m_padTop, m_padRight, m_padBottom};
        // The widest padding that still counts as framing. If the limit were 16, pads of 200, 10,
        // 12 and 10 would give 12, and the left side would use that instead of 200.
        int32 framing = 0;
        for (int32 p : pads)
            if (p <= WindowPanelMargin) framing = std::max(framing, p);
        int32 margin[4];
        // A thin margin at least, so that the frame does not lie over the content's edge, as far
        // as the window's own rectangle allows: a window draws nothing beyond it.
        for (int32 i = 0; i < 4; ++i)
            margin[i] = std::max(WindowPanelMinMargin, pads[i] <= WindowPanelMargin ? pads[i] : framing);
        const Rect content = GetContentRect();
        // Clamped to the window's rectangle on each side, so a margin wider than the padding
        // cannot push the panel outside it.
        const int32 x0 = std::max(m_rect.x, content.x - margin[0]), y0 = std::max(m_rect.y, content.y - margin[1]);
        const int32 x1 = std::min(m_rect.x + m_rect.width, content.x + content.width + margin[2]);
        const int32 y1 = std::min(m_rect.y + m_rect.height, content.y + content.height + margin[3]);
        units = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (units.width <= 0 || units.height <= 0) return false;
    // A layer over the whole screen is no window.
    if (const UserInterface* ui = GetInterface())
        if (units.x <= 0 && units.y <= 0 && units.x + units.width >= ui->GetScreenUnitsWidth() &&
            units.y + units.height >= ui->GetScreenUnitsHeight())
            return false;
    return true;
}

BorderElement* Element::GetBorder() const {
    for (Element* child : m_children)
        if (auto* border = Object::Cast<BorderElement>(child)) return border;
    return nullptr;
}

// --- Building ----------------------------------------------------------------------------------

void Element::Setup(const ElementDescription& d) {
    // Only the address is kept, so the description has to outlive every use of m_description.
    m_description = &d;
    m_name = d.GetName();
    m_id = d.GetElementId();
    m_offsetX = d.GetX();
    m_offsetY = d.GetY();
    m_fixedWidth = std::max(0, d.GetWidth());
    m_fixedHeight = std::max(0, d.GetHeight());
    m_alignX = d.GetAlignX();
    m_alignY = d.GetAlignY();
    m_arrange = d.GetArrange();
    m_spacing = d.GetSpacing();
    const int32* pad = d.GetPadding();
    m_padLeft = pad[0];
    m_padTop = pad[1];
    m_padRight = pad[2];
    m_padBottom = pad[3];
    // Replaces all flags set before. The fields are written directly, without SetNeedsSizeCalc, so
    // the mark is set here by hand; ancestors get theirs when the element is added to them.
    m_flags = d.GetFlags() | FlagNeedsSize;
    m_color = d.GetColor();
    m_tooltipDialog = d.GetTooltipDialog();
    // The string table comes from the dialog, so SetDialog must come before Setup for a tooltip
    // that names a key.
    if (!d.GetTooltipText().IsEmpty()) m_tooltip = ResolveText(d.GetTooltipText(), GetDialogStrings());
}

const StringTable* Element::GetDialogStrings() const {
    const Dialog* dialog = m_dialog ? m_dialog->GetDialog() : nullptr;
    return dialog ? dialog->GetStringTable() : nullptr;
}

const SpriteSheet* Element::GetDialogSheet() const {
    const Dialog* dialog = m_dialog ? m_dialog->GetDialog() : nullptr;
    return dialog ? dialog->GetSpriteSheet() : nullptr;
}

// A leading @ marks a key for the string table, and a doubled one stands for a literal @: "@quit"
// uses the key quit, while "@@home" shows @home. The doubled form is tested first because it also
// starts with a single @.
UI::String Element::ResolveText(const System::String& field, const StringTable* table) {
    if (field.StartsWith("@@")) return UI::String(field.SubString(1));
    if (field.StartsWith("@")) return UI::String(table, field.SubString(1));
    return UI::String(field);
}

}  // namespace UI
