// Start conditions read from resource text, and their template references.
#include <gtest/gtest.h>

#include "TestResources.h"
#include "game/entity/ComponentDescription.h"
#include "game/terrain/MapGenerator.h"

namespace {

// Loads start conditions from resource text and checks what the loader makes of them: field
// values, template references and the errors for bad references. FreshResources supplies the
// factory that Load and F() work on, and Errors() returns the messages the assertions search.
// Recorder takes the place of a real placement, so Generate can be checked without a map.
class StartConditionTest : public TestResources::FreshResources {};

struct Recorder : MapStartPlacement {
    MapGenerator* seen = nullptr;
    Math::Vector3 PlaceStart(MapGenerator& conditions) override {
        seen = &conditions;
        return Math::Vector3(3, 4, 5);
    }
};

}  // namespace

TEST_F(StartConditionTest, ReadsEveryFieldAndResolvesItsTemplates) {
    MapGenerator* m = Load<MapGenerator>("terrain/Start.rsc");
    ASSERT_NE(m, nullptr) << Errors();
    auto* cottage = Load<ComponentDescription>("entity/Cottage.rsc");
    EXPECT_EQ(m->citizen.Get(), cottage);
    ASSERT_EQ(m->couples.GetCount(), 2);
    EXPECT_TRUE(m->couples[0].educated);
    EXPECT_EQ(m->couples[0].maxChildren, 2);
    ASSERT_EQ(m->structures.GetCount(), 1);
    EXPECT_EQ(m->structures[0].templ.Get(), cottage);
    EXPECT_EQ(m->structures[0].offsetY, -3);
    EXPECT_EQ(m->structures[0].rotation, 90);
    EXPECT_EQ(m->herdSize, 4);
    EXPECT_EQ(m->food, 100);
    EXPECT_FLOAT_EQ(m->riverEmitterSpacing, 6.0f);
    EXPECT_EQ(m->areaSize, 16);
    EXPECT_FLOAT_EQ(m->centreHeight, 12.5f);
    EXPECT_NE(m->centreEmitter.Get(), nullptr);
    Recorder placement;
    // The odd point (3, 4, 5) can only come from Recorder, so this shows that Generate hands back
    // the placement's own result. With no placement it returns the origin.
    EXPECT_EQ(m->Generate(&placement), Math::Vector3(3, 4, 5));
    EXPECT_EQ(placement.seen, m);
    EXPECT_EQ(m->Generate(nullptr), Math::Vector3(0, 0, 0));
}

TEST_F(StartConditionTest, MissingOrMistypedTemplatesAreReportedWhenTheFileLoads) {
    EXPECT_FALSE(F().LoadFile("terrain/Start.rsc"));
    const std::string errors = Errors();
    for (const char* expected : {"field 'template': \"entity/Cotage.rsc\" is not an entity template",
                                 "starting families need a citizen template",
                                 "\"terrain/Weather.rsc:rain\" is not an entity template"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
    // One bad entry does not take its neighbours with it: these three resolve to null, yet the
    // file's main entry still loads below.
    EXPECT_EQ(Load<MapGenerator>("terrain/Start.rsc:typo"), nullptr);
    EXPECT_EQ(Load<MapGenerator>("terrain/Start.rsc:nobody"), nullptr);
    EXPECT_EQ(Load<MapGenerator>("terrain/Start.rsc:wrongClass"), nullptr);
    EXPECT_NE(Load<MapGenerator>("terrain/Start.rsc"), nullptr);
}

TEST_F(StartConditionTest, AReferenceLooksAgainOnlyWhenTheFactoryChanged) {
    DescriptionRef ref;
    ref.fileName = "entity/Cottage.rsc";
    // Resolve returns a stamp that stays equal while the factory is unchanged. The test compares
    // stamps instead of expecting a particular number.
    const int32 first = ref.Resolve();
    ASSERT_NE(ref.description, nullptr) << Errors();
    ComponentDescription* cached = ref.description;
    ref.description = nullptr;   // a look-up would bring it back
    EXPECT_EQ(ref.Resolve(), first);
    EXPECT_EQ(ref.description, nullptr);
    Load<MapGenerator>("terrain/Start.rsc");   // loads more: the generation moves on
    EXPECT_NE(ref.Resolve(), first);
    EXPECT_EQ(ref.description, cached);
    DescriptionRef other;
    other.fileName = "terrain/Weather.rsc:rain";
    // The rain entry exists but is not an entity template, so the look-up yields null.
    EXPECT_EQ(DescriptionRef::GetByValue(other), nullptr);
    EXPECT_EQ(other.stamp, -1);   // taken by value: the original is untouched
    StartStructure made;
    EXPECT_EQ(made.width, -1);
    EXPECT_EQ(made.depth, -1);
    EXPECT_EQ(made.rotation, 0);
}
