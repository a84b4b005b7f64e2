/*
 * Reads, writes and checks the records that describe a dialog's element tree, and builds the live
 * elements from them. A record's kind comes first, since it decides which object holds the record
 * and which extra fields SerializeFields expects. That method handles the fields of one node and
 * goes down the tree through SerializeRecord, so one pass of the same calls serves both reading
 * and writing. Building walks the finished descriptions depth first, collects the controllers on
 * the way and attaches them only once the whole tree stands. Descriptions own their children, and
 * a failed read drops them.
 */
#include "ui/ElementDescription.h"

#include <cmath>

#include "io/Serializer.h"
#include "ui/BorderElement.h"
#include "ui/Dialog.h"
#include "ui/DocumentTextElement.h"
#include "ui/GraphElement.h"
#include "ui/NumberEditElement.h"
#include "ui/NumberElement.h"
#include "ui/RadioElement.h"
#include "ui/ScrollElement.h"
#include "ui/SliderElement.h"
#include "ui/SpinnerElement.h"
#include "ui/FieldError.h"
#include "object/ExternalPtr.h"
#include "ui/ContainerElements.h"
#include "ui/ControlElements.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/StringTable.h"
#include "ui/TextElements.h"
#include "ui/UIConstants.h"

namespace UI {

OBJECT_REGISTER(ElementDescription, "Object::External");

namespace {

using Detail::FailField;

// None means the name is not in the table below. It may still be a registered class, so callers
// ask the object factory before they reject it.
enum class BuiltIn {
    None, Text, Label, Image, Button, Check, Page, Tab, Table, Ribbon, Combo, Progress, Group, Container, Edit,
    Radio, Spinner, NumberEdit, Number, Slider, Graph, Border, Scroll, Document,
};

// Exact, case-sensitive search: "numberEdit" is found, "numberedit" gives None. The kind is kept
// as text and looked up again wherever it matters, so a new kind needs a row here, a case in
// CreateElement and, if it has fields of its own, a case in SerializeFields.
BuiltIn FindBuiltIn(std::string_view kind) {
    static const struct {
        const char* name;
        BuiltIn kind;
    } table[] = {
        {"text", BuiltIn::Text},         {"label", BuiltIn::Label},   {"image", BuiltIn::Image},
        {"button", BuiltIn::Button},     {"check", BuiltIn::Check},   {"page", BuiltIn::Page},
        {"tab", BuiltIn::Tab},           {"table", BuiltIn::Table},   {"ribbon", BuiltIn::Ribbon},
        {"combo", BuiltIn::Combo},       {"progress", BuiltIn::Progress}, {"group", BuiltIn::Group},
        {"container", BuiltIn::Container}, {"edit", BuiltIn::Edit},
        {"radio", BuiltIn::Radio},         {"spinner", BuiltIn::Spinner}, {"numberEdit", BuiltIn::NumberEdit},
        {"number", BuiltIn::Number},       {"slider", BuiltIn::Slider}, {"graph", BuiltIn::Graph},
        {"border", BuiltIn::Border},       {"scroll", BuiltIn::Scroll}, {"document", BuiltIn::Document},
    };
    for (const auto& entry : table)
        if (kind == entry.name) return entry.kind;
    return BuiltIn::None;
}

// "left top", "center", "right bottom" ... false on an unknown word or a second word for an axis.
bool ParseAlign(const System::String& text, Align& x, Align& y) {
    // Both axes start afresh, so an axis the text does not name ends up at Start: "right" gives
    // End and Start. After a false return the outputs may hold a half-parsed result.
    x = Align::Start;
    y = Align::Start;
    bool haveX = false, haveY = false;
    std::string_view rest = text.str();
    while (!rest.empty()) {
        size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        // At the last word find gives npos: substr has then taken all that was left, and the whole
        // rest is removed, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (word == "left" || word == "right") {
            if (haveX) return false;
            x = word == "left" ? Align::Start : Align::End;
            haveX = true;
        } else if (word == "top" || word == "bottom" || word == "middle") {
            if (haveY) return false;
            y = word == "top" ? Align::Start : word == "bottom" ? Align::End : Align::Center;
            haveY = true;
        } else if (word == "center") {
            // Horizontal when free, otherwise the vertical axis (alone it centres both).
            if (!haveX) {
                // The order of words matters here. "right center" gives End and Center, but in
                // "center right" the first word already takes the horizontal axis and "right"
                // fails as a second one.
                x = Align::Center;
                haveX = true;
            } else if (!haveY) {
                y = Align::Center;
                haveY = true;
            } else {
                return false;
            }
        } else {
            return false;
        }
    }
    // The loop has only centred the horizontal axis for a lone "center"; this adds the vertical
    // one. "center top" is another text and keeps Start.
    if (text.str() == "center") y = Align::Center;
    return true;
}

// The vertical centre is written as "middle", which ParseAlign ties to the vertical axis whatever
// came before it. The empty string is reached only by a value outside the enum.
const char* AlignWord(Align a, bool horizontal) {
    switch (a) {
        case Align::Start: return horizontal ? "left" : "top";
        case Align::Center: return horizontal ? "center" : "middle";
        case Align::End: return horizontal ? "right" : "bottom";
    }
    return "";
}

// "free", "column", "row 4" ... false when malformed.
bool ParseLayout(const System::String& text, Arrange& arrange, int32& spacing) {
    // Exactly one space may stand before the number. For "row 4" the space is at 3, the word is
    // "row" and the number "4"; with two spaces the number would start with a space and fail the
    // digit test.
    std::string_view s = text.str();
    size_t space = s.find(' ');
    std::string_view word = s.substr(0, space);
    if (word == "free") arrange = Arrange::Free;
    else if (word == "column") arrange = Arrange::Column;
    else if (word == "row") arrange = Arrange::Row;
    else return false;
    // Cleared before the early return, so "column" alone means no spacing instead of keeping the
    // old one.
    spacing = 0;
    if (space == std::string_view::npos) return true;
    std::string_view number = s.substr(space + 1);
    // Six digits allow at most 999999, which fits an int32 with ease. An empty number, as in "row
    // " with nothing after the space, is malformed.
    if (number.empty() || number.size() > 6) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    spacing = System::String(number).ToInt();
    return true;
}

// A whole-number range "minimum maximum" with a value inside it.
void SerializeWholeRange(IO::Serializer& s, int32& minimum, int32& maximum, int32* value) {
    // Both ends count as inside, and minimum may equal maximum. The checks run only while reading
    // and only if nothing failed before, since after a failure the numbers may not have been read.
    // Pass null for value when another field has to come between the range and the value.
    s.Serialize(minimum, "minimum");
    s.Serialize(maximum, "maximum");
    if (s.IsReading() && !s.HasFailed() && maximum < minimum)
        FailField(s, "maximum", System::String::Format("maximum %d is below the minimum %d", maximum, minimum));
    if (!value) return;
    s.Serialize(*value, "value");
    if (s.IsReading() && !s.HasFailed() && (*value < minimum || *value > maximum))
        FailField(s, "value", System::String::Format("value %d is outside %d to %d", *value, minimum, maximum));
}

// The tooltip window has a field of its own, apart from the plain "tooltipText" that each kind
// carries.
void SerializeTooltip(IO::Serializer& s, Dialog*& dialog) { Object::ExternalPtr<Dialog>::Serialize(s, dialog, "tooltip"); }

}  // namespace

