/*
 * Reads and writes tutorials and their steps, and refuses a tutorial that could not run. Steps,
 * images, setups and goals are lists of references that go through one shared array helper. When a
 * tutorial comes from resource text, its steps and window are checked right after the read.
 */
#include "game/tutorial/TutorialData.h"

#include "game/entity/ComponentDescription.h"
#include "game/tutorial/ContentChecks.h"
#include "game/tutorial/TutorialGoals.h"
#include "game/tutorial/TutorialImages.h"
#include "game/tutorial/TutorialSetups.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(Tutorial, "Object::External");
OBJECT_REGISTER(TutorialStep, "Object::External");

namespace {
constexpr int32 BlockVersion = 0;
}

bool TutorialStep::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    s.Serialize(resumePoint, "resumePoint");
    texts.Serialize(s, "texts");
    s.Serialize(preTextKey, "preTextKey");
    s.Serialize(postTextKey, "postTextKey");
    TutorialIO::SerializeRefs(s, images, "images");
    TutorialIO::SerializeRefs(s, setups, "setups");
    TutorialIO::SerializeRefs(s, goals, "goals");
    return !s.HasFailed();
}

bool Tutorial::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    TutorialIO::SerializeRefs(s, steps, "steps");
    window.Serialize(s, "window");
    s.Serialize(nextScenario, "nextScenario");
    if (ContentChecks::IsReadingText(s)) {
        // A tutorial that cannot run would stop the game at its first frame; say so here.
        const System::String why = CheckRunnable();
        // The window's controller is looked at only once CheckRunnable has found nothing wrong,
        // which also means that a window template is there.
        if (!why.IsEmpty()) ContentChecks::Fail(s, "steps", why);
        else if (!ContentChecks::HasTutorialWindow(window))
            ContentChecks::Fail(s, "window", "the template's window has no TutorialUI controller");
    }
    return !s.HasFailed();
}

TutorialStep* Tutorial::GetStep(int32 index) const {
    // With three steps, indices 0 to 2 are looked up, while -1 and 3 give null.
    return index >= 0 && index < GetStepCount() ? steps[static_cast<size_t>(index)].Get() : nullptr;
}

// Reports the first problem only, with steps tested before the window. An index in the message
// counts from 0.
System::String Tutorial::CheckRunnable() const {
    if (steps.empty()) return "a tutorial needs at least one step";
    for (int32 i = 0; i < GetStepCount(); ++i)
        if (!GetStep(i)) return System::String::Format("step %d is not a TutorialStep", i);
    if (!window) return "a tutorial needs the template of its window";
    return System::String();
}
