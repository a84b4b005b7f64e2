#pragma once
// A value read from a resource or a save that is out of range fails the stream; in resource text
// the error names the file and the line of the field, as every other reading error does.
#include "io/Serializer.h"
#include "io/Stream.h"
#include "io/TextReader.h"
#include "system/String.h"

namespace EntityIO {

inline void FailField(IO::Serializer& s, const char* label, const System::String& why) {
    if (IO::TextReader* text = s.GetStream().GetTextReader()) text->FailValue(label, why);
    else s.Fail(why);
}

}  // namespace EntityIO
