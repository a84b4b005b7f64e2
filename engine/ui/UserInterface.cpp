#include "ui/UserInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/Scene.h"
#include "input/Configuration.h"
#include "input/Device.h"
#include "ui/ControlElements.h"
#include "ui/Cursor.h"
#include "ui/DialogInstance.h"
#include "ui/Element.h"
#include "graphics/Material.h"
#include "ui/Font.h"
#include "ui/SpriteSheet.h"
#include "ui/TextLayout.h"
#include "video/Context.h"
#include "video/ImageBuffer.h"

namespace UI {

namespace {
template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
template <class T>
void Remove(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

UserInterface::UserInterface() = default;

UserInterface::~UserInterface() {
    // Windows go without OnClosed: what they show (and their settings buffers) may be gone.
    // Those the callers keep outlive the interface without it.
    std::vector<DialogInstance*> owned = m_closed;
    for (const PendingDialog& pending : m_pending)
        if (pending.owned) owned.push_back(pending.dialog);
    for (DialogInstance* dialog : m_owned)
        if (!Contains(owned, dialog)) owned.push_back(dialog);
    std::vector<DialogInstance*> known = m_known;
    for (DialogInstance* dialog : owned)
        if (!Contains(known, dialog)) known.push_back(dialog);
    for (DialogInstance* dialog : known) {
        dialog->SetOpen(false);
        dialog->DetachInterface();
    }
    m_pending.clear();
    m_open.clear();
    m_closed.clear();
    m_owned.clear();
    m_known.clear();
    for (DialogInstance* dialog : owned) delete dialog;
}

void UserInterface::RegisterDialog(DialogInstance* dialog) {
    if (dialog && !Contains(m_known, dialog)) m_known.push_back(dialog);
}

// --- Dialogs -----------------------------------------------------------------------------------

void UserInterface::AddDialog(DialogInstance* dialog) {
    if (!dialog || IsDialogOpen(dialog)) return;
    for (const PendingDialog& pending : m_pending)
        if (pending.dialog == dialog) return;
    m_pending.push_back({dialog, true});
}

void UserInterface::OpenDialog(DialogInstance* dialog, bool owned) {
    m_open.insert(m_open.begin(), dialog);
    if (owned && !Contains(m_owned, dialog)) m_owned.push_back(dialog);
    dialog->SetOpen(true);
    dialog->ReadSettings();
    dialog->RunOpened();
    UpdateLayout();
}

int32 UserInterface::ShowDialog(DialogInstance* dialog) {
    if (!dialog) return 0;
    // A dialog queued by AddDialog and shown modally is the caller's again.
    std::erase_if(m_pending, [dialog](const PendingDialog& p) { return p.dialog == dialog; });
    Remove(m_owned, dialog);
    if (!IsDialogOpen(dialog)) OpenDialog(dialog, false);
    else BringDialogToFront(dialog);
    m_modal.push_back(dialog);
    ++m_dispatchDepth;   // nothing is deleted while the caller's frames are on the stack
    for (int32 frame = 0; IsDialogOpen(dialog); ++frame) {
        const ModalPump& pump = m_modalPump ? m_modalPump : s_defaultModalPump;
        bool goOn = pump ? pump(*this, frame) : frame < MaxUnansweredModalFrames;
        if (!goOn) {
            dialog->SetResult(0);
            CloseDialog(dialog);
            break;
        }
        if (!IsDialogOpen(dialog)) break;
        Update(ModalStepSeconds);
    }
    --m_dispatchDepth;
    Remove(m_modal, dialog);
    return dialog->GetResult();
}

void UserInterface::CloseDialog(DialogInstance* dialog) {
    if (!dialog) return;
    for (size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].dialog == dialog) {
            bool owned = m_pending[i].owned;
            m_pending.erase(m_pending.begin() + static_cast<ptrdiff_t>(i));
            if (owned) m_closed.push_back(dialog);
            return;
        }
    if (!IsDialogOpen(dialog)) return;
    // Windows that belong to this one close first.
    std::vector<DialogInstance*> children;
    for (DialogInstance* other : m_open)
        if (other->GetParent() == dialog) children.push_back(other);
    for (const PendingDialog& pending : m_pending)
        if (pending.dialog->GetParent() == dialog) children.push_back(pending.dialog);
    for (DialogInstance* child : children) CloseDialog(child);

    Remove(m_open, dialog);
    dialog->WriteSettings();
    dialog->RunClosed();
    dialog->SetOpen(false);
    if (m_pressed && m_pressed->GetDialog() == dialog) m_pressed = nullptr;
    if (m_hover && m_hover->GetDialog() == dialog) m_hover = nullptr;
    if (m_focus && m_focus->GetDialog() == dialog) m_focus = nullptr;
    if (Contains(m_owned, dialog)) {
        Remove(m_owned, dialog);
        m_closed.push_back(dialog);
    }
}

void UserInterface::ForgetDialog(const DialogInstance* dialog) {
    Remove(m_known, dialog);
    std::erase_if(m_pending, [dialog](const PendingDialog& p) { return p.dialog == dialog; });
    Remove(m_open, dialog);
    Remove(m_owned, dialog);
    Remove(m_closed, dialog);
    Remove(m_modal, dialog);
    if (m_pressed && m_pressed->GetDialog() == dialog) m_pressed = nullptr;
    if (m_hover && m_hover->GetDialog() == dialog) m_hover = nullptr;
    if (m_focus && m_focus->GetDialog() == dialog) m_focus = nullptr;
}

void UserInterface::ForgetElement(const Element* element) {
    if (m_pressed == element) m_pressed = nullptr;
    if (m_hover == element) m_hover = nullptr;
    if (m_focus == element) m_focus = nullptr;
}

void UserInterface::DestroyClosed() {
    if (m_dispatchDepth > 0) return;
    std::vector<DialogInstance*> closed;
    closed.swap(m_closed);
    for (DialogInstance* dialog : closed) delete dialog;   // leaves every list as it goes
}

DialogInstance* UserInterface::GetFirstDialog() const { return m_open.empty() ? nullptr : m_open.front(); }

DialogInstance* UserInterface::GetNextDialog(const DialogInstance* dialog) const {
    auto it = std::find(m_open.begin(), m_open.end(), dialog);
    if (it == m_open.end() || ++it == m_open.end()) return nullptr;
    return *it;
}

bool UserInterface::IsDialogOpen(const DialogInstance* dialog) const { return Contains(m_open, dialog); }

DialogInstance* UserInterface::GetFirstContainedDialog(int32 x, int32 y) const {
    int32 ux = ToUnits(x), uy = ToUnits(y);
    for (DialogInstance* dialog : m_open)
        if (dialog->GetRoot() && dialog->GetRoot()->Covers(ux, uy)) return dialog;
    return nullptr;
}

void UserInterface::BringDialogToFront(DialogInstance* dialog) {
    auto it = std::find(m_open.begin(), m_open.end(), dialog);
    if (it == m_open.end()) return;
    m_open.erase(it);
    m_open.insert(m_open.begin(), dialog);
}

bool UserInterface::PausesGame() const {
    if (!m_modal.empty()) return true;
    return std::any_of(m_open.begin(), m_open.end(), [](const DialogInstance* d) { return d->PausesGame(); });
}

void UserInterface::SaveAllSettings() {
    for (DialogInstance* dialog : m_open) dialog->WriteSettings();
}

// --- Fade ----------------------------------------------------------------------------------------

void UserInterface::SetFullscreenFade(bool on, System::Color colour, bool immediate) {
    float current = GetFullscreenFadeAlpha();
    m_fadeColor = colour;
    m_fadeTo = on ? 1.0f : 0.0f;
    if (immediate) {
        m_fadeFrom = m_fadeTo;
        m_fadeProgress = 0.0f;
        return;
    }
    m_fadeFrom = current;
    m_fadeElapsed = System::Time();
    m_fadeProgress = 1.0f;
}

float UserInterface::GetFullscreenFadeAlpha() const { return m_fadeTo + (m_fadeFrom - m_fadeTo) * m_fadeProgress; }

// --- Sounds --------------------------------------------------------------------------------------

void UserInterface::SetSound(int32 slot, const Audio::SoundEffect* effect) {
    if (slot >= 0 && slot < SoundSlotCount) m_sounds[slot] = effect;
}

const Audio::SoundEffect* UserInterface::GetSound(int32 slot) const {
    return slot >= 0 && slot < SoundSlotCount ? m_sounds[slot] : nullptr;
}

void UserInterface::Play(int32 slot) {
    if (slot < 0 || slot >= SoundSlotCount) return;
    ++m_playCounts[slot];
    if (m_audioScene && m_sounds[slot]) m_audioScene->PlayEffect(m_sounds[slot], InterfaceSoundType, System::Time());
}

int32 UserInterface::GetPlayCount(int32 slot) const {
    return slot >= 0 && slot < SoundSlotCount ? m_playCounts[slot] : 0;
}

// --- Screen ------------------------------------------------------------------------------------

void UserInterface::SetScale(float scale) {
    // A scale of nothing (or garbage from a settings file) would divide by zero.
    m_scale = std::isfinite(scale) && scale > 0.01f ? scale : 1.0f;
    for (DialogInstance* dialog : m_open)
        if (dialog->GetRoot()) dialog->GetRoot()->SetNeedsSizeCalc();
}

void UserInterface::SetScreenSize(int32 width, int32 height) {
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

int32 UserInterface::ToUnits(int32 pixels) const { return static_cast<int32>(std::floor(pixels / m_scale)); }

int32 UserInterface::ToPixels(int32 units) const { return static_cast<int32>(std::lround(units * m_scale)); }

int32 UserInterface::GetScreenUnitsWidth() const { return ToUnits(m_screenWidth); }
int32 UserInterface::GetScreenUnitsHeight() const { return ToUnits(m_screenHeight); }

// --- Frame ---------------------------------------------------------------------------------------

void UserInterface::UpdateLayout() {
    int32 sw = GetScreenUnitsWidth(), sh = GetScreenUnitsHeight();
    for (DialogInstance* dialog : m_open) {
        Element* root = dialog->GetRoot();
        if (!root) continue;
        int32 w, h, x, y;
        root->GetPaddedSize(w, h);
        Element::GetAlignedPosition(0, 0, sw, sh, *root, w, h, x, y);
        root->ComputeLayout(x, y, w, h);
    }
}

int32 UserInterface::Update(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    seconds = std::min(seconds, MaxTimerSeconds);
    ++m_dispatchDepth;

    // Queued dialogs open in the order they were added, each in front of the last.
    while (!m_pending.empty()) {
        PendingDialog pending = m_pending.front();
        m_pending.erase(m_pending.begin());
        OpenDialog(pending.dialog, pending.owned);
    }

    RoutePointer();
    RunHotKeys();

    std::vector<DialogInstance*> open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunTimers(seconds);
    open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunUpdate(seconds);
    open = m_open;
    for (DialogInstance* dialog : open)
        if (IsDialogOpen(dialog)) dialog->RunUpdateLayout();
    UpdateLayout();

    if (m_fadeProgress > 0.0f) {
        m_fadeElapsed += System::Time::FromSeconds(seconds);
        System::Time duration = System::Time::FromSeconds(FullscreenFadeSeconds);
        if (m_fadeElapsed >= duration) {
            m_fadeProgress = 0.0f;   // exactly: loops wait for this value
            m_fadeFrom = m_fadeTo;
        } else {
            m_fadeProgress = 1.0f - static_cast<float>(m_fadeElapsed.AsSecondsDouble() / duration.AsSecondsDouble());
            if (m_fadeProgress <= 0.0f) m_fadeProgress = 1e-6f;   // still running
        }
    }

    m_injectedInputs.clear();
    --m_dispatchDepth;
    DestroyClosed();

    bool overClickable = m_hover && m_hover->IsClickable() && m_hover->IsEnabled();
    return m_pointerOverInterface && overClickable ? CursorHand : CursorArrow;
}

void UserInterface::SetPointer(int32 x, int32 y, bool buttonDown) {
    m_pointerX = x;
    m_pointerY = y;
    m_pointerDown = buttonDown;
}

void UserInterface::ReadPointer(const Input::Device& device) {
    SetPointer(static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseX)),
               static_cast<int32>(device.GetValue(Input::DeviceMouse, 0, Input::MouseY)),
               device.IsDown(Input::DeviceMouse, 0, Input::MouseLeft));
    // What the keyboard typed goes to the focused edit field with the pointer.
    if (!device.GetTypedText().empty()) InjectText(System::String(device.GetTypedText()));
}

void UserInterface::InjectText(const System::String& text) {
    if (m_focus && m_focus->IsVisible() && m_focus->IsEnabled()) m_focus->OnText(text);
}

// The dialog that takes the pointer: the innermost modal one, else the front one under it.
static DialogInstance* PointerTarget(const std::vector<DialogInstance*>& modal, const std::vector<DialogInstance*>& open,
                                     int32 ux, int32 uy) {
    if (!modal.empty()) return modal.back();
    for (DialogInstance* dialog : open)
        if (dialog->GetRoot() && dialog->GetRoot()->Covers(ux, uy)) return dialog;
    return nullptr;
}

Element* UserInterface::HitTest(DialogInstance* dialog, int32 ux, int32 uy) const {
    if (!dialog || !dialog->GetRoot()) return nullptr;
    // An open drop-down list lies over everything else of its window.
    Element* hit = nullptr;
    std::vector<Element*> stack{dialog->GetRoot()};
    while (!stack.empty() && !hit) {
        Element* e = stack.back();
        stack.pop_back();
        if (auto* combo = Object::Cast<ComboElement>(e))
            if (combo->IsOpen() && combo->IsVisible() && combo->GetRowAt(ux, uy) >= 0) hit = combo;
        for (int32 i = 0; i < e->ChildCount(); ++i)
            if (Element* child = e->Child(i)) stack.push_back(child);
    }
    if (!hit) hit = dialog->GetRoot()->HitTest(ux, uy);
    for (Element* e = hit; e; e = e->GetParent())
        if (e->GetFlags() & FlagTutorialLock) return nullptr;
    return hit;
}

void UserInterface::RoutePointer() {
    int32 ux = ToUnits(m_pointerX), uy = ToUnits(m_pointerY);
    DialogInstance* target = PointerTarget(m_modal, m_open, ux, uy);
    m_pointerOverInterface = !m_modal.empty() || (target != nullptr);
    Element* hit = target && target->GetRoot() && target->GetRoot()->Covers(ux, uy) ? HitTest(target, ux, uy) : nullptr;
    if (m_hover && m_hover != hit) m_hover->SetFlagsOnOff(0, FlagButtonHover);
    m_hover = hit;
    if (m_hover && m_hover->IsClickable()) m_hover->SetFlagsOnOff(FlagButtonHover, 0);

    bool pressed = m_pointerDown && !m_pointerWasDown;
    bool released = !m_pointerDown && m_pointerWasDown;
    m_pointerWasDown = m_pointerDown;

    if (pressed) {
        CloseCombosExcept(hit);
        if (target) {
            target->DispatchEvent(target->GetRoot(), EventActivate, target->GetRoot() ? target->GetRoot()->GetElementId() : -1,
                                  ux, uy, 0, nullptr);
        }
        if (target && !IsDialogOpen(target)) return;
        hit = m_hover;   // null now if the activation took the element away
        if (m_focus && m_focus != hit) m_focus = nullptr;
        if (hit && hit->IsEnabled()) {
            m_pressed = hit;
            if (hit->IsClickable()) {
                hit->SetFlagsOnOff(FlagButtonDown, 0);
                Play(SoundButtonDown);
            }
            if (hit->GetFlags() & FlagReceivesPresses) SendEvent(hit, EventPress, ux, uy);
        }
    } else if (released && m_pressed) {
        Element* pressedElement = m_pressed;
        m_pressed = nullptr;
        pressedElement->SetFlagsOnOff(0, FlagButtonDown);
        if (pressedElement->GetFlags() & FlagReceivesPresses) SendEvent(pressedElement, EventRelease, ux, uy);
        // The click counts only when the pointer comes up on the element it went down on.
        if (pressedElement == m_hover && pressedElement->IsClickable() && pressedElement->IsEnabled()) {
            Play(SoundButtonUp);
            ClickElement(pressedElement, ux, uy);
        }
    }
}

void UserInterface::RunHotKeys() {
    // Without a query of its own an interface asks the engine's key map, when there is one.
    const Input::KeyMap* keys = Input::Configuration::Get() ? &Input::Configuration::Get()->GetKeyMap() : nullptr;
    if (!m_hotKeyQuery && !keys && m_injectedInputs.empty()) return;
    auto isPressed = [this, keys](int32 input) {
        if (std::find(m_injectedInputs.begin(), m_injectedInputs.end(), input) != m_injectedInputs.end()) return true;
        if (m_hotKeyQuery) return m_hotKeyQuery(input);
        return keys && keys->Pressed(0, input);
    };
    // Front to back; each input clicks one button, the frontmost that has it.
    std::vector<DialogInstance*> dialogs = m_modal.empty() ? m_open : std::vector<DialogInstance*>{m_modal.back()};
    std::vector<int32> used;
    for (DialogInstance* dialog : dialogs) {
        // A click may change the window, so the buttons are looked up again after each one.
        while (IsDialogOpen(dialog) && dialog->GetRoot()) {
            ButtonElement* chosen = nullptr;
            std::vector<Element*> stack{dialog->GetRoot()};
            while (!stack.empty() && !chosen) {
                Element* e = stack.back();
                stack.pop_back();
                if (auto* button = Object::Cast<ButtonElement>(e)) {
                    int32 input = button->GetHotKeyInput();
                    if (input >= 0 && std::find(used.begin(), used.end(), input) == used.end() &&
                        button->IsVisible() && button->IsEnabled() && isPressed(input))
                        chosen = button;
                }
                for (int32 i = e->ChildCount() - 1; i >= 0; --i)
                    if (Element* child = e->Child(i)) stack.push_back(child);
            }
            if (!chosen) break;
            used.push_back(chosen->GetHotKeyInput());
            Rect r = chosen->GetRect();
            ClickElement(chosen, r.x + r.width / 2, r.y + r.height / 2);
        }
    }
}

void UserInterface::CloseCombosExcept(const Element* keep) {
    for (DialogInstance* dialog : m_open) {
        std::vector<Element*> stack;
        if (dialog->GetRoot()) stack.push_back(dialog->GetRoot());
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            if (auto* combo = Object::Cast<ComboElement>(e))
                if (combo != keep && combo->IsOpen()) combo->Close();
            for (int32 i = 0; i < e->ChildCount(); ++i)
                if (Element* child = e->Child(i)) stack.push_back(child);
        }
    }
}

