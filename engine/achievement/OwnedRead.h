#pragma once
// Reading saved progress objects that one owner holds alone (an achievement's instance, a goal
// list's goals, a goal's tutorial). A damaged save can name an object read before where a new one
// belongs; taken as it is, it would have two owners and be freed twice, so the load fails there.
#include "io/Serializer.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

namespace Achievement {

// The object the reference makes, or null (the stream failed when it named an older one).
// what names the object in the error; label is the field's name as written.
template <class T>
T* ReadOwned(IO::Serializer& s, const char* label, const char* what) {
    Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
    const int32 before = scope ? scope->GetReadCount() : 0;
    T* object = nullptr;
    Object::InternalBasePtr::SerializeAs(s, object, label);
    if (object && !(scope && scope->GetReadCount() > before && scope->GetRead(before) == object)) {
        s.Fail(System::String::Format("the saved %s names an object that another part of the save holds", what));
        return nullptr;
    }
    return object;
}

// After an owner freed what it read (a dropped instance), the load forgets the objects made from
// index first on, so that nothing later in the load reaches them.
inline void ForgetReadFrom(IO::Serializer& s, int32 first) {
    Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
    if (!scope) return;
    for (int32 i = first; i < scope->GetReadCount(); ++i) scope->ForgetRead(i);
}

inline int32 ReadCount(IO::Serializer& s) {
    Object::PersistScope* scope = Object::PersistScope::Find(s.GetStream());
    return scope ? scope->GetReadCount() : 0;
}

}  // namespace Achievement
