#include "game/tutorial/TutorialGoals.h"

#include "game/citizen/CitizenComponent.h"
#include "game/data/Profession.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/session/GameLoop.h"
#include "game/town/TownRegistry.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/tutorial/ContentChecks.h"
#include "game/tutorial/TutorialServices.h"
#include "game/tutorial/UIPath.h"
#include "game/work/WorkPlaceComponent.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "ui/ControlElements.h"
#include "ui/DialogInstance.h"
#include "ui/SpinnerElement.h"
#include "ui/UIConstants.h"

OBJECT_REGISTER_ABSTRACT(TutorialGoal, "Object::External");
OBJECT_REGISTER(TutorialGoalButton, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalDialog, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalGameSpeed, "TutorialGoal");
OBJECT_REGISTER(TutorialGoalCount, "TutorialGoal");

namespace {
constexpr int32 BlockVersion = 0;

const TownRegistry* RunningTown() {
    GameLoop* game = GameLoop::GetRunning();
    return game ? game->GetTownRegistry() : nullptr;
}
}  // namespace

bool TutorialGoal::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    return !s.HasFailed();
}

bool TutorialGoalButton::Serialize(IO::Stream& stream) {
    // One outer block around the base's part and ours, so resource text checks the fields as one.
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(path, "path");
    ContentChecks::UIPath(s, "path", path.str(), true);
    s.Serialize(inverted, "inverted");
    return !s.HasFailed();
}

bool TutorialGoalButton::IsMet(System::Time, TutorialInstance*) const {
    auto* button = Object::Cast<UI::ButtonElement>(FindElementByUIPath(path.str()));
    if (!button) return false;
    if (!inverted) return (button->GetFlags() & UI::FlagSelected) != 0;
    return (button->GetFlags() & UI::FlagUnavailable) == 0;
}

bool TutorialGoalDialog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(path, "path");
    ContentChecks::UIPath(s, "path", path.str(), false);
    templ.Serialize(s, "template");
    return !s.HasFailed();
}

bool TutorialGoalDialog::IsMet(System::Time, TutorialInstance*) const {
    UI::DialogInstance* window = FindDialogByUIPath(path.str());
    if (!window) return false;
    const ComponentDescription* subject = Object::Cast<ComponentDescription>(window->GetUserObject());
    if (!subject)
        if (auto* entity = Object::Cast<ComponentEntity>(window->GetUserObject())) subject = entity->GetTemplate();
    const ComponentDescription* wanted = DescriptionRef::GetByValue(templ);
    return !wanted || subject == wanted;
}

bool TutorialGoalGameSpeed::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(speed, "speed");
    return !s.HasFailed();
}

bool TutorialGoalGameSpeed::IsMet(System::Time, TutorialInstance*) const { return GetTutorialGameSpeed() == speed; }

bool TutorialGoalCount::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, BlockVersion);
    if (!TutorialGoal::Serialize(stream)) return false;
    s.Serialize(kind, "kind");
    s.Serialize(target, "target");
    resource.Serialize(s, "resource");
    s.Serialize(atLeast, "atLeast");
    s.Serialize(path, "path");
    if (ContentChecks::IsReadingText(s)) CheckFields(s);
    return !s.HasFailed();
}

void TutorialGoalCount::CheckFields(IO::Serializer& s) const {
    if (kind < Buildings || kind > BuildingsStarted) {
        ContentChecks::Fail(s, "kind", System::String::Format("kind %d is not one of 0 to 10", kind));
        return;
    }
    if (kind == Spinner) {
        if (path.IsEmpty()) ContentChecks::Fail(s, "path", "a spinner count needs the spinner's UI path");
        ContentChecks::UIPath(s, "path", path.str(), true);
        return;
    }
    Object::External* found = ContentChecks::Load(resource.path);
    auto* templ = Object::Cast<ComponentDescription>(found);
    const char* need = nullptr;
    switch (kind) {
        case Buildings: case BuildingsStarted: need = templ ? nullptr : "an entity template"; break;
        case ProfessionAdults: case WorkPlaces: case WorkerSlots: need = Object::Cast<Profession>(found) ? nullptr : "a Profession"; break;
        case StockTarget: need = templ && templ->FindDescription<RawMaterialDescription>() ? nullptr : "a goods template"; break;
        default: break;
    }
    if (need) ContentChecks::Fail(s, "resource", System::String::Format("count kind %d needs %s", kind, need));
}

int32 TutorialGoalCount::Count() const {
    if (kind == Spinner) {
        auto* spinner = Object::Cast<UI::SpinnerElement>(FindElementByUIPath(path.str()));
        // Read only once the player has let go of it, so a value passed on the way does not count.
        return spinner && !spinner->IsActive() ? spinner->GetValue() : 0;
    }
    GameLoop* game = GameLoop::GetRunning();
    const TownRegistry* town = RunningTown();
    if (!town) return 0;
    Object::External* found = ResourceRef::GetByValue(resource);
    auto* templ = Object::Cast<ComponentDescription>(found);
    auto* profession = Object::Cast<Profession>(found);
    int32 n = 0;
    switch (kind) {
        case Buildings: return templ ? town->CountZones(templ) : 0;
        case ProfessionAdults:
            for (int32 i = 0; i < town->CountCitizens(); ++i)
                if (const CitizenComponent* c = town->GetCitizen(i); c && c->IsAdult() && c->profession == profession) ++n;
            return n;
        case Residences: return town->CountResidences();
        case WorkPlaces: return town->CountWorkPlaces(profession);
        case StoragePlaces: return town->CountStorageLocations();
        case PlannedRoads: return game && game->GetMap() && game->GetMap()->HasPlannedRoads() ? 1 : 0;
        case WorkerSlots:
            for (int32 i = 0; i < town->CountWorkPlaces(profession); ++i)
                if (const ComponentEntity* e = town->GetWorkPlace(profession, i))
                    if (const auto* wp = e->GetComponent<WorkPlaceComponent>(); wp && wp->enabled) n += wp->GetWorkerSlots();
            return n;
        case StockTarget:
            for (int32 i = 0; i < town->CountTradeSites(); ++i)
                if (const auto* trade = town->GetTradeSite(i)->GetComponent<TradeComponent>()) n += trade->GetStockTarget(templ);
            return n;
        case TradingPostStock:
            for (int32 i = 0; i < town->CountTradeSites(); ++i)
                if (const auto* storage = town->GetTradeSite(i)->GetComponent<StorageComponent>())
                    for (int32 k = 0; k < storage->GetEntryCount(); ++k) n += storage->GetEntry(k).count;
            return n;
        case BuildingsStarted:
            for (int32 i = 0; templ && i < town->CountZones(templ); ++i) {
                const ComponentEntity* e = town->GetZone(templ, i);
                const auto* machine = e ? e->GetComponent<StateMachineComponent>() : nullptr;
                if (machine && machine->GetMachine().GetState() != 0) ++n;
            }
            return n;
        default: return 0;
    }
}

bool TutorialGoalCount::IsMet(System::Time, TutorialInstance*) const {
    const int32 value = Count();
    return atLeast ? value >= target : value == target;
}
