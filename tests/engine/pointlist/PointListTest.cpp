/*
 * Loads point list resources through the test factory and checks name lookup, stored positions and
 * yaw, then the error left by a resource that fails to load. The expected numbers mirror the
 * resource files, so both must change together. A name that isn't found gives -1, and the match is
 * case-sensitive.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestResources.h"
#include "object/ExternalFactory.h"
#include "pointlist/PointList.h"

namespace {

using TestResources::Factory;

TEST(PointList, NamedPointsInFileOrder) {
    auto* list = dynamic_cast<Pathfinding::PointList*>(Factory().FindOrLoad("pathfinding/Points.rsc"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetPointCount(), 3);
    EXPECT_EQ(list->FindPoint("use"), 0);   // the first of two
    EXPECT_EQ(list->FindPoint("smoke"), 1);
    EXPECT_EQ(list->FindPoint("Smoke"), -1);
    EXPECT_EQ(list->FindPoint(""), -1);
    const auto& p = list->GetPoint(1);
    EXPECT_EQ(p.position, Math::Vector3(1, 1, 4.5f));
    EXPECT_EQ(list->GetPoint(0).yaw, 180.0f);
    EXPECT_EQ(list->GetPoint(2).position.x, 2.0f);
}

TEST(PointList, MisnamedFieldIsAFileLineError) {
    // Cleared first so that back() below is an error from this load.
    Factory().ClearErrors();
    EXPECT_EQ(Factory().FindOrLoad("pathfinding/BadPoints.rsc"), nullptr);
    ASSERT_FALSE(Factory().GetErrors().empty());
    std::string error = Factory().GetErrors().back().str();
    EXPECT_NE(error.find("BadPoints.rsc:3:"), std::string::npos) << error;
    EXPECT_NE(error.find("heading"), std::string::npos) << error;
}

}  // namespace