bool UserInterface::ClickElement(Element* element, int32 ux, int32 uy) {
    if (!element || !element->IsEnabled()) return false;
    for (Element* p = element->GetParent(); p; p = p->GetParent())
        if (p->OnDescendantClicked(element)) return true;
    element->OnClickAt(ux, uy);
    return true;
}

void UserInterface::SendEvent(Element* element, int32 type, int32 a, int32 b, int32 c, void* data) {
    if (!element) return;
    DialogInstance* dialog = element->GetDialog();
    if (!dialog || !IsDialogOpen(dialog)) return;
    ++m_dispatchDepth;
    dialog->DispatchEvent(element, type, element->GetElementId(), a, b, c, data);
    --m_dispatchDepth;
}

// --- Drawing -------------------------------------------------------------------------------------

namespace {
static_assert(sizeof(QuadVertex) == 24);

// The texture a sprite sheet draws with: its material instance's first texture.
Video::ImageBuffer* SheetTexture(const SpriteSheet* sheet) {
    if (!sheet) return nullptr;
    const Graphics::MaterialInstance* material = nullptr;
    if (sheet->GetMaterialInstance()) material = static_cast<const Graphics::MaterialInstance*>(sheet->GetMaterialInstance());
    else material = Object::Cast<Graphics::MaterialInstance>(sheet->GetMaterial());
    return material ? material->GetImage(0) : nullptr;
}

// Builds the frame's quads and hands them to the context in runs that share a texture:
// rectangles and text share the font atlas (it has a solid texel), each sprite sheet its own.
class QuadBatcher {
public:
    QuadBatcher(Video::Context& context, std::vector<QuadVertex>& scratch)
        : m_context(context), m_vertices(scratch), m_atlas(Font::Get().GetAtlas()) {
        m_vertices.clear();
        context.SetTransform(Math::Matrix::Identity());
        context.SetColor(1, 1, 1, 1);
        context.SetProgram(Video::ProgramInterface);
        context.SetBlend(Video::BlendAlpha);
        context.SetTwoSided(true);
        context.SetDepth(false, false);
        context.SetMaterialColour(Math::Vector4(1, 1, 1, 1));
        context.SetVertexLayout(Video::LayoutInterfaceQuad);
        context.SetFloatPositions(true);
    }
    ~QuadBatcher() { Flush(); }