ElementDescription::~ElementDescription() { FreeChildren(); }

// Deleting a child runs its destructor, which frees its own children in turn. Empty slots are
// null, and deleting null does nothing. The list is cleared so that a later read or the destructor
// does not delete the same children twice.
void ElementDescription::FreeChildren() {
    for (ElementDescription* child : m_children) delete child;
    m_children.clear();
}

// Null can mean an index out of range or a slot that holds no description.
const ElementDescription* ElementDescription::GetChild(int32 index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_children[index];
}

// Entry for a record that stands alone. The object exists already and cannot change its class, so
// a description class is accepted as kind only if it is this object's own; nested records go
// through SerializeRecord, which creates the object to fit the kind.
bool ElementDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    s.Serialize(m_kind, "kind");
    if (s.IsReading() && !s.HasFailed()) {
        // A standalone record names its own kind: a built-in one, an element class, or this
        // description's own class.
        bool ok = FindBuiltIn(m_kind.str()) != BuiltIn::None;
        if (!ok) {
            const Object::BaseTypeInfo* info = Object::Factory::FindTypeInfo(m_kind.str());
            ok = info && (info == GetTypeInfo() || info->IsDerivedFrom(Element::GetStaticType()));
        }
        if (!ok) FailField(s, "kind", "unknown element kind \"" + m_kind + "\"");
    }
    if (!s.HasFailed()) SerializeFields(s);
    return !s.HasFailed();
}

