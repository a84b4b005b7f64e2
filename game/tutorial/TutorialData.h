#pragma once
// The tutorial in data: a Tutorial is its steps, the template whose description window shows
// them (a window with a TutorialUI controller) and the scenario that follows; a step holds its two
// texts, its pictures, the setups applied while it is shown and the goals that end it.
//
//   TutorialStep camera {
//       resumePoint = true
//       texts = ref "Dialog/StringTable.rsc:tutorial"  preTextKey = "CameraIntro"
//       images = [ ref "Game/Tutorial/Images.rsc:keyLeft" ]
//       setups = [ ref "Game/Tutorial/Setups.rsc:lookAtStart" ]
//       goals = [ ref "Game/Tutorial/Goals.rsc:movedCamera" ]
//   }
#include <vector>

#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

class ComponentDescription;
class TutorialGoal;
class TutorialImage;
class TutorialSetup;
namespace UI { class StringTable; }

class TutorialStep : public Object::External {
    OBJECT_RESOURCE_TYPE(TutorialStep)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    bool resumePoint = false;
    Object::ExternalPtr<UI::StringTable> texts;
    System::String preTextKey;
    System::String postTextKey;
    std::vector<Object::ExternalPtr<TutorialImage>> images;
    std::vector<Object::ExternalPtr<TutorialSetup>> setups;
    std::vector<Object::ExternalPtr<TutorialGoal>> goals;
};

class Tutorial : public Object::External {
    OBJECT_RESOURCE_TYPE(Tutorial)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetStepCount() const { return static_cast<int32>(steps.size()); }
    // Null past the list or for a step that did not load.
    TutorialStep* GetStep(int32 index) const;
    // Why the data cannot run (no steps, a step missing, no window template); empty when it can.
    System::String CheckRunnable() const;

    std::vector<Object::ExternalPtr<TutorialStep>> steps;
    Object::ExternalPtr<ComponentDescription> window;
    int32 nextScenario = -1;
};

namespace TutorialIO {
// An array of references: the count, then each reference (a reference of another class reads as
// null). The dependency pass only loads what they name.
template <class T>
void SerializeRefs(IO::Serializer& s, std::vector<Object::ExternalPtr<T>>& refs, const char* label);
}  // namespace TutorialIO

#include "io/Serializer.h"

template <class T>
void TutorialIO::SerializeRefs(IO::Serializer& s, std::vector<Object::ExternalPtr<T>>& refs, const char* label) {
    int32 count = static_cast<int32>(refs.size());
    if (!s.BeginArray(count, label, 1)) return;
    if (s.IsReading() && !s.IsDependencyPass()) refs.assign(static_cast<size_t>(count), Object::ExternalPtr<T>());
    for (auto& r : refs) r.Serialize(s, nullptr);
    s.EndArray();
}
