/*
 * Writes what the interface shows as tab-separated lines to the file named by STEADING_UI_DUMP,
 * and does nothing when that is unset or empty. WriteIfChanged has Describe build the whole text,
 * from screen and state lines down to the elements of the open dialogs, and replaces the file only
 * when the text differs from the last one written. NoteFrameDrawn keeps a running frame number in
 * a second file beside it. Both write a temporary file and rename it into place, so a reader does
 * not meet a half-written one.
 */
#include "ui/LayoutDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "io/FileSystem.h"
#include "ui/ControlElements.h"
#include "ui/Dialog.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

namespace UI {

namespace {

// Tabs separate fields and line breaks separate records, so either inside a text would break the
// line apart.
std::string OneLine(const System::String& text) {
    std::string out(text.c_str());
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string ShownText(Element* e) {
    if (auto* t = Object::Cast<TextElement>(e)) return OneLine(t->GetText());
    if (auto* l = Object::Cast<LabelElement>(e)) return OneLine(l->GetText());
    if (auto* b = e->AsButton()) return OneLine(b->GetText());
    if (auto* p = Object::Cast<ProgressElement>(e)) return OneLine(p->GetText());
    if (auto* ed = Object::Cast<EditElement>(e)) return OneLine(ed->GetText());
    if (auto* c = Object::Cast<ComboElement>(e)) return OneLine(c->GetItemText(c->GetCurrentItem()));
    return {};
}

// A hidden element ends the walk here, so its whole subtree is left out.
void DescribeElement(UserInterface& ui, Element* e, int32 order, const std::string& parent, std::string& out) {
    if (!e || !e->IsVisible()) return;
    const std::string path = parent.empty() ? std::string(e->GetName().c_str()) : parent + "/" + e->GetName().c_str();
    const Rect& r = e->GetRect();
    const int32 x = ui.ToPixels(r.x), y = ui.ToPixels(r.y);
    // Both edges are converted and then subtracted, instead of converting the width. Elements that
    // share an edge in interface units so share it in pixels too, whatever the rounding.
    const int32 w = ui.ToPixels(r.x + r.width) - x, h = ui.ToPixels(r.y + r.height) - y;
    ButtonElement* button = e->AsButton();
    char numbers[160];
    // Position, size, enabled, clickable and hot key, with -1 for an element that is not a button.
    // Seven integers of at most 11 characters and their tabs fit well within the buffer.
    std::snprintf(numbers, sizeof numbers, "%d\t%d\t%d\t%d\t%d\t%d\t%d", x, y, w, h, e->IsEnabled() ? 1 : 0,
                  e->IsClickable() ? 1 : 0, button ? button->GetHotKeyInput() : -1);
    System::String tip = e->GetTooltip().ToString();
    out += "element\t" + std::to_string(order) + "\t" + path + "\t" + e->TypeName() + "\t" + numbers + "\t" +
           ShownText(e) + "\t" + OneLine(tip) + "\n";
    for (int32 i = 0; i < e->ChildCount(); ++i) DescribeElement(ui, e->Child(i), order, path, out);
    // An open list's rows, each where a click picks it.
    if (auto* combo = Object::Cast<ComboElement>(e); combo && combo->IsOpen()) {
        const int32 row = combo->GetListRowHeight();
        for (int32 i = 0; i < combo->GetItemCount(); ++i) {
            // The rows hang directly below the box: at y 100, height 20 and row height 18, row 2
            // starts at 156. They are listed as enabled and clickable, without a hot key.
            const int32 top = r.y + r.height + i * row;
            const int32 ry = ui.ToPixels(top), rh = ui.ToPixels(top + row) - ry;
            std::snprintf(numbers, sizeof numbers, "%d\t%d\t%d\t%d\t1\t1\t-1", x, ry, w, rh);
            out += "element\t" + std::to_string(order) + "\t" + path + "/listRow" + std::to_string(i) + "\tComboRow\t" +
                   numbers + "\t" + OneLine(combo->GetItemText(i)) + "\t\n";
        }
    }
}

// The path of names from the window's root to the element, as element lines name it.
std::string PathOf(const Element* e) {
    std::string path;
    // Climbs from the element to the root, putting names in front: "ok", then "page/ok", then
    // "root/page/ok".
    for (; e; e = e->GetParent()) path = path.empty() ? std::string(e->GetName().c_str()) : e->GetName().c_str() + ("/" + path);
    return path;
}

// The dump's temporary file, made afresh: a FIFO left at its name cannot hold the frame.
FILE* OpenFresh(const std::string& temp) {
    const int fd = IO::FileSystem::CreateTemporaryFile(temp);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only a failure
    // leaves it to be closed here.
    if (!file) ::close(fd);
    return file;
}

}  // namespace

const std::string& LayoutDump::Path() {
    // The variable is read once, at the first call; later changes to it have no effect.
    static const std::string path = [] {
        const char* value = std::getenv("STEADING_UI_DUMP");
        return std::string(value ? value : "");
    }();
    return path;
}

std::string LayoutDump::Describe(UserInterface& ui) {
    // The scale is written as a rounded percentage, so 1.25 becomes 125.
    std::string out = "screen\t" + std::to_string(ui.GetScreenWidth()) + "\t" + std::to_string(ui.GetScreenHeight()) +
                      "\t" + std::to_string(static_cast<int32>(ui.GetScale() * 100.0f + 0.5f)) + "\n";
    // How much of the screen the fade covers, in percent: 0 once a fade-in has run its course.
    out += "state\tfade\t" + std::to_string(static_cast<int32>(std::clamp(ui.GetFullscreenFadeAlpha(), 0.0f, 1.0f) * 100.0f + 0.5f)) + "\n";
    const Element* tip = ui.GetTooltipElement();
    // An element alone is not enough: its tooltip dialog or text tooltip must be showing,
    // otherwise the line carries "-".
    if (tip && (ui.GetTooltip() || ui.IsTextTooltipShown())) {
        const DialogInstance* owner = tip->GetDialog();
        out += std::string("state\ttooltip\t") + (owner && owner->GetDialog() ? owner->GetDialog()->GetPath().c_str() : "?") +
               "\t" + PathOf(tip) + "\n";
    } else {
        out += "state\ttooltip\t-\n";
    }
    for (const auto& [key, value] : ui.GetDumpState()) out += "state\t" + key + "\t" + value + "\n";
    int32 order = 0;
    // The order number is repeated on the dialog's element lines, which ties them to it even when
    // two dialogs share a path.
    for (DialogInstance* d = ui.GetFirstDialog(); d; d = ui.GetNextDialog(d), ++order) {
        out += "dialog\t" + std::to_string(order) + "\t" + (d->GetDialog() ? d->GetDialog()->GetPath().c_str() : "?") + "\n";
        DescribeElement(ui, d->GetRoot(), order, "", out);
    }
    return out;
}

void LayoutDump::NoteFrameDrawn() {
    const std::string& path = Path();
    if (path.empty()) return;
    static uint64 frames = 0;
    // The temporary name differs from the one WriteIfChanged uses, so the two writers do not
    // disturb each other.
    const std::string file = path + ".frame", temp = file + ".part";
    if (FILE* f = OpenFresh(temp)) {
        std::fprintf(f, "%llu\n", static_cast<unsigned long long>(++frames));
        // Buffered output may fail only when it is flushed at closing, so the rename waits for a
        // successful fclose.
        if (std::fclose(f) == 0) std::rename(temp.c_str(), file.c_str());
    }
}

void LayoutDump::WriteIfChanged(UserInterface& ui) {
    const std::string& path = Path();
    if (path.empty()) return;
    static std::string last;
    std::string now = Describe(ui);
    if (now == last) return;
    const std::string temp = path + ".part";
    if (FILE* f = OpenFresh(temp)) {
        const bool ok = std::fwrite(now.data(), 1, now.size(), f) == now.size();
        // fclose stands first so that the file is closed even after a short write. The text is
        // remembered only once the rename has worked, so a failed write is tried again on the next
        // call although nothing changed.
        if (std::fclose(f) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0) last = std::move(now);
    }
}

}  // namespace UI
