// The town's singles index on a real living town: the partner each citizen would choose and the
// count the newborn's sex follows are what a walk of the whole town gives, before and after a
// save, with the index rebuilt from the loaded lists.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenDescription.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/session/TownInvariants.h"
#include "game/terrain/MapGenerator.h"
#include "game/town/TownRegistry.h"
#include "object/ExternalFactory.h"

using namespace SessionTest;

namespace {

class SinglesIndex : public EngineFixture {
protected:
    const char* DataFolder() const override { return "../../data"; }

    // Who may not be matched, from the fields alone: one raises the other by the live links (the
    // child's parent is the one or its partner), or the kin records make them kin: one's id among
    // the other's elders (who bore or raised it), one's partner among them, or an elder the two
    // share.
    static bool Barred(const CitizenComponent& a, const CitizenComponent& b) {
        const auto raisedByLinks = [](const CitizenComponent& elder, const CitizenComponent& child) {
            return child.parent != nullptr && (child.parent == &elder || child.parent == elder.partner);
        };
        if (raisedByLinks(a, b) || raisedByLinks(b, a)) return true;
        const auto elders = [](const CitizenComponent& c) {
            std::vector<uint32> ids = c.raisedBy;
            ids.push_back(c.mother);
            ids.push_back(c.father);
            std::erase(ids, 0u);
            return ids;
        };
        const std::vector<uint32> ofA = elders(a), ofB = elders(b);
        for (uint32 id : ofA)
            if (id == b.lineId || std::count(ofB.begin(), ofB.end(), id)) return true;
        for (uint32 id : a.partnersHad)
            if (std::count(ofB.begin(), ofB.end(), id)) return true;
        for (uint32 id : b.partnersHad)
            if (std::count(ofA.begin(), ofA.end(), id)) return true;
        return std::count(ofB.begin(), ofB.end(), a.lineId) > 0 && a.lineId != 0;
    }

    // The partner search as a walk of the town's list.
    static CitizenComponent* WalkForPartner(TownRegistry& town, const CitizenComponent& self) {
        const CitizenDescription& d = *self.GetCitizenDescription();
        if (!self.home) return nullptr;
        const auto* r = self.home->GetComponent<ResidenceComponent>();
        const bool full = !r || r->IsHouseholdFull(self.homeSlot);
        for (int32 i = 0; i < town.CountCitizens(); ++i) {
            CitizenComponent* c = town.GetCitizen(i);
            if (!c || c == &self || c->sex == self.sex || c->partner || !(c->age > d.partnerAge) ||
                std::abs(c->age - self.age) > d.partnerAgeWindow || Barred(self, *c))
                continue;
            if ((c->home != self.home || c->homeSlot != self.homeSlot) && full) continue;
            return c;
        }
        return nullptr;
    }

    static void WalkForYoung(TownRegistry& town, float age, int32& singles, int32& men) {
        singles = men = 0;
        for (int32 i = 0; i < town.CountCitizens(); ++i) {
            const CitizenComponent* c = town.GetCitizen(i);
            if (!c || c->partner || c->age > age) continue;
            ++singles;
            men += c->sex == 1 ? 1 : 0;
        }
    }

    // Every citizen's partner choice under each tuning, and the young singles at each age, by
    // index and by walk; returns the choices as list positions for comparing two towns.
    static std::vector<int32> Compare(TownRegistry& town) {
        std::vector<int32> choices;
        if (town.CountCitizens() == 0) return choices;
        auto& d = const_cast<CitizenDescription&>(*town.GetCitizen(0)->GetCitizenDescription());
        const float keptAge = d.partnerAge, keptWindow = d.partnerAgeWindow;
        const struct {
            float partnerAge, window;
        } tunings[] = {{keptAge, keptWindow}, {0.0f, 0.5f}, {3.0f, 2.0f}, {10.0f, 40.0f}, {18.0f, -1.0f},
                       {0.0f, 5.0f}};   // the last puts every child's parents and siblings in reach
        auto position = [&](const CitizenComponent* c) {
            for (int32 i = 0; c && i < town.CountCitizens(); ++i)
                if (town.GetCitizen(i) == c) return i;
            return -1;
        };
        for (const auto& t : tunings) {
            d.partnerAge = t.partnerAge;
            d.partnerAgeWindow = t.window;
            for (int32 i = 0; i < town.CountCitizens(); ++i) {
                CitizenComponent* c = town.GetCitizen(i);
                CitizenComponent* byIndex = c->FindPartner();
                EXPECT_EQ(byIndex, WalkForPartner(town, *c))
                    << c->name.str() << " aged " << c->age << ", partner age " << t.partnerAge << " window " << t.window;
                choices.push_back(position(byIndex));
            }
        }
        d.partnerAge = keptAge;
        d.partnerAgeWindow = keptWindow;
        for (const float age : {-1.0f, 0.0f, 1.0f, 2.5f, 8.0f, 18.0f, 1.0e9f, std::numeric_limits<float>::quiet_NaN()}) {
            int32 n = 0, men = 0, walkedN = 0, walkedMen = 0;
            town.CountYoungSingles(age, n, men);
            WalkForYoung(town, age, walkedN, walkedMen);
            EXPECT_EQ(n, walkedN) << "singles aged at most " << age;
            EXPECT_EQ(men, walkedMen) << "men aged at most " << age;
            choices.push_back(n);
            choices.push_back(men);
        }
        return choices;
    }
};

}  // namespace

TEST_F(SinglesIndex, AnswersAsAWalkOfTheTownAndAgainAfterALoad) {
    GameStart start = NewGame(11);
    start.mapGenerator = Object::ExternalFactory::_singleton->FindOrLoad(System::String("Game/StartCondition/Settlers.rsc"));
    GameLoop& game = Start(std::move(start));
    ASSERT_TRUE(game.HasLoaded()) << game.GetLoadError().c_str();
    TownRegistry& town = *game.GetTownRegistry();
    ASSERT_GE(town.CountCitizens(), 10);
    TownInvariants check;
    RunGameTime(game, System::Time::FromSeconds(SessionLimits::MonthLength.AsSeconds() / 2.0));

    // Two widowers and a widow the game's own way, so grown singles of both sexes stand among
    // the children.
    int32 parted = 0;
    for (int32 i = 0; i < town.CountCitizens() && parted < 3; ++i)
        if (CitizenComponent* c = town.GetCitizen(i); c->partner && c->sex == (parted == 2 ? 0 : 1)) {
            c->SetPartner(nullptr);
            ++parted;
        }
    ASSERT_EQ(parted, 3);
    for (const std::string& problem : check.Check(game)) ADD_FAILURE() << problem;
    const std::vector<int32> before = Compare(town);

    GameLoop& loaded = Start(Saved(Save(game)));
    ASSERT_TRUE(loaded.HasLoaded()) << loaded.GetLoadError().c_str();
    EXPECT_EQ(Compare(*loaded.GetTownRegistry()), before);
    for (const std::string& problem : TownInvariants().Check(loaded)) ADD_FAILURE() << problem;

    // The town lives on: pairings, births and birthdays keep the index with the fields.
    RunGameTime(loaded, SessionLimits::MonthLength);
    for (const std::string& problem : TownInvariants().Check(loaded)) ADD_FAILURE() << problem;
    Compare(*loaded.GetTownRegistry());
}