// Reading replaces what the pointer held: the old description is deleted and the pointer set to
// null before a new one is made, so on failure the caller's slot holds null or a valid object,
// which the caller still owns.
void ElementDescription::SerializeRecord(IO::Serializer& s, ElementDescription*& description, const char* label) {
    s.BeginRecord(label);
    if (s.IsWriting()) {
        System::String kind = description ? description->m_kind : System::String();
        s.Serialize(kind, "kind");
        if (description) description->SerializeFields(s);
        s.EndRecord();
        return;
    }
    System::String kind;
    s.Serialize(kind, "kind");
    delete description;
    description = nullptr;
    if (!s.HasFailed()) {
        if (FindBuiltIn(kind.str()) != BuiltIn::None) {
            description = new ElementDescription();
        } else {
            const Object::BaseTypeInfo* info = Object::Factory::FindTypeInfo(kind.str());
            // A description class is created itself. An element class gets a plain description
            // instead, and the element is made later by CreateElement from the same name; that is
            // why a class without a heapFactory is turned down already here.
            if (info && info->IsDerivedFrom(ElementDescription::GetStaticType())) {
                description = Object::Cast<ElementDescription>(Object::Factory::CreateObject(kind.str()));
            } else if (info && info->IsDerivedFrom(Element::GetStaticType()) && info->heapFactory) {
                description = new ElementDescription();
            }
            // Also reached when the class was found but the factory gave no description object.
            if (!description) FailField(s, "kind", "unknown element kind \"" + kind + "\"");
        }
    }
    if (description) {
        // Must be set before the fields are read, since SerializeFields picks the extra fields by
        // m_kind.
        description->m_kind = kind;
        description->SerializeFields(s);
    }
    // Reached after a failure too, so the BeginRecord above is always matched.
    s.EndRecord();
}