    void Quad(Video::ImageBuffer* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, uint32 color, float rotation = 0.0f) {
        if (texture != m_texture) {
            Flush();
            m_texture = texture;
        }
        QuadVertex c[4] = {{x0, y0, 0, u0, v0, color},
                           {x1, y0, 0, u1, v0, color},
                           {x1, y1, 0, u1, v1, color},
                           {x0, y1, 0, u0, v1, color}};
        if (rotation != 0.0f) {
            float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
            float r = rotation * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
            for (QuadVertex& v : c) {
                float dx = v.x - cx, dy = v.y - cy;
                v.x = cx + dx * cs - dy * sn;
                v.y = cy + dx * sn + dy * cs;
            }
        }
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) m_vertices.push_back(c[k]);
    }

    void Flush() {
        if (m_vertices.empty()) return;
        // The atlas goes up after the glyphs of this run were drawn into it.
        if (m_texture == m_atlas) Font::Get().GetAtlas();
        m_context.SetImageBuffer(0, m_texture);
        int32 count = static_cast<int32>(m_vertices.size());
        if (void* v = m_context.BeginVertices(count, sizeof(QuadVertex))) {
            std::memcpy(v, m_vertices.data(), m_vertices.size() * sizeof(QuadVertex));
            m_context.EndVertices(Video::PrimitiveTriangleList);
        }
        m_vertices.clear();
    }

private:
    Video::Context& m_context;
    std::vector<QuadVertex>& m_vertices;
    Video::ImageBuffer* m_texture = nullptr;
    Video::ImageBuffer* m_atlas;
};

