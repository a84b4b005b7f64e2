/*
 * Registers the recording types under their base names and serializes the window's remembered
 * number plus optional padding.
 */
#include "UITestSupport.h"

#include "io/Serializer.h"

OBJECT_REGISTER(RecorderUI, "UI::DialogController");
OBJECT_REGISTER(RecordingDialog, "UI::DialogInstance");

void RecordingDialog::OnSerializeSettings(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    s.Serialize(remembered);
    // Counted in int32 values: 3 adds three zeros, 0 or less adds none.
    for (int32 i = 0; i < settingsPadding; ++i) {
        int32 zero = 0;
        s.Serialize(zero);
    }
}
