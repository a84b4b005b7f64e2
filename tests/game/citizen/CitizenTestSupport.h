/*
 * Builds a small town in which citizens can be created, updated and inspected without the real
 * game session. SetUp loads the professions, hands them to the registry and installs the action
 * world and the recorded session as the current ones; the citizen code then reads its switches and
 * temperature from that session and posts its events back to it. Tests set the session's fields
 * before an update and read its records after. TearDown clears the citizens while those objects
 * are still current, then unhooks them. Consistent walks the links of the population and stops at
 * the first broken one.
 */
#pragma once
// A town for the citizen tests: the town fixture's open map, registry and houses, an entity
// manager that owns the citizens, a recorded session (switches, temperature, events, household
// room) and a check that every family, partner and home link of the population is mutual.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/citizen/CitizenComponent.h"
#include "game/citizen/CitizenNeighbours.h"
#include "game/citizen/ResidenceComponent.h"
#include "game/citizen/actions/ActionWorld.h"
#include "game/data/Disease.h"
#include "game/data/Profession.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/StatusIconComponent.h"
#include "game/town/TownTestSupport.h"

namespace CitizenTest {

// The professions as resources (the life step reads their flags), saved by path.
class LoadedProfessions : public TownProfessions {
public:
    // The laborer is the general profession and the smith the single listed one, returned whatever
    // index is asked for.
    const Profession* GetGeneral() const override { return laborer; }
    int32 CountListed() const override { return 1; }
    const Profession* GetListed(int32) const override { return smith; }
    // Puts the laborer ahead of any other profession.
    uint64 GetOrderKey(const Profession* p) const override { return p == laborer ? 0 : 1; }
    void SerializeRef(IO::Serializer& s, const Profession*& p, const char* label) override {
        // The serializer works on a pointer to non-const, so the value goes through a local and is
        // copied back; on reading, that copy is what delivers the loaded profession.
        Profession* raw = const_cast<Profession*>(p);
        Object::ExternalPtr<Profession>::Serialize(s, raw, label);
        p = raw;
    }
    // Both stay null until SetUp has loaded them.
    const Profession* laborer = nullptr;
    const Profession* smith = nullptr;
};

// One recorded event. The texts are copied into strings of its own, so they can be read after the
// call that posted them has ended.
struct PostedEvent {
    int32 type;
    int32 kind;
    std::string name;
    std::string text;
};

// Stands in for the session: answers come from plain fields a test can set, and what is posted is
// kept for checking. Assigning a new one resets both.
class RecordedSession : public CitizenNeighbours {
public:
    uint32 GetGameFlags() override { return flags; }
    float GetTemperature() override { return temperature; }
    int32 CountDiseases() override { return static_cast<int32>(diseases.size()); }
    // The index is not checked and must lie below CountDiseases. The list is empty by default, so
    // a test that wants random cases has to fill it.
    const Disease* GetDisease(int32 i) override { return diseases[size_t(i)]; }
    // The second of the three strings is not recorded.
    void PostEvent(int32 type, int32 kind, const System::String& name, const System::String&,
                   const System::String& text) override {
        events.push_back({type, kind, name.str(), text.str()});
    }
    void PostOutbreak(const Disease&) override { ++outbreaks; }
    bool IsHouseholdFull(const ComponentEntity& home, int32 slot) override {
        const auto it = room.find(&home);
        // A home without an entry has no limit. With an entry of 2, a household of two is already
        // full, and an entry of 0 admits nobody.
        return it != room.end() && CountMembers(home, slot) >= it->second;
    }
    const Profession* GetGeneralProfession() override { return general; }
    int32 CountEvents(int32 type) const {
        int32 n = 0;
        for (const PostedEvent& e : events) n += e.type == type ? 1 : 0;
        return n;
    }

    uint32 flags = 0;
    // Warm enough by default: cold is gone from 48 upwards, so a test that wants it to grow must
    // lower this.
    float temperature = 60.0f;
    std::vector<const Disease*> diseases;
    std::vector<PostedEvent> events;
    int32 outbreaks = 0;
    const Profession* general = nullptr;
    std::map<const ComponentEntity*, int32> room;   // members a household holds; absent: no limit
};

class CitizenTown : public TownTest::Town {
protected:
    void SetUp() override {
        TownTest::Town::SetUp();
        MakeTown(32);
        trades.laborer = Load<Profession>("citizen/Profession.rsc:laborer");
        trades.smith = Load<Profession>("citizen/Profession.rsc:smith");
        // A failed load ends SetUp here, with the loader's messages in the output, before anything
        // is installed as current.
        ASSERT_NE(trades.smith, nullptr) << Errors();
        // The professions go into the services first, so the registry is handed a set that already
        // has them.
        services.professions = &trades;
        registry->SetServices(services);
        session.general = trades.laborer;
        world.map = services.map;
        world.entities = &manager;
        world.registry = registry.get();
        world.random = &random;
        // From here on, global pointers refer to members of this fixture; TearDown has to reset
        // them before the fixture is destroyed.
        ActionWorld::SetCurrent(&world);
        CitizenNeighbours::SetCurrent(&session);
    }
    void TearDown() override {
        session.flags = CitizenLimits::FlagNoDeaths;   // nobody dies of being cleared away
        manager.ClearAll();
        CitizenNeighbours::SetCurrent(nullptr);
        ActionWorld::SetCurrent(nullptr);
        // The base town goes last because the citizens cleared above refer to its map and
        // registry.
        TownTest::Town::TearDown();
    }

