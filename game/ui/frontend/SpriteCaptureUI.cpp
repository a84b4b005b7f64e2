/*
 * Lets a developer drag a box over the interface and writes what is drawn inside it to a resource
 * file. OnUpdate follows the mouse and keeps the box corners in interface units, passing them to
 * the CaptureBoxElement that draws the outline. A click on the capture button runs BeginCapture,
 * which checks the typed path and lends a SpriteCapture to the interface; a later OnUpdate runs
 * EndCapture, which takes it back and saves it. m_capture is set just for that span and so also
 * marks a capture in progress.
 */
#include "game/ui/frontend/SpriteCaptureUI.h"

#include <cstdio>
#include <utility>

#include "game/ui/frontend/FrontEndIds.h"
#include "input/Configuration.h"
#include "input/KeyCodes.h"
#include "io/FileSystem.h"
#include "io/Serializer.h"
#include "ui/DialogInstance.h"
#include "ui/DrawList.h"
#include "ui/SpriteCapture.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"
#include "ui/UserInterface.h"

// A developer's tool: only debug builds carry it, with its element kinds.
#ifndef NDEBUG
OBJECT_REGISTER(SpriteCaptureUI, "UI::DialogController");
OBJECT_REGISTER(CaptureBoxElement, "UI::Element");
OBJECT_REGISTER(CaptureBoxDescription, "UI::ElementDescription");

namespace {
// Merely the starting text of the edit field. It ends in a slash, so CheckPath refuses it until a
// resource name is typed after it.
constexpr const char* DefaultFolder = "Game/Help/Dialog/";
// Held while the left button goes down to start a box: the road tool's method key, which is
// otherwise idle while a developer arranges a window.
constexpr int32 BoxKey = Input::KeyLeftControl;
}  // namespace

// --- SpriteCaptureUI -------------------------------------------------------------------------

SpriteCaptureUI::SpriteCaptureUI() = default;
SpriteCaptureUI::~SpriteCaptureUI() {
    // A capture still handed to the interface must not be left there to dangle.
    if (m_capture && GetWindow() && GetWindow()->GetInterface()) GetWindow()->GetInterface()->EndSpriteCapture(m_capture.get());
}

// Each element may be missing from the window, so the other methods test these pointers before
// use. The corners set here give a box even before the first drag: 0 to 100 on both axes, captured
// as 101 by 101 units.
void SpriteCaptureUI::OnCreated() {
    UI::Element* root = GetContainer();
    if (!root) return;
    m_edit = Object::Cast<UI::EditElement>(root->FindElement("editCapture"));
    m_button = root->FindElement("buttonCapture");
    m_box = Object::Cast<CaptureBoxElement>(root->FindElement("captureBox"));
    if (m_button) m_button->SetElementId(IdCapture);
    if (m_edit) m_edit->SetText(DefaultFolder);
    m_x1 = m_y1 = 0;
    m_x2 = m_y2 = 100;
    m_dragging = false;
    m_capture.reset();
    m_frames = 0;
}

// Returns the reason for a refusal, or an empty string when the path is acceptable. A colon is
// refused anywhere, which covers drive letters such as "C:".
System::String SpriteCaptureUI::CheckPath(const System::String& path) {
    const std::string& p = path.str();
    if (p.empty()) return "name the resource to write";
    if (p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos)
        return path + ": the path must lie inside the data folder";
    size_t start = 0;
    // Walks the path piece by piece, with both kinds of slash as separators. "Game/../x" stops at
    // its second piece, while "a..b" passes because only a whole piece equal to ".." is refused.
    // The last piece has no separator after it and must not be empty, so "Game/Help/" is turned
    // down.
    for (;;) {
        const size_t end = p.find_first_of("/\\", start);
        const std::string piece = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece == "..") return path + ": the path must not climb out with \"..\"";
        if (end == std::string::npos) {
            if (piece.empty()) return path + ": name the resource after the folder";
            return System::String();
        }
        start = end + 1;
    }
}

// The extension is added here, so the path is typed without it: "Game/Help/Dialog/Road" ends up as
// data/Game/Help/Dialog/Road.rsc under the source directory.
System::String SpriteCaptureUI::TargetFile(const System::String& path) {
    return IO::FileSystem::GetSourceDirectory() + "/data/" + path + ".rsc";
}

void SpriteCaptureUI::Fail(const System::String& error) {
    m_error = error;
    std::fprintf(stderr, "sprite capture: %s\n", error.c_str());
}

void SpriteCaptureUI::OnUpdate(float) {
    Input::Configuration* input = Input::Configuration::Get();
    UI::UserInterface* ui = GetWindow() ? GetWindow()->GetInterface() : nullptr;
    if (input && ui) {
        const Input::Device& device = input->GetDevice();
        const int32 x = ui->ToUnits(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseX)));
        const int32 y = ui->ToUnits(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseY)));
        // Just the mouse button keeps a drag alive; the key matters only at the press. On release
        // the second corner stays where the last update with the button held put it.
        if (m_dragging) {
            if (device.GetValue(Input::DeviceMouse, 0, Input::MouseLeft) == 0.0f) m_dragging = false;
            else m_x2 = x, m_y2 = y;
        }
        // Both corners start at the pointer, so a new box replaces the old one at once and begins
        // as a single point.
        if (device.Pressed(Input::DeviceMouse, 0, Input::MouseLeft) && device.IsDown(Input::DeviceKeyboard, 0, BoxKey)) {
            m_x1 = m_x2 = x;
            m_y1 = m_y2 = y;
            m_dragging = true;
        }
        if (m_dragging && m_box) m_box->SetCorners(m_x1, m_y1, m_x2, m_y2);
    }
    // BeginCapture sets m_frames to 0. The first update that finds a capture only counts it, and
    // the second one ends it.
    if (m_capture) {
        // The press's frame is drawn with the box hidden; the frame after that has been captured.
        if (m_frames++ == 0) return;
        EndCapture();
    }
}

void SpriteCaptureUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type == FrontEnd::EventClick && id == IdCapture) BeginCapture();
}

// A second click while a capture is running is ignored, since replacing m_capture would free the
// object the interface still points to. A refused path leaves the box and the interface untouched.
void SpriteCaptureUI::BeginCapture() {
    UI::UserInterface* ui = GetWindow() ? GetWindow()->GetInterface() : nullptr;
    if (!ui || m_capture) return;
    const System::String path = m_edit ? m_edit->GetText() : System::String();
    if (System::String refused = CheckPath(path); !refused.IsEmpty()) {
        Fail(refused);
        return;
    }
    m_error = System::String();
    // A box may be dragged in any direction, but the rectangle below needs its top left corner
    // first. Dragging from x 50 back to x 10 gives m_x1 10 and m_x2 50.
    if (m_x2 < m_x1) std::swap(m_x1, m_x2);
    if (m_y2 < m_y1) std::swap(m_y1, m_y2);
    m_capture = std::make_unique<UI::SpriteCapture>();
    m_frames = 0;
    // Both corners belong to the box, hence the added 1: from x 10 to x 50 is 41 units wide. The
    // interface gets a plain pointer while m_capture keeps ownership, so EndSpriteCapture has to
    // come before the reset.
    ui->BeginSpriteCapture(m_capture.get(), UI::Rect{m_x1, m_y1, m_x2 - m_x1 + 1, m_y2 - m_y1 + 1});
    if (m_box) m_box->Hide(true);
}

// Whatever the outcome, the capture is released and the box shown again, so the next click can
// start afresh. m_error was cleared by BeginCapture and stays empty unless one of the two failures
// here sets it.
void SpriteCaptureUI::EndCapture() {
    UI::UserInterface* ui = GetWindow() ? GetWindow()->GetInterface() : nullptr;
    const bool captured = ui && ui->EndSpriteCapture(m_capture.get());
    const System::String path = m_edit ? m_edit->GetText() : System::String();
    if (!captured) Fail(path + ": nothing was drawn to capture");
    else if (!m_capture->SaveText(TargetFile(path), "resource")) Fail(TargetFile(path) + ": the capture could not be written");
    m_capture.reset();
    if (m_box) m_box->Show();
}

// --- CaptureBoxElement -------------------------------------------------------------------------

void CaptureBoxElement::ComputeSize(int32& width, int32& height) {
    // A token size for the layout; the outline is drawn from the corners given to SetCorners and
    // does not depend on the element's own rectangle.
    width = 1;
    height = 1;
}

void CaptureBoxElement::ComputeLayout(int32 x, int32 y, int32 width, int32 height) {
    UI::Element::ComputeLayout(x, y, width, height);
    int32 w = 0, h = 0;
    GetPaddedSize(w, h);
    int32 left = 0, top = 0;
    GetAlignedPosition(x, y, width, height, *this, w, h, left, top);
    SetRect(UI::Rect{left, top, w, h});
}

void CaptureBoxElement::Draw(UI::DrawList& list, float alpha) {
    UI::Element::Draw(list, alpha);
    UI::UserInterface* ui = GetInterface();
    // This return keeps the outline out of the captured picture while BeginCapture has the box
    // hidden.
    if (!ui || IsHidden()) return;
    const uint32 colour = ModulateColor(GetColor(), ApplyAlpha(alpha));
    // The corners are kept in interface units like the mouse position in OnUpdate, and become
    // pixels only here, so the outline follows the pointer at any interface scale. They may be in
    // either order, as during a drag to the left or upwards.
    const int32 x1 = ui->ToPixels(m_x1), y1 = ui->ToPixels(m_y1), x2 = ui->ToPixels(m_x2), y2 = ui->ToPixels(m_y2);
    const UI::SpriteSheet* sheet = lineSprite.GetSheet();
    const int32 sprite = lineSprite.GetIndex();
    list.AddLine(x1, y1, x2, y1, colour, this, sheet, sprite);
    list.AddLine(x1, y2, x2, y2, colour, this, sheet, sprite);
    list.AddLine(x1, y1, x1, y2, colour, this, sheet, sprite);
    list.AddLine(x2, y1, x2, y2, colour, this, sheet, sprite);
}

// --- CaptureBoxDescription -----------------------------------------------------------------------

void CaptureBoxDescription::SerializeFields(IO::Serializer& s) {
    UI::ElementDescription::SerializeFields(s);
    lineSheet.Serialize(s, "lineSheet");
    s.Serialize(lineSprite, "lineSprite");
}

UI::Element* CaptureBoxDescription::CreateElement() const {
    auto* element = new CaptureBoxElement();
    // The resource stores the sprite by name next to its sheet; the pair is turned into a sprite
    // for each element created, and Draw takes the sheet and index for its lines from it.
    element->lineSprite = UI::Sprite(lineSheet.Get(), lineSprite.c_str());
    return element;
}

#endif  // NDEBUG
