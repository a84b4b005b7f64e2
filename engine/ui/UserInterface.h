#pragma once
// The interface of one loop: its open dialogs (front to back), the fullscreen fade, the cursor,
// the interface sounds and the pointer. All state lives here; a backend only draws the list
// that Draw produces. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/Color.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"
#include "ui/DrawList.h"
#include "ui/Element.h"
#include "ui/Sprite.h"
#include "ui/TextLayout.h"
#include "ui/UIConstants.h"

namespace Audio { class Scene; class SoundEffect; }
namespace Input { class Device; }
namespace Video { class Context; }

namespace UI {

class Cursor;
class Dialog;
class DialogInstance;
class Element;
class SpriteCapture;

class UserInterface {
public:
    UserInterface();
    ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // --- Dialogs -------------------------------------------------------------------------
    // Queues the dialog; it opens (OnOpened, in front of the others) at the next Update. The
    // interface owns it from now on and deletes it after it has closed.
    void AddDialog(DialogInstance* dialog);
    // Opens the dialog in front of all others and runs the interface until it closes; answers
    // its result. The caller keeps the dialog object and deletes it afterwards.
    int32 ShowDialog(DialogInstance* dialog);
    // Closes an open or queued dialog: OnClosed runs now, the object goes at a safe point.
    void CloseDialog(DialogInstance* dialog);
    // Dialogs added and not opened yet.
    int32 GetAddDialogCount() const { return static_cast<int32>(m_pending.size()); }
    DialogInstance* GetAddDialog(int32 index) const { return m_pending[static_cast<size_t>(index)].dialog; }
    // Open dialogs from front to back.
    DialogInstance* GetFirstDialog() const;
    DialogInstance* GetNextDialog(const DialogInstance* dialog) const;
    int32 GetDialogCount() const { return static_cast<int32>(m_open.size()); }
    bool IsDialogOpen(const DialogInstance* dialog) const;
    // The frontmost open dialog whose visible area contains the point (pixels); null if none.
    DialogInstance* GetFirstContainedDialog(int32 x, int32 y) const;
    // In front of the others; while a question is asked, under it and its dimming unless it is
    // the question or one of its own windows (the tooltip stays in front of all).
    void BringDialogToFront(DialogInstance* dialog);
    // True while a modal dialog runs or an open dialog's resource says it pauses the game.
    bool PausesGame() const;
    // True while the pointer is over an open dialog (set by Update).
    bool IsPointerOverInterface() const { return m_pointerOverInterface; }

    // Every open dialog writes its settings into its settings buffer (before a game is saved).
    void SaveAllSettings();

    // --- Fullscreen fade -----------------------------------------------------------------
    // on: fade to the colour (cover the screen); off: fade the cover away. immediate: no fade.
    void SetFullscreenFade(bool on, System::Color colour, bool immediate);
    void SetFullscreenFadeSprite(const Sprite& sprite) { m_fadeSprite = sprite; }
    const Sprite& GetFullscreenFadeSprite() const { return m_fadeSprite; }
    // 1 when a fade starts, falling to exactly 0 when it has run its course; 0 when none runs.
    float GetFullscreenFadeProgress() const { return m_fadeProgress; }
    // How much the cover hides the screen now, 0 to 1.
    float GetFullscreenFadeAlpha() const;
    System::Color GetFullscreenFadeColor() const { return m_fadeColor; }

    // --- Cursor --------------------------------------------------------------------------
    void SetCursor(const Cursor* cursor) { m_cursor = cursor; }
    const Cursor* GetCursor() const { return m_cursor; }
    void EnableCursor(bool enable) { m_cursorEnabled = enable; }
    bool IsCursorEnabled() const { return m_cursorEnabled; }

    // --- Sounds --------------------------------------------------------------------------
    void SetAudioScene(Audio::Scene* scene) { m_audioScene = scene; }
    Audio::Scene* GetAudioScene() const { return m_audioScene; }
    void SetSound(int32 slot, const Audio::SoundEffect* effect);
    const Audio::SoundEffect* GetSound(int32 slot) const;
    // Plays the sound of a slot through the audio scene (nothing without scene or sound).
    void Play(int32 slot);
    // How often each slot was asked to play (the headless check that a sound was made).
    int32 GetPlayCount(int32 slot) const;

    // --- Screen and scale ----------------------------------------------------------------
    // Interface units times the scale are pixels.
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    void SetScreenSize(int32 width, int32 height);
    int32 GetScreenWidth() const { return m_screenWidth; }
    int32 GetScreenHeight() const { return m_screenHeight; }
    // The screen in interface units.
    int32 GetScreenUnitsWidth() const;
    int32 GetScreenUnitsHeight() const;

