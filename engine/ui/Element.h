#pragma once
// One node of a dialog's element tree: identity, flags, colour, layout and children. The kinds
// (text, button, table ...) derive from it; a game may register kinds of its own.
#include <string_view>
#include <vector>

#include "object/TypeInfo.h"
#include "system/Color.h"
#include "system/String.h"
#include "system/Types.h"
#include "ui/String.h"

namespace UI {

class BorderElement;
class ButtonElement;
class Dialog;
class DialogInstance;
class DrawList;
class ElementDescription;
class SpriteSheet;
class StringTable;
class UserInterface;

// A rectangle in interface units (or pixels where a name says so).
struct Rect {
    int32 x = 0, y = 0, width = 0, height = 0;
    bool Contains(int32 px, int32 py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Padding by name, so that no caller mixes up the sides.
struct Padding {
    int32 left = 0, right = 0, top = 0, bottom = 0;
};

// How an element places its children inside its content area.
enum class Arrange : uint8 {
    Free,     // each child at its own offset, aligned as it says
    Column,   // top to bottom
    Row,      // left to right
};

// Alignment of an element inside the space its parent gives it, per axis.
enum class Align : uint8 { Start, Center, End };

class Element : public Object::Base {
    OBJECT_TYPE(Element)

    Element();
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- Tree ------------------------------------------------------------------------------
    Element* GetParent() const { return m_parent; }
    int32 ChildCount() const { return static_cast<int32>(m_children.size()); }
    // Null outside the range and for a placeholder.
    Element* Child(int32 index) const;
    // Takes ownership; null adds an empty placeholder slot.
    virtual void AddChild(Element* child);
    // Replaces the child at index (deleting the old one), adding placeholders up to it.
    void SetChildAt(int32 index, Element* child);
    // Takes a child out without deleting it; the caller owns it.
    Element* DetachChild(int32 index);
    virtual void RemoveChildren();
    // This element or a descendant with that name, depth first; null if none.
    Element* FindElement(std::string_view name);
    // This element or a descendant of that class (or a subclass); null if none.
    Element* FindElementType(Object::Type type);
    template <class T>
    T* FindElementType() { return static_cast<T*>(FindElementType(T::GetStaticType())); }

    DialogInstance* GetDialog() const { return m_dialog; }
    UserInterface* GetInterface() const;
    // Binds this subtree to a dialog (done when the tree is built or a child is added).
    void SetDialog(DialogInstance* dialog);

    // --- Identity ------------------------------------------------------------------------
    const System::String& GetName() const { return m_name; }
    void SetName(const System::String& name) { m_name = name; }
    int32 GetElementId() const { return m_id; }
    virtual void SetElementId(int32 id) { m_id = id; }

    // --- Flags and look --------------------------------------------------------------------
    uint32 GetFlags() const { return m_flags; }
    void SetFlagsOnOff(uint32 on, uint32 off);
    void Hide(bool hide = true);
    void Show() { Hide(false); }
    bool IsHidden() const;
    // Shown itself and every ancestor shown (and the page it sits on active).
    bool IsVisible() const;
    void Enable(bool enable);
    // Enabled itself and every ancestor enabled.
    bool IsEnabled() const;
    void SetColor(System::Color color) { m_color = color; }
    System::Color GetColor() const { return m_color; }
    void SetUserData(void* data) { m_userData = data; }
    void* GetUserData() const { return m_userData; }
    // The tooltip text: shown after the pointer rests on the element for a moment, in the
    // tooltip window when the element names one, else in a small framed box by the pointer.
    // Resources give it as the element's "tooltipText"; code sets it here.
    void SetTooltip(const UI::String& text) { m_tooltip = text; }
    const UI::String& GetTooltip() const { return m_tooltip; }
    // The window that opens when the pointer rests on the element (null: none). It gets the
    // element as its user object, and its text "textToolTip" the tooltip text as parameter 0.
    void SetTooltipDialog(const Dialog* dialog) { m_tooltipDialog = dialog; }
    const Dialog* GetTooltipDialog() const { return m_tooltipDialog; }
    // The root of a window shows the window's panel (a backdrop and a frame) behind its
    // elements, unless it is flagged plain, shows nothing or covers the whole screen. units:
    // where the panel lies: the content and up to WindowPanelMargin of padding on each side
    // (the whole rectangle under a backdrop of the root's own). The panel takes the pointer.
    bool GetWindowPanel(Rect& units) const;
    // The frame drawn around the element: its first child that is a border; null if none.
    BorderElement* GetBorder() const;
    // Free text the game attaches to any element (a notice slot's message); not drawn.
    void SetSlotText(const System::String& text) { m_slotText = text; }
    const System::String& GetSlotText() const { return m_slotText; }

    // --- Layout (interface units) ----------------------------------------------------------
    // Offset inside the parent's content area (added after alignment).
    void SetPosition(int32 x, int32 y);
    int32 GetOffsetX() const { return m_offsetX; }
    int32 GetOffsetY() const { return m_offsetY; }
    // A fixed size; 0 on an axis takes the natural size of the content.
    void SetFixedSize(int32 width, int32 height);
    int32 GetFixedWidth() const { return m_fixedWidth; }
    int32 GetFixedHeight() const { return m_fixedHeight; }
    // Space inside the element's rectangle around its content. Padding is the element's own
    // for size and drawing but not for the pointer: a window placed on screen by its padding
    // lets clicks on that space through to what lies beneath.
    void SetPadding(int32 left, int32 right, int32 top, int32 bottom);
    void SetPadding(const Padding& padding) { SetPadding(padding.left, padding.right, padding.top, padding.bottom); }
    Padding GetPadding() const { return Padding{m_padLeft, m_padRight, m_padTop, m_padBottom}; }
    void SetAlign(Align horizontal, Align vertical);
    Align GetAlignX() const { return m_alignX; }
    Align GetAlignY() const { return m_alignY; }
    void SetArrange(Arrange arrange, int32 spacing);
    Arrange GetArrange() const { return m_arrange; }
    int32 GetSpacing() const { return m_spacing; }
    // The natural size is computed again at the next layout (for this element and its parents).
    void SetNeedsSizeCalc();
    // Moves whenever any element is marked: a layout is kept while it stays the same.
    static uint64 GetLayoutSerial() { return s_layoutSerial; }
    // Something every element may read changed (a sprite's size): every layout is redone.
    static void MarkAllLayouts() { ++s_layoutSerial; }
    // Moves whenever what the pointer finds may have changed without a new layout: any flag,
    // a drop-down list opened or closed, a backdrop, a window that lets the pointer through.
    static uint64 GetPointerSerial() { return s_pointerSerial; }
    static void MarkPointerAreas() { ++s_pointerSerial; }
    // Moves whenever any element is enabled or disabled.
    static uint64 GetEnableSerial() { return s_enableSerial; }
    // The size the element asks of its parent: the fixed size, or content plus padding.
    void GetPaddedSize(int32& width, int32& height);
    // While one lives, each element's padded size is worked out once and then reused: a layout
    // asks every element for it again at each level above it, and nothing a layout does
    // changes a size.
    class SizePass {
    public:
        SizePass();
        ~SizePass();
        SizePass(const SizePass&) = delete;
        SizePass& operator=(const SizePass&) = delete;

    private:
        uint32 m_outer;
    };
    // Where the last layout put the element, in interface units from the screen's corner.
    const Rect& GetRect() const { return m_rect; }
    // The same in pixels.
    Rect GetScreenRect() const;
    // The content area: the rectangle less the padding.
    Rect GetContentRect() const;

    // The size of the content without padding. Containers measure their visible children.
    virtual void ComputeSize(int32& width, int32& height);
    // Sets the laid-out rectangle directly (kinds with a layout of their own).
    void SetRect(const Rect& rect) { m_rect = rect; }
    // Places the element at the rectangle and lays out its children inside.
    virtual void ComputeLayout(int32 x, int32 y, int32 width, int32 height);
    // Where a child of the given size goes inside the area, honouring its alignment and offset.
    static void GetAlignedPosition(int32 areaX, int32 areaY, int32 areaWidth, int32 areaHeight, const Element& child,
                                   int32 width, int32 height, int32& x, int32& y);
    // Adds what the element shows to the list (children after it). alpha: the dialog's fade.
    virtual void Draw(DrawList& list, float alpha);

    // --- Pointer ---------------------------------------------------------------------------
    // Clicking it does something (buttons, check boxes, combos, tab headers, edits).
    virtual bool IsClickable() const { return false; }
    // The pointer went down and came up on the element.
    virtual void OnClick() {}
    // The same with where it happened (interface units); most kinds do not care.
    virtual void OnClickAt(int32 x, int32 y) { (void)x, (void)y; OnClick(); }
    // A click landed on a descendant; true when this element handled it instead (tab headers).
    virtual bool OnDescendantClicked(Element* clicked) { (void)clicked; return false; }
    // Text typed while the element has the focus; false when it takes no text.
    virtual bool OnText(const System::String&) { return false; }
    // An editing key (EditKey) while the element has the focus; false when it does not take it.
    virtual bool OnKey(int32 key) { (void)key; return false; }
    // The element takes typed text and editing keys while it has the focus (edits, spinners):
    // hot keys and the game's key polls stay quiet meanwhile.
    virtual bool TakesKeyboard() const { return false; }
    // The element lost the focus (a typed value is committed here).
    virtual void OnFocusLost() {}
    // The pointer went down on the element, moved while held, and came up (interface units).
    // Sliders and scroll bars follow the pointer through these.
    virtual void OnPointerDown(int32 x, int32 y) { (void)x, (void)y; }
    virtual void OnPointerDrag(int32 x, int32 y) { (void)x, (void)y; }
    virtual void OnPointerUp(int32 x, int32 y) { (void)x, (void)y; }
    // Wheel steps (positive: away from the player) over the element; false lets its parent
    // have them.
    virtual bool OnWheel(int32 steps) { (void)steps; return false; }
    // Draws over its whole rectangle, padding included (a window's backdrop): the pointer
    // counts that area as the element's.
    virtual bool DrawsBackground() const { return false; }
    // Sits over its parent's rectangle instead of taking a place among the children (borders).
    virtual bool IsDecoration() const { return false; }
    // Where its text sits across its rectangle: 0 left, 1 centred, 2 right.
    virtual int32 GetTextAlign() const { return 0; }
    // The element as a button (of any kind), else null: every frame looks for buttons.
    virtual ButtonElement* AsButton() { return nullptr; }
    // The deepest visible element at the point (interface units) that takes the pointer:
    // clickable or receiving presses. Null when none.
    virtual Element* HitTest(int32 x, int32 y);
    // Whether the element covers the point for its dialog (visible part of the tree): its
    // content area (padding lets the pointer through) or a child's.
    virtual bool Covers(int32 x, int32 y) const;
    // The deepest visible element whose area holds the point, whatever it takes (the wheel and
    // tooltips look for it); null when none.
    virtual Element* ElementAt(int32 x, int32 y);

    // --- Building from a description ----------------------------------------------------------
    // Takes the description's fields; kinds read their own extras.
    virtual void Setup(const ElementDescription& description);
    const ElementDescription* GetDescription() const { return m_description; }
    // Every child the description names has been added (kinds that sort them do it here).
    virtual void OnChildrenBuilt() {}

    // Text of an element's resource field: "@key" looks the key up in the table, "@@" is a
    // literal '@', anything else is literal text.
    static UI::String ResolveText(const System::String& field, const StringTable* table);

protected:
    // The string table and sprite sheet of the dialog the element belongs to (null if none).
    const StringTable* GetDialogStrings() const;
    const SpriteSheet* GetDialogSheet() const;
    // Laid-out rectangles of the visible children (used by the default ComputeLayout).
    void LayoutChildren();
    // A child takes part in layout, drawing and hit tests.
    virtual bool IsChildActive(int32 index) const;
    // The area the pointer counts as the element's: the whole rectangle for what takes clicks
    // or draws a backdrop, else the content area.
    Rect GetPointerRect() const;
    // Alpha of this element after its half-alpha flag.
    float ApplyAlpha(float alpha) const;
    uint32 ModulateColor(System::Color color, float alpha) const;

    Element* m_parent = nullptr;
    std::vector<Element*> m_children;
    DialogInstance* m_dialog = nullptr;
    const ElementDescription* m_description = nullptr;

    System::String m_name;
    int32 m_id = -1;
    uint32 m_flags = 0;
    System::Color m_color = 0xFFFFFFFFu;
    void* m_userData = nullptr;
    UI::String m_tooltip;
    const Dialog* m_tooltipDialog = nullptr;
    System::String m_slotText;

    int32 m_offsetX = 0, m_offsetY = 0;
    // The padded size worked out in the size pass numbered m_sizePass (0: none).
    static inline uint32 s_sizePass = 0;
    static inline uint32 s_lastSizePass = 0;
    static inline uint64 s_layoutSerial = 0;
    static inline uint64 s_enableSerial = 0;
    static inline uint64 s_pointerSerial = 0;
    uint32 m_sizePass = 0;
    int32 m_passWidth = 0, m_passHeight = 0;
    int32 m_fixedWidth = 0, m_fixedHeight = 0;
    int32 m_padLeft = 0, m_padTop = 0, m_padRight = 0, m_padBottom = 0;
    Align m_alignX = Align::Start, m_alignY = Align::Start;
    Arrange m_arrange = Arrange::Free;
    int32 m_spacing = 0;
    Rect m_rect;
    bool m_sizeValid = false;
    int32 m_measuredWidth = 0, m_measuredHeight = 0;
};

}  // namespace UI