void AddTextQuads(QuadBatcher& batch, const DrawItem& item, float scale, std::vector<TextLine>& lines) {
    Font& font = Font::Get();
    Video::ImageBuffer* atlas = font.GetAtlas();
    float size = std::round(float(LineHeight) * scale);
    int32 pixelSize = static_cast<int32>(size);
    std::string_view text = item.text.str();
    BreakLines(text, size, float(item.width), lines);
    float lineHeight = font.GetLineHeight(size);
    float y = float(item.y);
    for (const TextLine& line : lines) {
        float x = float(item.x);
        if (item.alignX == 1) x += std::floor((float(item.width) - line.width) * 0.5f);
        else if (item.alignX == 2) x += float(item.width) - line.width;
        float baseline = std::round(y + font.GetAscent(size));
        uint32 previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            uint32 c = Font::DecodeUtf8(text, i);
            if (previous) x += font.GetAdvance(c, previous, size) - font.GetAdvance(c, 0, size);
            const Font::Glyph* g = font.GetGlyph(c, pixelSize);
            if (g && g->width > 0) {
                float gx = std::round(x) + float(g->x), gy = baseline + float(g->y);
                batch.Quad(atlas, gx, gy, gx + float(g->width), gy + float(g->height), g->u0, g->v0, g->u1, g->v1,
                           item.color);
            }
            x += g ? g->advance : font.GetAdvance(c, 0, size);
            previous = c;
        }
        y += lineHeight;
    }
}
}  // namespace