    // --- Frame ---------------------------------------------------------------------------
    // Opens queued dialogs, routes the pointer, runs timers, fades, OnUpdate and layouts;
    // answers the interface's cursor index (hand over something clickable, else arrow).
    // Dialog timers and the tooltip delay are the player's own waits: with a clock that drives
    // the frames (a window) they pass by that clock, however slow the frames and however few
    // steps a frame runs; without one (tests, scripts, recorded runs) by the steps given here.
    int32 Update(float seconds);
    int32 Update(System::Time dt) { return Update(dt.AsSeconds()); }
    // Builds the draw list (dialogs back to front, then the fade) and hands it to the context.
    void Draw(Video::Context* context);
    void Draw(Video::Context& context) { Draw(&context); }
    const DrawList& GetDrawList() const { return m_drawList; }
    // Frames laid out and drawn so far (tests).
    int32 GetDrawnFrames() const { return m_drawnFrames; }
    // Lays out every open dialog now (Update does this too). Skipped when nothing a layout reads
    // changed since the last one: no element, screen size or set of open dialogs.
    void UpdateLayout();
    // Lays out even when nothing changed (tests compare it with the kept layout).
    void ForceLayout();
    // Layouts actually worked out so far (tests).
    int32 GetLayoutCount() const { return m_layoutCount; }

    // --- Pointer and keys (fed by the loop from the input layer, or by tests) -------------
    // Pointer position in pixels and the state of its main button.
    void SetPointer(int32 x, int32 y, bool buttonDown);
    // The main button went down and came up again (or the other way) since the last frame, which
    // its held state does not show: the next Update routes both, so the click is not lost.
    void AddPointerTap() { m_pointerTap = true; }
    // The same from the raw mouse (position axes, the left button, its taps and the wheel). A
    // read of the devices gives its taps and wheel once: a handler that steps the game (which
    // reads the pointer again) does not get the click that called it a second time.
    void ReadPointer(const Input::Device& device);
    int32 GetPointerX() const { return m_pointerX; }
    int32 GetPointerY() const { return m_pointerY; }
    // The main button is held; it went down in this frame's pointer passes.
    bool IsPointerDown() const { return m_pointerDown; }
    bool WasPointerPressed() const { return m_pointerPressed; }
    // Asks whether a key-map input was pressed this frame (hot keys of buttons); without one the
    // engine's key map answers.
    void SetHotKeyQuery(std::function<bool(int32 inputId)> query) { m_hotKeyQuery = std::move(query); }
    // The wheel turned this many steps this frame (positive: away from the player); it goes to
    // the element under the pointer, or the nearest parent that scrolls.
    void InjectWheel(int32 steps) { m_wheel += steps; }
    // Text typed this frame goes to the focused edit element.
    void InjectText(const System::String& text);
    // An editing key (EditKey) for the focused element; false when nothing took it.
    bool InjectKey(int32 key);
    // The keyboard of this frame: its typed text, as InjectText, then the editing keys pressed,
    // as InjectKey.
    void ReadKeys(const Input::Device& device);
    // True while a focused edit, number edit or spinner takes the keyboard: the game's own key
    // polls (camera keys, Cancel) leave the keys alone meanwhile, as the hot keys do.
    bool HoldsKeyboard() const;
    // The input clicked a button by its hot key in this frame (the game leaves it alone then).
    bool TookInput(int32 input) const;
    Element* GetFocus() const { return m_focus; }
    // The element that takes typed text and editing keys; the one losing it commits its text.
    void SetFocus(Element* element);

    // --- Tooltips -------------------------------------------------------------------------
    // An element shows its tooltip once the pointer has rested on it for TooltipDelaySeconds:
    // its tooltip window when it names one, else its tooltip text in a framed box that the
    // interface draws by the pointer, inside the screen.
    // The open tooltip window (null when none, also while a text tooltip shows).
    DialogInstance* GetTooltip() const { return m_tooltip; }
    // The element the pointer rests on that has a tooltip (shown or still waiting).
    Element* GetTooltipElement() const { return m_tipElement; }
    // The text of the tooltip that shows now, in a window or a box; empty when none shows.
    System::String GetTooltipText() const;
    // Where the last drawn text box was (pixels); only meaningful while one shows.
    bool IsTextTooltipShown() const { return m_tipShown; }
    const Rect& GetTextTooltipRect() const { return m_tipRect; }

