#pragma once
// Reporting a bad value found while reading a resource: in resource text the message names the
// file, the line and the field; on a binary stream it names the stream.
#include "io/Serializer.h"
#include "io/TextReader.h"

namespace UI::Detail {

inline void FailField(IO::Serializer& s, const char* label, const System::String& message) {
    if (IO::TextReader* reader = s.GetStream().GetTextReader()) reader->FailValue(label, message);
    else s.Fail(s.GetStream().GetName() + ": " + message);
}

}  // namespace UI::Detail