void UserInterface::Draw(Video::Context* context) {
    m_drawList.Clear();
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        if (Element* root = (*it)->GetRoot()) root->Draw(m_drawList, 1.0f);
        m_drawList.FlushOverlay();
    }
    float cover = GetFullscreenFadeAlpha();
    if (cover > 0.0f) {
        DrawItem item;
        System::Color color = m_fadeColor;
        color.SetAlpha(static_cast<uint8>(std::clamp(cover, 0.0f, 1.0f) * color.GetAlpha() + 0.5f));
        item.kind = m_fadeSprite.IsValid() ? DrawItem::SpriteQuad : DrawItem::Rectangle;
        item.sheet = m_fadeSprite.GetSheet();
        item.sprite = m_fadeSprite.GetIndex();
        item.width = m_screenWidth;
        item.height = m_screenHeight;
        item.color = color.GetARGB();
        m_drawList.Add(std::move(item));
    }
    if (m_cursorEnabled && m_cursor) {
        Sprite sprite = m_cursor->GetSprite();
        if (sprite.IsValid()) {
            DrawItem item;
            item.kind = DrawItem::SpriteQuad;
            item.sheet = sprite.GetSheet();
            item.sprite = sprite.GetIndex();
            item.x = m_pointerX - m_cursor->GetHotSpotX();
            item.y = m_pointerY - m_cursor->GetHotSpotY();
            item.width = sprite.Width();
            item.height = sprite.Height();
            m_drawList.Add(std::move(item));
        }
    }
    if (context) {
        QuadBatcher batch(*context, m_quadScratch);
        Font& font = Font::Get();
        Video::ImageBuffer* atlas = font.GetAtlas();
        const float solid = 0.5f / float(FontAtlasSize);
        for (const DrawItem& item : m_drawList.GetItems()) {
            float x0 = float(item.x), y0 = float(item.y);
            float x1 = float(item.x + item.width), y1 = float(item.y + item.height);
            if (item.kind == DrawItem::Text) {
                AddTextQuads(batch, item, m_scale, m_lineScratch);
            } else if (Video::ImageBuffer* texture = item.kind == DrawItem::SpriteQuad ? SheetTexture(item.sheet) : nullptr) {
                SpriteSheet::UVs uv = item.sheet->GetUVs(item.sprite);
                batch.Quad(texture, x0, y0, x1, y1, uv.u0, uv.v0, uv.u1, uv.v1, item.color, item.rotation);
            } else {
                batch.Quad(atlas, x0, y0, x1, y1, solid, solid, solid, solid, item.color, item.rotation);
            }
        }
    }
}

