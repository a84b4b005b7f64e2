#pragma once
// A developer's aid: with STEADING_UI_DUMP=<file> set, every drawn frame whose interface changed
// rewrites the file with the open windows and their visible elements, one line each, so that a
// script driving the game by real input can aim at an element by name. Nothing is written
// without the variable.
//
// Lines, tab separated:
//   screen  <width> <height> <scale percent>
//   state   fade <percent of the screen the fullscreen fade covers; 0 when none runs>
//   state   tooltip <resource path of the window> <path of names of the element>  (or "-": none up)
//   state   <key> <value...>  what the loop running says of itself (UserInterface::SetDumpState):
//           loop <menu|loading|town>; in a town: tool <tool class> <template path or ->,
//           drag <0|1 a drag or road is pending>, camera <look-at x y z> <yaw> <distance> <flying 0|1>,
//           follow <0|1>, speed <game speed> <paused 0|1>
//   dialog  <order, 0 frontmost> <resource path>
//   element <order> <path of names from the root> <kind> <x> <y> <width> <height> <enabled>
//           <clickable> <hot-key input> <shown text> <tooltip text>
// An open combo box adds one element line a row of its list (kind ComboRow, named listRow<i>).
// Rectangles are in pixels from the screen's top-left corner; text has tabs and line breaks as
// spaces. Beside the dump, <file>.frame holds the count of frames drawn so far, so that a script
// can wait until what the dump shows has been drawn.
#include <string>

namespace UI {

class UserInterface;

class LayoutDump {
public:
    // The file named by STEADING_UI_DUMP, or empty.
    static const std::string& Path();
    // The dump of the interface as it stands.
    static std::string Describe(UserInterface& ui);
    // Writes the dump when it differs from the last one written (atomically: readers never see
    // half a file).
    static void WriteIfChanged(UserInterface& ui);
    // Counts a frame drawn, in <file>.frame.
    static void NoteFrameDrawn();
};

}  // namespace UI