// The order is fixed: common fields, the kind's extras, controllers, then children. Values are
// checked only when reading, and each check is skipped once something has failed, so that the
// first mistake is not followed by others that only result from it.
void ElementDescription::SerializeFields(IO::Serializer& s) {
    s.Serialize(m_name, "name");
    s.Serialize(m_id, "id");

    int32 count = 4;
    if (s.BeginArray(count, "rect", 4)) {
        if (count != 4) FailField(s, "rect", "needs four numbers: x y width height");
        // The bound of 4 holds whatever count says, so a longer array cannot write past the four
        // numbers.
        for (int32 i = 0; i < count && i < 4 && !s.HasFailed(); ++i) s.Serialize(m_rect[i]);
    }
    s.EndArray();

    // The text is made from the current values for writing; when reading, the same variable is
    // parsed back into them. Start and Center give "left middle".
    System::String align = System::String(AlignWord(m_alignX, true)) + " " + AlignWord(m_alignY, false);
    s.Serialize(align, "align");
    if (s.IsReading() && !s.HasFailed() && !ParseAlign(align, m_alignX, m_alignY))
        FailField(s, "align", "unknown alignment \"" + align + "\" (left/center/right, top/middle/bottom)");

    // A spacing of 0 is left out: a row with 4 is written "row 4", with 0 just "row", which
    // ParseLayout reads back as 0.
    System::String layout = m_arrange == Arrange::Column ? "column" : m_arrange == Arrange::Row ? "row" : "free";
    if (m_spacing) layout += System::String::Format(" %d", m_spacing);
    s.Serialize(layout, "layout");
    if (s.IsReading() && !s.HasFailed() && !ParseLayout(layout, m_arrange, m_spacing))
        FailField(s, "layout", "unknown layout \"" + layout + "\" (free, column or row, then a spacing)");

    // Set again because the rect array used the same variable. The four numbers run left, top,
    // right, bottom, while Element::SetPadding takes left, right, top, bottom.
    count = 4;
    if (s.BeginArray(count, "padding", 4)) {
        if (count != 4) FailField(s, "padding", "needs four numbers: left top right bottom");
        for (int32 i = 0; i < count && i < 4 && !s.HasFailed(); ++i) s.Serialize(m_padding[i]);
    }
    s.EndArray();

    s.Serialize(m_text, "text");
    s.Serialize(m_sprite, "sprite");
    s.Serialize(m_flags, "flags");
    m_color.Serialize(s, "color");
    s.Serialize(m_tooltipText, "tooltipText");

    // Only the extras of each kind. Images, ribbons, groups, containers, radios, documents and
    // registered classes have none here and take the default. Several kinds share a member with
    // rules of their own: m_maximum serves progress bars, sliders and graphs.
    switch (FindBuiltIn(m_kind.str())) {
        case BuiltIn::Text:
            Object::ExternalPtr<StringTable>::Serialize(s, m_table, "table");
            break;
        case BuiltIn::Label:
            Object::ExternalPtr<StringTable>::Serialize(s, m_table, "table");
            SerializeTooltip(s, m_tooltip);
            break;
        case BuiltIn::Button:
            s.Serialize(m_hotKey, "hotkey");
            SerializeTooltip(s, m_tooltip);
            break;
        case BuiltIn::Check:
            s.Serialize(m_checked, "checked");
            SerializeTooltip(s, m_tooltip);
            break;
        case BuiltIn::Combo: {
            int32 items = static_cast<int32>(m_items.size());
            if (s.BeginArray(items, "items", 4)) {
                // The list gets its full length before the loop, which reads each item into its
                // slot; the old items are dropped.
                if (s.IsReading()) m_items.assign(items, System::String());
                for (int32 i = 0; i < items && !s.HasFailed(); ++i) s.Serialize(m_items[i]);
            }
            s.EndArray();
            break;
        }
        case BuiltIn::Table:
            s.Serialize(m_columns, "columns");
            if (s.IsReading() && !s.HasFailed() && m_columns < 1)
                FailField(s, "columns", "a table needs at least one column");
            break;
        case BuiltIn::Progress:
            s.Serialize(m_maximum, "maximum");
            if (s.IsReading() && !s.HasFailed() && !(std::isfinite(m_maximum) && m_maximum > 0.0f))
                FailField(s, "maximum", "a progress bar needs a maximum above 0");
            break;
        case BuiltIn::Spinner:
            // The step lies between the range and the value in the record, so the range is handled
            // without a value, and the value is read and checked separately below.
            SerializeWholeRange(s, m_wholeMinimum, m_wholeMaximum, nullptr);
            s.Serialize(m_step, "step");
            if (s.IsReading() && !s.HasFailed() && m_step < 1) FailField(s, "step", "a spinner steps by 1 or more");
            s.Serialize(m_wholeValue, "value");
            if (s.IsReading() && !s.HasFailed() && (m_wholeValue < m_wholeMinimum || m_wholeValue > m_wholeMaximum))
                FailField(s, "value", System::String::Format("value %d is outside %d to %d", m_wholeValue, m_wholeMinimum, m_wholeMaximum));
            SerializeTooltip(s, m_tooltip);
            break;
        case BuiltIn::NumberEdit:
            SerializeWholeRange(s, m_wholeMinimum, m_wholeMaximum, &m_wholeValue);
            break;
        case BuiltIn::Number:
            s.Serialize(m_wholeValue, "value");
            break;
        case BuiltIn::Slider:
            s.Serialize(m_minimum, "minimum");
            s.Serialize(m_maximum, "maximum");
            // Unlike the whole-number ranges, a slider may not have equal ends: 5 to 5 fails.
            // Infinite and NaN limits are refused as well.
            if (s.IsReading() && !s.HasFailed() && !(std::isfinite(m_minimum) && std::isfinite(m_maximum) && m_maximum > m_minimum))
                FailField(s, "maximum", "a slider needs a maximum above its minimum");
            s.Serialize(m_value, "value");
            // Written as a negated "inside" test so that NaN fails: each comparison with NaN is
            // false, and a test for below or above would let it pass.
            if (s.IsReading() && !s.HasFailed() && !(m_value >= m_minimum && m_value <= m_maximum))
                FailField(s, "value", "the value lies outside the slider's range");
            SerializeTooltip(s, m_tooltip);
            break;
        case BuiltIn::Graph:
            s.Serialize(m_divisions, "divisions");
            if (s.IsReading() && !s.HasFailed() && (m_divisions < 0 || m_divisions > MaxGraphDivisions))
                FailField(s, "divisions", System::String::Format("divisions must be 0 to %d", MaxGraphDivisions));
            s.Serialize(m_maximum, "maximum");
            if (s.IsReading() && !s.HasFailed() && !(std::isfinite(m_maximum) && m_maximum > 0.0f))
                FailField(s, "maximum", "a graph needs a maximum above 0");
            break;
        case BuiltIn::Border:
            s.Serialize(m_thickness, "thickness");
            if (s.IsReading() && !s.HasFailed() && (m_thickness < 1 || m_thickness > MaxBorderThickness))
                FailField(s, "thickness", System::String::Format("thickness must be 1 to %d", MaxBorderThickness));
            break;
        case BuiltIn::Scroll:
            s.Serialize(m_target, "target");
            if (s.IsReading() && !s.HasFailed() && m_target.IsEmpty())
                FailField(s, "target", "a scroll bar names the container it scrolls");
            break;
        case BuiltIn::Page:
        case BuiltIn::Tab:
            s.Serialize(m_active, "active");
            break;
        case BuiltIn::Edit:
            s.Serialize(m_maxLength, "maxLength");
            if (s.IsReading() && !s.HasFailed() && (m_maxLength < 1 || m_maxLength > MaxEditLength))
                FailField(s, "maxLength", System::String::Format("maxLength must be 1 to %d", MaxEditLength));
            break;
        default:
            break;
    }
    // Text that starts with '@' is left alone, since a key only becomes markup once a string table
    // resolves it.
    if (s.IsReading() && !s.HasFailed() && FindBuiltIn(m_kind.str()) == BuiltIn::Document && !m_text.StartsWith("@")) {
        // Literal markup is checked here, where a mistake can name its line.
        System::String error;
        if (!DocumentTextElement::CheckMarkup(m_text, error)) FailField(s, "text", error);
    }

    int32 controllers = static_cast<int32>(m_controllers.size());
    if (s.BeginArray(controllers, "controllers", 5)) {
        if (s.IsReading()) m_controllers.assign(controllers, ControllerEntry());
        for (int32 i = 0; i < controllers && !s.HasFailed(); ++i) {
            ControllerEntry& entry = m_controllers[i];
            s.BeginRecord();
            entry.type.Serialize(s, "type");
            if (s.IsReading() && !s.HasFailed()) {
                const Object::BaseTypeInfo* info = Object::Factory::GetTypeInfo(entry.type);
                // An unresolved type has no info and shows as "?" in the message. Checking here
                // stops a wrong class before AttachControllers hands it to the dialog.
                if (!info || !info->IsDerivedFrom(DialogController::GetStaticType()))
                    FailField(s, "type", "\"" + System::String(info ? info->name : "?") + "\" is not a dialog controller");
            }
            Object::ExternalPtr<DialogControllerConfig>::Serialize(s, entry.config, "config");
            s.EndRecord();
        }
    }
    s.EndArray();

    int32 children = GetChildCount();
    if (s.BeginArray(children, "children", 4)) {
        if (s.IsReading()) {
            // The old subtree is freed before its slots are overwritten, or it would leak. The new
            // slots start as null, so SerializeRecord has nothing to delete in them, and if
            // reading stops halfway the rest can still be freed.
            FreeChildren();
            m_children.assign(children, nullptr);
        }
        for (int32 i = 0; i < children && !s.HasFailed(); ++i) SerializeRecord(s, m_children[i], nullptr);
    }
    s.EndArray();
    // Only the number is checked, not the kinds: three children fail, none at all pass.
    if (s.IsReading() && !s.HasFailed() && FindBuiltIn(m_kind.str()) == BuiltIn::Tab && GetChildCount() % 2)
        FailField(s, "children", "a tab's children come in pairs: a header, then its page");
    // A failed read leaves no partial subtree behind; the node's other fields keep what was read
    // until then.
    if (s.IsReading() && s.HasFailed()) FreeChildren();
}

