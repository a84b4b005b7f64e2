#pragma once
// What ends a tutorial step: each goal tests one condition of the interface or the town every
// frame; the step ends in the first frame in which all of its goals hold.
#include "game/terrain/DescriptionRef.h"
#include "game/tutorial/ResourceRef.h"
#include "object/External.h"
#include "system/String.h"
#include "system/Time.h"

class TutorialInstance;
namespace IO { class Serializer; }

class TutorialGoal : public Object::External {
    OBJECT_TYPE(TutorialGoal)

    int32 GetFileVersion() const override { return 1; }
    // The base's own (empty) block; the subclasses write it first.
    bool Serialize(IO::Stream& stream) override;
    virtual bool IsMet(System::Time time, TutorialInstance* instance) const = 0;
    // What the goal remembers of the town when its step is shown, handed back to WhyNotMet.
    virtual int32 Baseline() const { return 0; }
    // The key, in the step's own texts, of the words that tell the player why something done
    // during the step does not count; empty while there is nothing to explain.
    virtual System::String WhyNotMet(int32 baseline) const { (void)baseline; return {}; }
};

// A button is selected (clicked this frame, ticked, the active tab), or with inverted, available.
class TutorialGoalButton : public TutorialGoal {
    OBJECT_RESOURCE_TYPE(TutorialGoalButton)

    int32 GetFileVersion() const override { return 2; }
    bool Serialize(IO::Stream& stream) override;
    bool IsMet(System::Time time, TutorialInstance* instance) const override;

    System::String path;
    bool inverted = false;
};

// A window of the path is open; with a template, only its description or entity window.
class TutorialGoalDialog : public TutorialGoal {
    OBJECT_RESOURCE_TYPE(TutorialGoalDialog)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    bool IsMet(System::Time time, TutorialInstance* instance) const override;

    System::String path;
    DescriptionRef templ;
};

// The chosen game speed, paused or not.
class TutorialGoalGameSpeed : public TutorialGoal {
    OBJECT_RESOURCE_TYPE(TutorialGoalGameSpeed)

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;
    bool IsMet(System::Time time, TutorialInstance* instance) const override;

    int32 speed = 1;
};

class TutorialGoalCount : public TutorialGoal {
    OBJECT_RESOURCE_TYPE(TutorialGoalCount)

    enum Kind : int32 {
        Buildings = 0, ProfessionAdults = 1, Residences = 2, WorkPlaces = 3, StoragePlaces = 4, PlannedRoads = 5,
        WorkerSlots = 6, StockTarget = 7, TradingPostStock = 8, Spinner = 9, BuildingsStarted = 10,
        // 1 when roads, planned or built, join a building of the resource template to a home,
        // and no road is being dragged out.
        RoadToHomes = 11,
    };

    int32 GetFileVersion() const override { return 5; }
    bool Serialize(IO::Stream& stream) override;
    bool IsMet(System::Time time, TutorialInstance* instance) const override;
    int32 Count() const;
    // A road count remembers the road cells, laid or planned, when its step shows: a road laid
    // since that does not count is explained ("RoadNotAtBuilding" while no road touches the
    // building's side, else "RoadNotAtHome").
    int32 Baseline() const override;
    System::String WhyNotMet(int32 baseline) const override;

    int32 kind = Buildings;
    int32 target = 0;
    ResourceRef resource;
    bool atLeast = false;
    System::String path;

private:
    void CheckFields(IO::Serializer& s) const;
};
