#pragma once
// Range checks of resource fields: a bad value fails the stream at the field just read, so the
// error names the file and line in resource text.
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "system/String.h"

namespace DataField {

// True while the serializer reads real data (not writing, not the dependency pass, not failed).
inline bool Reading(const IO::Serializer& s) { return s.IsReading() && !s.IsDependencyPass() && !s.HasFailed(); }

inline void Fail(IO::Serializer& s, const char* label, const System::String& why) {
    if (IO::TextReader* text = s.GetStream().GetTextReader()) text->FailValue(label, why);
    else s.Fail(System::String(label) + ": " + why);
}

// Fails the field unless ok (checked only while reading).
inline void Check(IO::Serializer& s, bool ok, const char* label, const System::String& why) {
    if (Reading(s) && !ok) Fail(s, label, why);
}

}  // namespace DataField
