#include <gtest/gtest.h>

#include <string>

#include "TestResources.h"
#include "game/entity/ComponentDescription.h"
#include "game/tools/RemovalTool.h"

namespace {

using RemovalDescription = TestResources::FreshResources;

// Taking a road back leaves a mark on its cell: an order without one is refused where it is read.
TEST_F(RemovalDescription, RoadsWithoutAMarkerAreRefusedAtLoad) {
    EXPECT_EQ(Load<ComponentDescription>("tools/RoadsWithoutMarker.rsc"), nullptr);
    const std::string errors = Errors();
    EXPECT_NE(errors.find("RoadsWithoutMarker.rsc"), std::string::npos) << errors;
    EXPECT_NE(errors.find("marker"), std::string::npos) << errors;
    const auto* good = Load<ComponentDescription>("tools/RoadsWithMarker.rsc");
    ASSERT_NE(good, nullptr) << Errors();
    const auto* removal = good->FindDescription<CreateRemovalDescription>();
    ASSERT_NE(removal, nullptr);
    EXPECT_TRUE(removal->roads);
    EXPECT_NE(removal->marker.Get(), nullptr);
}

}  // namespace
