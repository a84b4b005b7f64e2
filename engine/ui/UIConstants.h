#pragma once
// Numbers of the interface layer that callers and resources rely on, with the reason for each.
#include "system/Types.h"

namespace UI {

// Event types reported to OnElementEvent.
enum EventType : int32 {
    EventPress = 2,        // a, b: pointer position in interface units
    EventRelease = 5,
    EventActivate = 8,     // 8 to 10: the window was activated
    EventActivateEnd = 10,
    EventClick = 18,       // click on a button, toggle of a check box, click on a tab header
    EventTimer = 19,       // a dialog timer ran out (id = timer id)
    EventCombo = 20,       // the current combo item changed (a = new item index)
    EventSpinner = 21,
    EventButtonBar = 22,
    EventSlider = 23,
};

// Element flags. Callers switch these with SetFlagsOnOff.
constexpr uint32 FlagHidden = 0x1;
constexpr uint32 FlagDisabled = 0x2;
constexpr uint32 FlagReceivesPresses = 0x10000;   // presses and releases reach OnElementEvent (drag borders, icons)
constexpr uint32 FlagHalfAlpha = 0x40000;
// The two state bits scripts read (the tutorial's button goals) keep their meaning for as long
// as the state lasts, unlike the pointer's passing hover and press:
// selected: a ticked check box or radio button, the active tab header, and a plain button
// during the frame after its click (set by the click, cleared by the next Update).
constexpr uint32 FlagSelected = 0x400000;
// unavailable: the button cannot be used now (disabled itself or through a parent); the
// interface refreshes it on every button of the open windows each Update.
constexpr uint32 FlagUnavailable = 0x800000;
// Refuses the pointer and hot keys for this element only: a window locked by the tutorial
// with a few elements unlocked answers through those.
constexpr uint32 FlagTutorialLock = 0x1000000;
constexpr uint32 FlagPointerOver = 0x02000000;    // the pointer rests on the element now
constexpr uint32 FlagPointerDown = 0x04000000;    // the press the pointer holds began on it
constexpr uint32 FlagNeedsSize = 0x08000000;      // the natural size is computed again at the next layout
// On a window's root: no panel behind it (a layer over the whole screen, such as a pointer that
// guides the player, rather than a window).
constexpr uint32 FlagPlainWindow = 0x20000000;

// Interface sound slots, in the order of the global sound list's first five entries.
enum SoundSlot : int32 {
    SoundAlert = 0,
    SoundButtonDown = 1,
    SoundButtonUp = 2,
    SoundBeginDrag = 3,
    SoundEndDrag = 4,
    SoundSlotCount = 5,
};

// Cursor indices the interface answers from Update.
enum CursorIndex : int32 {
    CursorArrow = 0,
    CursorHand = 1,
};

// The audio scene's channel for interface sounds (the game pauses channels 2 to 4 only).
constexpr int32 InterfaceSoundType = 1;
// The voice bit of the scene a modal question plays its sounds through (see Audio::Scene).
constexpr uint32 QuestionVoiceBit = 0x80000000u;

// Headless text metric: every character is this wide and every line this high, in interface
// units, so that text sizes (and the layouts built on them) repeat on every machine.
constexpr int32 CharacterWidth = 8;
constexpr int32 LineHeight = 16;

// The interface font (fonts-dejavu-core); STEADING_FONT names another file.
constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The glyph atlas is one texture this many pixels square: room for a few thousand glyphs in
// the handful of sizes an interface uses.
constexpr int32 FontAtlasSize = 1024;
// Text larger than this (pixels per line) is a runaway scale, not something anyone reads.
constexpr int32 MaxFontPixels = 256;

// A fullscreen fade runs this long (seconds); callers wait for its progress to reach exactly 0.
constexpr float FullscreenFadeSeconds = 0.5f;

// Parameters a text element substitutes for "{0}" .. "{2}" in its text.
constexpr int32 MaxTextParameters = 3;

// A modal dialog's nested loop advances the interface by this step (seconds) when the engine
// gives it no time of its own (headless runs use the same fixed step as the main loop).
constexpr float ModalStepSeconds = 1.0f / 60.0f;

// A modal dialog that nothing can answer (no window, so no player) gives up with result 0
// after this many frames (ten minutes at the fixed step) instead of hanging the run.
constexpr int32 MaxUnansweredModalFrames = 60 * 60 * 10;

// Dialog timers run at most this long (a year, in seconds); longer is a caller's mistake and
// would overflow the tick count.
constexpr float MaxTimerSeconds = 365.0f * 24.0f * 3600.0f;

// A frame that stalled for many intervals catches up this many timer events at most; the rest
// are dropped rather than flooding the window.
constexpr int32 MaxTimerEventsPerFrame = 64;

// A tree deeper than this is a broken resource (a template that contains itself), not a layout.
constexpr int32 MaxElementDepth = 64;

// A table larger than this is a caller's runaway count, not a list anyone scrolls through.
constexpr int32 MaxTableCells = 1 << 16;

// Combo drop-down rows are this high, in interface units.
constexpr int32 ComboRowHeight = LineHeight + 4;

// A tooltip opens once the pointer has rested this long on its element (seconds), this far
// (interface units) below and right of the pointer so that it never sits under it.
constexpr float TooltipDelaySeconds = 0.6f;
constexpr int32 TooltipOffset = 16;

// The tooltip of an element that names no tooltip window: its text in a small framed box, at
// most this wide (interface units) before it breaks into lines, with this much room around it.
constexpr int32 TooltipMaxWidth = 320;
constexpr int32 TooltipPadding = 4;

// The one look every window shares (ARGB): a panel behind its elements and a frame around it.
// Padding up to WindowPanelMargin frames the content; a side padded more places the window
// instead (a pop-up bar beside its button) and the panel keeps to the content there.
constexpr uint32 WindowPanelColor = 0xFF1C2229u;
constexpr uint32 WindowFrameColor = 0xFFB09A6Au;
constexpr uint32 WindowFrameShade = 0xFF0C0F12u;
constexpr int32 WindowPanelMargin = 24;
constexpr int32 WindowPanelMinMargin = 4;
// What lies under a modal window is dimmed by this cover.
constexpr uint32 ModalDimColor = 0x90000000u;
// Buttons: resting, under the pointer, held, and ticked or active (a tool in use, a tab shown).
constexpr uint32 ButtonColor = 0xF0343E4Au;
constexpr uint32 ButtonHoverColor = 0xF04C5C6Eu;
constexpr uint32 ButtonPressedColor = 0xF0222830u;
constexpr uint32 ButtonSelectedColor = 0xF0665A3Au;
constexpr uint32 ButtonFrameColor = 0xFF7A868Fu;
constexpr uint32 ButtonHoverFrameColor = 0xFFE8D49Au;
constexpr uint32 DisabledTextColor = 0xFF8A8A8Au;
// Behind the selected text of an edit field.
constexpr uint32 SelectionBandColor = 0xFF2E5A8Cu;
// An open combo box's list: opaque, since it lies over other elements of its window.
constexpr uint32 ComboListColor = 0xFF202428u;
constexpr uint32 ComboListCurrentColor = 0xFF404A56u;
// Text over a fill of any colour gets this shadow one pixel down and right.
constexpr uint32 TextShadowColor = 0xE0000000u;

// The up and down buttons of a spinner take this much of its right side.
constexpr int32 SpinnerButtonWidth = 12;
// The arrow on each of them, light on the button's dark face.
constexpr uint32 SpinnerArrowColor = 0xFFE8E4D8u;
// A slider's thumb and a scroll bar's width, and the least length of a scroll thumb.
constexpr int32 SliderThumbWidth = 8;
// A slider's value stands right of its track, this far from it, never under the thumb.
constexpr int32 SliderValueGap = 6;
constexpr int32 ScrollBarWidth = 12;
constexpr int32 MinScrollThumb = 8;
// One wheel step scrolls a container this far; a slider moves this fraction of its range.
constexpr int32 WheelScrollUnits = 3 * LineHeight;
constexpr float SliderWheelFraction = 0.05f;

// Limits a resource may give: more would be a typo rather than a design.
constexpr int32 MaxGraphDivisions = 100;
constexpr int32 MaxGraphPoints = 4096;   // per series; AddGraphPoint ignores the rest
constexpr int32 MaxGraphs = 64;
constexpr int32 MaxBorderThickness = 64;
constexpr int32 MaxEditLength = 1024;
// A number edit takes at most this many digits (an int32 has ten).
constexpr int32 MaxNumberDigits = 10;

// Document text: list items are indented this far, and a title font is this much larger.
constexpr int32 ListIndent = 2 * CharacterWidth;
constexpr int32 TitleScalePercent = 150;
// A document with more links than this is broken markup, not a help page.
constexpr int32 MaxDocumentLinks = 1024;

// Keys a focused edit takes (codes of the keyboard device).
enum EditKey : int32 {
    EditKeyBackspace,
    EditKeyDelete,
    EditKeyEnter,
    EditKeyEscape,
    EditKeyLeft,
    EditKeyRight,
    EditKeyHome,
    EditKeyEnd,
    EditKeyUp,
    EditKeyDown,
    EditKeySelectAll,   // Ctrl+A: what is typed next replaces the whole text
    EditKeyCount,
};

}  // namespace UI
