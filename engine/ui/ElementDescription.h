#pragma once
// The resource form of one element and its subtree. Inside a dialog each element is a record
// whose first field names its kind; the same record can stand alone as a named object of a
// file ("Dialog/EntityWindow.rsc:citizenPage") to serve as a template or a tab page:
//
//     ElementDescription citizenPage {
//         kind = "group"  name = "pageCitizen"  id = -1
//         rect = [ 0 0 240 0 ]  align = "left top"  layout = "column 4"  padding = [ 4 4 4 4 ]
//         text = ""  sprite = ""  flags = 0  color = 0xFFFFFFFF
//         controllers = [ ]
//         children = [
//             { kind = "text" name = "textName" id = -1 rect = [ 0 0 0 0 ] align = "left top"
//               layout = "free" padding = [ 0 0 0 0 ] text = "@nameIs" sprite = "" flags = 0
//               color = 0xFFFFFFFF table = null controllers = [ ] children = [ ] }
//         ]
//     }
//
// rect: offset x, y inside the parent and a fixed width, height (0 takes the content's size).
// align: "left" | "center" | "right" and "top" | "middle" | "bottom" ("center" alone centres
// both ways). layout: "free", "column" or "row", optionally followed by the spacing.
// text: literal text, or "@key" of the dialog's string table (the element's own table for text
// and label elements that name one); "@@" starts a literal '@'.
// Kinds and the fields each adds between tooltipText and controllers:
//     text: table (ref to a StringTable or null)             label: table, tooltip
//     button: hotkey (key-map input, -1 none), tooltip       check: checked, tooltip
//     combo: items (texts, as text fields)                   table: columns
//     progress: maximum (a number above 0)                   page, tab: active (a tab's children are header/page pairs)
//     edit: maxLength                                        image, group, container, ribbon, radio: none
//     spinner: minimum maximum step value (whole numbers), tooltip
//     numberEdit: minimum maximum value (whole numbers; the digits the field takes follow the range)
//     number: value (a whole number; a colour of alpha 0 hides it)
//     slider: minimum maximum value (numbers), tooltip       graph: divisions, maximum
//     border: thickness                                      scroll: target (name of the container it scrolls)
//     document: none (its text is markup, see data/README.md)
// tooltipText (any kind, may be left out): what the element's tooltip says, literal or "@key" of
// the dialog's string table. It shows in a small framed box by the pointer after a short rest,
// or in the element's tooltip window when it names one (as "textToolTip"'s parameter 0).
// tooltip: ref to the Dialog that opens when the pointer rests on the element, or null.
// A kind may also name a registered element class (built with these fields) or a registered
// subclass of ElementDescription (which reads fields of its own after these).
#include <vector>

#include "object/External.h"
#include "system/Color.h"
#include "system/String.h"
#include "ui/Element.h"

namespace UI {

class Dialog;
class DialogControllerConfig;
class DialogInstance;
class StringTable;

class ElementDescription : public Object::External {
    OBJECT_RESOURCE_TYPE(ElementDescription)

    struct ControllerEntry {
        Object::Type type;
        DialogControllerConfig* config = nullptr;
    };

    ElementDescription() = default;
    ~ElementDescription() override;
    ElementDescription(const ElementDescription&) = delete;
    ElementDescription& operator=(const ElementDescription&) = delete;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    // The fields after "kind", in order. Subclasses read the base's first, then their own.
    virtual void SerializeFields(IO::Serializer& s);
    // The element object of this description's kind, not yet set up; null for an unknown kind.
    virtual Element* CreateElement() const;
    // Builds the element and its subtree for a dialog (null dialog: a free-standing tree).
    // Controllers named by the descriptions are added to the dialog.
    Element* CreateInstance(DialogInstance* dialog) const;
    // The same in two steps, for a tree that must be in place before its controllers start.
    struct PendingController {
        const ControllerEntry* entry;
        Element* element;
    };
    Element* CreateTree(DialogInstance* dialog, std::vector<PendingController>& controllers) const;
    static void AttachControllers(DialogInstance* dialog, const std::vector<PendingController>& controllers);

    // One element record "{ kind = ... }" (label null inside arrays); on reading creates the
    // description of the right class. Fails the stream on an unknown kind.
    static void SerializeRecord(IO::Serializer& s, ElementDescription*& description, const char* label);