// --- Test driver ---------------------------------------------------------------------------------

Element* UserInterface::FindOpenElement(const System::String& name) const {
    for (DialogInstance* dialog : m_modal.empty() ? m_open : std::vector<DialogInstance*>{m_modal.back()})
        if (Element* e = dialog->FindElement(name.str())) return e;
    return nullptr;
}

bool UserInterface::Click(const System::String& elementName) {
    UpdateLayout();
    Element* element = FindOpenElement(elementName);
    if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
    Rect r = element->GetRect();
    int32 ux = r.x + r.width / 2, uy = r.y + r.height / 2;
    // Through the pointer, so that covering windows, press events and sounds behave as for a player.
    int32 px = ToPixels(ux), py = ToPixels(uy);
    while (ToUnits(px) < ux) ++px;
    while (ToUnits(py) < uy) ++py;
    DialogInstance* target = PointerTarget(m_modal, m_open, ux, uy);
    if (target != element->GetDialog()) return false;
    Element* hit = HitTest(target, ux, uy);
    if (hit != element) return false;
    int32 savedX = m_pointerX, savedY = m_pointerY;
    SetPointer(px, py, true);
    RoutePointer();
    SetPointer(px, py, false);
    RoutePointer();
    SetPointer(savedX, savedY, false);
    return true;
}

bool UserInterface::Type(const System::String& elementName, const System::String& text) {
    Element* element = FindOpenElement(elementName);
    if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
    if (!element->OnText(text)) return false;
    m_focus = element;
    return true;
}

bool UserInterface::Pick(const System::String& comboName, int32 item) {
    auto* combo = Object::Cast<ComboElement>(FindOpenElement(comboName));
    if (!combo || !combo->IsVisible() || !combo->IsEnabled()) return false;
    return combo->PickItem(item);
}

}  // namespace UI
