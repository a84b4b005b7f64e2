#pragma once
// Small helpers for the graphics resources read from text.
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/String.h"

namespace Graphics {

// Fails the stream for a value that was read but makes no sense (an unknown shape, a node
// that does not exist): in resource text the message names the file, the line and the field.
inline void FailField(IO::Serializer& s, const char* label, const System::String& message) {
    if (IO::TextReader* reader = s.GetStream().GetTextReader()) reader->FailValue(label, message);
    else s.Fail(System::String(label ? label : "") + ": " + message);
}

}  // namespace Graphics
