#pragma once
// A goal: one condition of an achievement. The game derives its goal kinds from it; the base
// keeps the goal's text. At run time each goal gets a GoalInstance of GetInstanceType.
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class StringTable; }

namespace Achievement {

enum GoalState : int32 {
    GoalNotMet = 0,
    GoalMet = 1,
    GoalFailed = 2,
};

class Goal : public Object::External {
    OBJECT_TYPE(Goal)

    Goal() = default;
    ~Goal() override = default;

    int32 GetFileVersion() const override { return 1; }
    // The base part of every goal: the string table and the text key, in their own block.
    // Subclasses call it first and then write their own block.
    bool Serialize(IO::Stream& stream) override;

    // GoalNotMet, GoalMet or GoalFailed, from the running game.
    virtual int32 Evaluate() const { return GoalNotMet; }
    // The runtime class that tracks this goal (a GoalInstance or a subclass).
    virtual Object::Type GetInstanceType() const;

    UI::StringTable* GetStringTable() const { return m_stringTable; }
    const System::String& GetText() const { return m_text; }

protected:
    Object::ExternalPtr<UI::StringTable> m_stringTable;
    System::String m_text;
};

}  // namespace Achievement
