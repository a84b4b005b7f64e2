#pragma once
// Watches the typed values a binary stream reads, for tools that need to know what the bytes of
// a save say (the whole-game fuzzer changes one field and keeps the rest well-formed). Only the
// serializer's field-by-field path reports: a memory buffer moves its values inline and is never
// watched, so the game's own loads pay nothing.
#include "system/Types.h"

namespace IO {

class FieldObserver {
public:
    enum class Kind : uint8 {
        Integer,     // a number the game steps or counts with (an enum, a timer's ticks ...)
        Float,       // a float or a double
        Structure,   // a number the graph's shape hangs on (a class or resource table index)
    };
    virtual ~FieldObserver() = default;

    // A number of size bytes read at position, with the field's name where the code gives one
    // (null otherwise; valid only during the call). A later report at the same position (a
    // reference, a table index) says more about the same bytes.
    virtual void OnNumber(int64 position, int32 size, Kind kind, const char* label) = 0;
    // An object reference read at position as index (-1 none) when known objects had been read;
    // index == known starts a new object. expected is the object layer's type the field holds.
    virtual void OnReference(int64 position, int32 index, int32 known, const void* expected) = 0;
    // A new object, numbered index, recreated as type (the object layer's type information); its
    // own fields follow until the matching end.
    virtual void OnObject(int32 index, const void* type) = 0;
    virtual void OnObjectEnd(int32 index) = 0;
};

}  // namespace IO