// The caller owns the new element. Null comes back when the factory gives no element for the name,
// and Build then leaves the place empty.
Element* ElementDescription::CreateElement() const {
    switch (FindBuiltIn(m_kind.str())) {
        case BuiltIn::Text: return new TextElement();
        case BuiltIn::Label: return new LabelElement();
        case BuiltIn::Image: return new ImageElement();
        case BuiltIn::Button: return new ButtonElement();
        case BuiltIn::Check: return new CheckElement();
        case BuiltIn::Page: return new PageElement();
        case BuiltIn::Tab: return new TabElement();
        case BuiltIn::Table: return new TableElement();
        case BuiltIn::Ribbon: return new RibbonElement();
        case BuiltIn::Combo: return new ComboElement();
        case BuiltIn::Progress: return new ProgressElement();
        case BuiltIn::Group: return new GroupElement();
        case BuiltIn::Container: return new ContainerElement();
        case BuiltIn::Edit: return new EditElement();
        case BuiltIn::Radio: return new RadioElement();
        case BuiltIn::Spinner: return new SpinnerElement();
        case BuiltIn::NumberEdit: return new NumberEditElement();
        case BuiltIn::Number: return new NumberElement();
        case BuiltIn::Slider: return new SliderElement();
        case BuiltIn::Graph: return new GraphElement();
        case BuiltIn::Border: return new BorderElement();
        case BuiltIn::Scroll: return new ScrollElement();
        case BuiltIn::Document: return new DocumentTextElement();
        case BuiltIn::None: break;
    }
    // A registered element class named directly.
    return Object::Cast<Element>(Object::Factory::CreateObject(m_kind.str()));
}