    const System::String& GetKind() const { return m_kind; }
    const System::String& GetName() const { return m_name; }
    int32 GetElementId() const { return m_id; }
    int32 GetX() const { return m_rect[0]; }
    int32 GetY() const { return m_rect[1]; }
    int32 GetWidth() const { return m_rect[2]; }
    int32 GetHeight() const { return m_rect[3]; }
    Align GetAlignX() const { return m_alignX; }
    Align GetAlignY() const { return m_alignY; }
    Arrange GetArrange() const { return m_arrange; }
    int32 GetSpacing() const { return m_spacing; }
    const int32* GetPadding() const { return m_padding; }
    const System::String& GetText() const { return m_text; }
    const System::String& GetSpriteName() const { return m_sprite; }
    uint32 GetFlags() const { return m_flags; }
    System::Color GetColor() const { return m_color; }
    // The tooltip's text, as the text field ("@key" of the dialog's string table or literal).
    const System::String& GetTooltipText() const { return m_tooltipText; }
    void SetTooltipText(const System::String& text) { m_tooltipText = text; }
    StringTable* GetStringTable() const { return m_table; }
    int32 GetHotKey() const { return m_hotKey; }
    bool IsChecked() const { return m_checked; }
    const std::vector<System::String>& GetItems() const { return m_items; }
    int32 GetColumns() const { return m_columns; }
    // progress, slider, graph
    float GetMaximum() const { return m_maximum; }
    float GetMinimum() const { return m_minimum; }
    float GetValue() const { return m_value; }
    // spinner, numberEdit, number
    int32 GetWholeMinimum() const { return m_wholeMinimum; }
    int32 GetWholeMaximum() const { return m_wholeMaximum; }
    int32 GetWholeValue() const { return m_wholeValue; }
    int32 GetStep() const { return m_step; }
    int32 GetDivisions() const { return m_divisions; }
    int32 GetThickness() const { return m_thickness; }
    const System::String& GetTarget() const { return m_target; }
    Dialog* GetTooltipDialog() const { return m_tooltip; }
    int32 GetActive() const { return m_active; }
    int32 GetMaxLength() const { return m_maxLength; }
    const std::vector<ControllerEntry>& GetControllers() const { return m_controllers; }
    int32 GetChildCount() const { return static_cast<int32>(m_children.size()); }
    const ElementDescription* GetChild(int32 index) const;

    // Descriptions built in code.
    void SetKind(const System::String& kind) { m_kind = kind; }
    void SetName(const System::String& name) { m_name = name; }
    void SetText(const System::String& text) { m_text = text; }
    void AddChild(ElementDescription* child) { m_children.push_back(child); }

private:
    Element* Build(DialogInstance* dialog, int32 depth, std::vector<PendingController>& controllers) const;
    void FreeChildren();

    System::String m_kind;
    System::String m_name;
    int32 m_id = -1;
    int32 m_rect[4] = {0, 0, 0, 0};
    Align m_alignX = Align::Start;
    Align m_alignY = Align::Start;
    Arrange m_arrange = Arrange::Free;
    int32 m_spacing = 0;
    int32 m_padding[4] = {0, 0, 0, 0};
    System::String m_text;
    System::String m_sprite;
    uint32 m_flags = 0;
    System::Color m_color = 0xFFFFFFFFu;
    System::String m_tooltipText;
    // Kind extras.
    StringTable* m_table = nullptr;
    int32 m_hotKey = -1;
    bool m_checked = false;
    std::vector<System::String> m_items;
    int32 m_columns = 1;
    float m_minimum = 0.0f;
    float m_maximum = 100.0f;
    float m_value = 0.0f;
    int32 m_wholeMinimum = 0;
    int32 m_wholeMaximum = 100;
    int32 m_wholeValue = 0;
    int32 m_step = 1;
    int32 m_divisions = 0;
    int32 m_thickness = 1;
    System::String m_target;
    Dialog* m_tooltip = nullptr;
    int32 m_active = 0;
    int32 m_maxLength = 64;

    std::vector<ControllerEntry> m_controllers;
    std::vector<ElementDescription*> m_children;   // owned
};

}  // namespace UI