    // --- Layout dump -------------------------------------------------------------------------
    // A line the layout dump adds as "state <key> <value>" for a script to wait on (the tool in
    // hand, the camera...). The game sets the busy ones only while the dump is on.
    void SetDumpState(const char* key, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& GetDumpState() const { return m_dumpState; }

    // --- Scripts' view of buttons -----------------------------------------------------------
    // A plain button was clicked: it carries FlagSelected until the next Update.
    void MarkClicked(Element* button);

    // --- Sprite capture ---------------------------------------------------------------------
    // The next Draw copies what lies in the viewport (interface units) into the capture; the
    // caller keeps the capture. EndSpriteCapture answers whether a frame was captured and
    // lets the capture go.
    void BeginSpriteCapture(SpriteCapture* capture, const Rect& viewport);
    bool EndSpriteCapture(SpriteCapture* capture);
    bool IsCapturePending() const { return m_capture != nullptr; }

    // A modal dialog's nested loop calls this once per frame before updating the interface:
    // the engine pumps input and draws there. frame counts this dialog's frames from 0.
    // Returning false abandons the dialog (result 0).
    using ModalPump = std::function<bool(UserInterface&, int32 frame)>;
    void SetModalPump(ModalPump pump) { m_modalPump = std::move(pump); }
    // The pump of every interface that sets none: the engine's main loop installs its own, so
    // that the game's interfaces keep the window going during their questions too.
    static void SetDefaultModalPump(ModalPump pump) { s_defaultModalPump = std::move(pump); }
    // What lies behind the interface (the game's world): Draw calls it first while a modal
    // dialog runs, so that the question is asked over the scene rather than a blank screen.
    void SetModalBackdrop(std::function<void(Video::Context*)> backdrop) { m_modalBackdrop = std::move(backdrop); }

    // --- Test driver: act on elements of the open dialogs by name (front dialog first) -----
    Element* FindOpenElement(const System::String& name) const;
    // Presses and releases the pointer over the element, as a player would; of several with the
    // name, the first in view. False when the element is missing, hidden, disabled or covered by
    // another dialog.
    bool Click(const System::String& elementName);
    // Focuses an edit element and types the text into it.
    bool Type(const System::String& elementName, const System::String& text);
    // Chooses an item of a combo element (event 20).
    bool Pick(const System::String& comboName, int32 item);
    // Presses a key-map input for one frame (hot keys).
    void PressInput(int32 inputId) { m_injectedInputs.push_back(inputId); }

    // --- Used by dialogs and elements ------------------------------------------------------
    // Delivers an element event to the dialog that holds the element.
    void SendEvent(Element* element, int32 type, int32 a = 0, int32 b = 0, int32 c = 0, void* data = nullptr);
    // An element is going away: drop every pointer the interface keeps to it.
    void ForgetElement(const Element* element);
    // Every window made for this interface is known to it, so that either may go first.
    void RegisterDialog(DialogInstance* dialog);
    // A dialog object is being deleted: it leaves every list without callbacks.
    void ForgetDialog(const DialogInstance* dialog);
    // Pixel <-> interface unit conversion.
    int32 ToUnits(int32 pixels) const;
    int32 ToPixels(int32 units) const;

private:
    struct PendingDialog {
        DialogInstance* dialog;
        bool owned;
    };
    void OpenDialog(DialogInstance* dialog, bool owned);
    // Where a window opened or brought to the front goes in m_open (see BringDialogToFront).
    size_t FrontSlot(const DialogInstance* dialog) const;
    void DestroyClosed();
    void RoutePointer();
    void RoutePointerPasses();
    void RunHotKeys();
    Element* HitTest(DialogInstance* dialog, int32 ux, int32 uy) const;
    bool ClickElement(Element* element, int32 ux, int32 uy);
    void CloseCombosExcept(const Element* keep);
    DialogInstance* PointerTarget(int32 ux, int32 uy) const;
    void RouteWheel(int32 ux, int32 uy);
    void UpdateTooltip(float seconds, int32 ux, int32 uy);
    // What the player's waits take from this update (see Update).
    float WaitedSeconds(float seconds);
    void LayOutOpenDialogs(int32 screenWidth, int32 screenHeight);
    void CloseTooltip();
    void DrawWindowPanel(const Element& root);
    void DrawTextTooltip();
    void RefreshButtonStates();
    void CaptureFrame();

    std::vector<DialogInstance*> m_open;        // front first
    std::vector<PendingDialog> m_pending;
    std::vector<DialogInstance*> m_closed;      // owned, closed, deleted at a safe point
    std::vector<DialogInstance*> m_owned;       // open dialogs the interface deletes
    std::vector<DialogInstance*> m_modal;       // running modal dialogs, innermost last
    std::vector<DialogInstance*> m_known;       // every live window made for this interface
    int32 m_dispatchDepth = 0;

    Sprite m_fadeSprite;
    System::Color m_fadeColor = 0xFF000000u;
    float m_fadeFrom = 0.0f;
    float m_fadeTo = 0.0f;
    float m_fadeProgress = 0.0f;
    System::Time m_fadeElapsed;

    const Cursor* m_cursor = nullptr;
    bool m_cursorEnabled = false;

    Audio::Scene* m_audioScene = nullptr;
    // The sounds of a modal question play here, not in the scene the interface was given: that
    // is a game's, which its saves hold, and a question answered must leave the town as it was.
    std::unique_ptr<Audio::Scene> m_questionAudio;
    const Audio::SoundEffect* m_sounds[SoundSlotCount] = {};
    int32 m_playCounts[SoundSlotCount] = {};

    float m_scale = 1.0f;
    int32 m_screenWidth = 1920;
    int32 m_screenHeight = 1080;

    int32 m_pointerX = 0;
    int32 m_pointerY = 0;
    bool m_pointerDown = false;
    bool m_pointerWasDown = false;
    bool m_pointerPressed = false;
    bool m_pointerTap = false;        // a press and release came between two frames
    uint64 m_pointerReadSerial = 0;   // the device read whose taps and wheel were taken
    uint64 m_keysReadSerial = 0;      // the device read whose text and editing keys were taken
    bool m_frameHadPress = false;
    bool m_pointerOverInterface = false;
    // The window RoutePointer found under the pointer; valid while nothing since could have
    // moved, opened or closed one (no press, drag, release, wheel or hot key), so that the
    // tooltip need not search the windows a second time.
    DialogInstance* m_routedTarget = nullptr;
    bool m_routedTargetValid = false;
    Element* m_pressed = nullptr;     // the element the current press started on
    Element* m_hover = nullptr;
    Element* m_focus = nullptr;
    int32 m_wheel = 0;
    std::vector<Element*> m_clicked;      // plain buttons showing their click until the next Update
    Element* m_tipElement = nullptr;      // the element the pointer rests on that has a tooltip
    float m_tipTime = 0.0f;
    // The clock reading of the last update, when frames run by a clock.
    double m_lastClock = -1.0;
    DialogInstance* m_tooltip = nullptr;  // owned through m_owned while open
    bool m_tipShown = false;              // the text of m_tipElement shows in the interface's box
    std::vector<std::pair<std::string, std::string>> m_dumpState;   // in the order first set
    Rect m_tipRect;
    SpriteCapture* m_capture = nullptr;
    Rect m_captureViewport;
    bool m_captured = false;
    std::function<void(Video::Context*)> m_modalBackdrop;
    std::function<bool(int32)> m_hotKeyQuery;
    std::vector<int32> m_injectedInputs;
    std::vector<int32> m_usedInputs;      // inputs that clicked a button this frame
    ModalPump m_modalPump;
    static inline ModalPump s_defaultModalPump;

    DrawList m_drawList;
    int32 m_drawnFrames = 0;
    // What the last layout was worked out from.
    uint64 m_laidOutSerial = 0;
    bool m_layoutKept = false;
    uint32 m_laidOutFont = 0;
    int32 m_laidOutWidth = 0, m_laidOutHeight = 0;
    std::vector<std::pair<const DialogInstance*, const Element*>> m_laidOut;
    int32 m_layoutCount = 0;
    // What the buttons' states were last brought up to date with.
    bool m_buttonsKept = false;
    uint64 m_buttonsEnableSerial = 0, m_buttonsLayoutSerial = 0;
    std::vector<DialogInstance*> m_buttonsOpen;
    // The window the pointer found last, and what it was found among.
    struct PointerAnswer {
        bool valid = false;
        int32 x = 0, y = 0;
        uint64 pointerSerial = 0, layoutSerial = 0;
        int32 layoutCount = 0;
        const DialogInstance* tooltip = nullptr;
        std::vector<DialogInstance*> open;
        DialogInstance* target = nullptr;
    };
    mutable PointerAnswer m_pointerAnswer;
    std::vector<QuadVertex> m_quadScratch;   // kept between frames: drawing allocates nothing
    std::vector<TextLine> m_lineScratch;
};

}  // namespace UI