// Controllers are added after the whole tree is built, so the elements they are attached to, and
// those around them, are complete by then. The caller owns the returned root, which may be null.
Element* ElementDescription::CreateInstance(DialogInstance* dialog) const {
    std::vector<PendingController> controllers;
    Element* element = CreateTree(dialog, controllers);
    AttachControllers(dialog, controllers);
    return element;
}

// The first half of CreateInstance, for callers with work to do before the controllers start.
// Entries are appended to the list, which must then go to AttachControllers.
Element* ElementDescription::CreateTree(DialogInstance* dialog, std::vector<PendingController>& controllers) const {
    return Build(dialog, 0, controllers);
}

// Without a dialog the controllers are dropped, and the elements stay usable without them. The
// entries point into the descriptions, which must therefore live unchanged until this call.
void ElementDescription::AttachControllers(DialogInstance* dialog, const std::vector<PendingController>& controllers) {
    if (!dialog) return;
    for (const PendingController& pending : controllers)
        dialog->AddController(pending.entry->type, dialog->GetUserObject(), pending.entry->config, pending.element);
}

Element* ElementDescription::Build(DialogInstance* dialog, int32 depth, std::vector<PendingController>& controllers) const {
    // The root has depth 0, and a node exactly at the limit is still built. Anything deeper
    // becomes null, which bounds the recursion.
    if (depth > MaxElementDepth) return nullptr;
    Element* element = CreateElement();
    if (!element) return nullptr;
    // Bound to the dialog before Setup, so that a kind can already reach the dialog's string table
    // and sprite sheet there.
    element->SetDialog(dialog);
    element->Setup(*this);
    for (const ElementDescription* child : m_children) {
        Element* built = child ? child->Build(dialog, depth + 1, controllers) : nullptr;
        // A null child is added as well: it becomes a placeholder and keeps the later indices in
        // step with the description. With the second of three missing, the third still sits at
        // index 2, which matters for a tab's pairs of header and page.
        element->AddChild(built);
    }
    element->OnChildrenBuilt();
    // Added after the recursion, so the controllers of descendants come before those of their
    // parent, and siblings keep their order.
    for (const ControllerEntry& entry : m_controllers) controllers.push_back({&entry, element});
    return element;
}

}  // namespace UI