    ComponentDescription* CitizenTemplate() {
        auto* t = Load<ComponentDescription>("citizen/Citizen.rsc");
        // A failed load is reported but does not stop the test; the caller then receives null.
        EXPECT_NE(t, nullptr) << Errors();
        return t;
    }
    const Disease* LoadDisease(const char* name) {
        // The name picks one entry of the resource: "mild" loads citizen/Disease.rsc:mild.
        auto* d = Load<Disease>((std::string("citizen/Disease.rsc:") + name).c_str());
        EXPECT_NE(d, nullptr) << Errors();
        return d;
    }
    // A citizen in the world at the cell, with a long life ahead.
    CitizenComponent* Citizen(float age, int32 sex = 0, int32 column = 16, int32 row = 16) {
        // Created here and given to the manager below, which owns it from then on; tests must not
        // delete it.
        auto* e = new ComponentEntity(CitizenTemplate());
        auto* c = e->GetComponent<CitizenComponent>();
        CitizenSetup setup;
        setup.position = CellCentre(column, row);
        setup.sex = sex;
        // An age of 1.99 makes a child, 2.0 an adult.
        setup.isChild = age < 2.0f;
        setup.age = age;
        setup.profession = trades.laborer;
        c->Setup(setup);
        // Set after Setup so that it is the value that stays. Tests of old age lower it again.
        c->lifespan = 1000.0f;
        manager.Add(e, 0);
        return c;
    }
    ComponentEntity* AddHouse(int32 column, int32 row) {
        ComponentEntity* house = Place("House", column, row);
        // Enters the house among the registry's residences, the list Consistent walks when it
        // checks households.
        registry->AddResidence(house);
        return house;
    }
    // Asks the entity itself, so it can be used after Die while the manager still holds the
    // entity.
    static bool IsGone(const CitizenComponent* c) { return c->GetOwner()->IsDead(); }
    static bool Icon(const CitizenComponent* c, uint32 bit) { return c->statusIcons->IsStatusSet(bit); }

    // Every link of the population is mutual; messages name the first broken one.
    ::testing::AssertionResult Consistent() {
        std::vector<const CitizenComponent*> all;
        for (int32 i = 0; i < registry->CountCitizens(); ++i) all.push_back(registry->GetCitizen(i));
        return Consistent(all, true);
    }
    ::testing::AssertionResult Consistent(const std::vector<const CitizenComponent*>& all, bool householdsListed) {
        for (size_t i = 0; i < all.size(); ++i) {
            const CitizenComponent* c = all[i];
            const std::string who = "citizen " + std::to_string(i) + " (" + c->name.str() + ")";
            if (c->partner && c->partner->partner != c) return ::testing::AssertionFailure() << who << ": partner";
            if (c->firstChild) {
                // The children form a closed ring starting at firstChild; an only child is its own
                // next and previous sibling. Hence the loop tests for the end after the step.
                const CitizenComponent* k = c->firstChild;
                int32 steps = 0;
                do {
                    if (k->parent != c) return ::testing::AssertionFailure() << who << ": child's parent";
                    if (!k->nextSibling || k->nextSibling->prevSibling != k)
                        return ::testing::AssertionFailure() << who << ": ring links";
                    k = k->nextSibling;
                    // Stops a walk that has entered a loop not containing the first child and
                    // would otherwise run for ever.
                    if (++steps > 1000) return ::testing::AssertionFailure() << who << ": ring never closes";
                } while (k != c->firstChild);
            }
            // The same link from the child's side: it must be found in its parent's ring, and
            // share the parent's home and slot.
            if (c->parent) {
                bool found = false;
                const CitizenComponent* k = c->parent->firstChild;
                for (int32 steps = 0; k && steps < 1000; ++steps) {
                    if (k == c) found = true;
                    k = k->nextSibling;
                    if (k == c->parent->firstChild) break;
                }
                if (!found) return ::testing::AssertionFailure() << who << ": not in its parent's ring";
                if (c->home != c->parent->home || c->homeSlot != c->parent->homeSlot)
                    return ::testing::AssertionFailure() << who << ": does not live with its parent";
            } else if (c->nextSibling || c->prevSibling) {
                return ::testing::AssertionFailure() << who << ": sibling links without a parent";
            }
            // Slot -1 goes with having no home; any other slot there is a leftover from moving
            // out.
            if (!c->home && c->homeSlot != -1) return ::testing::AssertionFailure() << who << ": slot without home";
            if (c->home && householdsListed) {
                const auto* r = c->home->GetComponent<ResidenceComponent>();
                // An out-of-range slot makes at() throw instead of reading past the list.
                const auto& h = r->households.at(size_t(c->homeSlot));
                // Exactly one entry: 0 means the household does not know the member, 2 that it was
                // added twice.
                if (std::count(h.begin(), h.end(), c) != 1)
                    return ::testing::AssertionFailure() << who << ": not listed once in its household";
            }
        }
        // The town's search indexes agree with the fields they follow.
        for (const std::string& problem : registry->CheckIndexes()) return ::testing::AssertionFailure() << problem;
        // The reverse direction: an entry left behind by somebody who has moved is found here,
        // since the walk over citizens looks just at the household they live in now.
        for (int32 i = 0; householdsListed && i < registry->CountResidences(); ++i) {
            const auto* r = registry->GetResidence(i)->GetComponent<ResidenceComponent>();
            for (size_t slot = 0; slot < r->households.size(); ++slot)
                for (const CitizenComponent* c : r->households[slot])
                    if (c->home != registry->GetResidence(i) || c->homeSlot != int32(slot))
                        return ::testing::AssertionFailure() << "a household lists " << c->name.str()
                                                             << " who lives elsewhere";
        }
        return ::testing::AssertionSuccess();
    }

    EntityManager manager;
    ActionWorld world;
    RecordedSession session;
    LoadedProfessions trades;
};

}  // namespace CitizenTest
