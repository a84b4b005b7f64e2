/*
 * Loads resource files and checks the error text that comes back: faulty fixtures must produce a
 * message with the right place and reason, and sound ones an empty string. The faulty cases are
 * rows in one table run by one loop, so covering another fault takes a fixture and a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestResources.h"

namespace {

// Each broken fixture must fail with an error that names the file, the line and the fault.
TEST(GraphicsResources, BrokenFilesReportFileAndLine) {
    struct Case {
        const char* path;
        const char* where;   // "file:line"
        const char* what;
    };
    const Case cases[] = {
        {"graphics/BadShape.rsc", "BadShape.rsc:4:", "unknown shape \"pyramid\""},
        {"graphics/BadNode.rsc", "BadNode.rsc:7:", "unknown node \"chimney\""},
        {"graphics/BadParent.rsc", "BadParent.rsc:3:", "unknown node \"body\""},
        {"graphics/BadSegments.rsc", "BadSegments.rsc:5:", "segments"},
        {"graphics/BadSize.rsc", "BadSize.rsc:6:", "negative"},
        {"graphics/BadMaterialSet.rsc", "BadMaterialSet.rsc:7:", "material set 0 has 1 materials"},
        {"graphics/BadDuration.rsc", "BadDuration.rsc:5:", "duration must be above 0"},
        {"graphics/BadEventTime.rsc", "BadEventTime.rsc:5:", "within the animation"},
        {"graphics/BadEdgeMaterials.rsc", "BadEdgeMaterials.rsc:3:", "exactly 4 materials"},
        {"graphics/BadLifetime.rsc", "BadLifetime.rsc:4:", "lifetime must be above 0"},
        {"graphics/BadRate.rsc", "BadRate.rsc:4:", "rate must be 0 to"},
        {"graphics/BadCapacity.rsc", "BadCapacity.rsc:3:", "capacity must be 0 to"},
    };
    for (const Case& c : cases) {
        std::string error = TestResources::LoadError(c.path);
        // Both texts are substrings, so the wording around them may change. A fixture that loads
        // by mistake gives an empty error and fails both checks, and the loop still goes on to the
        // next row.
        EXPECT_NE(error.find(c.where), std::string::npos) << c.path << ": " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.path << ": " << error;
    }
}

TEST(GraphicsResources, GoodFilesLoad) {
    for (const char* path : {"graphics/Figure.rsc", "graphics/Anims.rsc", "graphics/Materials.rsc",
                             "graphics/Materials.rsc:burnt", "graphics/Outline.rsc", "graphics/Smoke.rsc"})
        EXPECT_EQ(TestResources::LoadError(path), "") << path;
}

}  // namespace
