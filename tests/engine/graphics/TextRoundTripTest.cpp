/*
 * Checks that a mesh and an animation group come through a trip to text and back. Each fixture
 * serializes itself into a text stream, the text is parsed into a document, and a fresh object of
 * the same class reads itself from that document. The test then compares chosen properties of the
 * two objects.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "graphics/AnimationGroup.h"
#include "graphics/GraphicsMesh.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"

namespace {

// Writes a resource as text and reads it into a fresh object of the same class.
template <class T>
bool RoundTrip(T& source, T& copy, std::string& text) {
    IO::TextWriteStream out;
    out.BeginObject(source.TypeName());
    if (!source.Serialize(out)) return false;
    out.EndObject();
    text = out.GetText();
    System::String error;
    auto document = IO::TextDocument::Parse("roundtrip.rsc", text, error);
    if (!document) {
        // The reason goes after the text, so the failed assertion shows both what was written and
        // why it was refused.
        text += "\n" + error.str();
        return false;
    }
    IO::TextReadStream in(*document, 0);
    bool ok = copy.Serialize(in);
    if (!ok) text += "\n" + in.GetError().str();
    return ok;
}

TEST(GraphicsResources, MeshesAndAnimationsWriteTheTextTheyRead) {
    auto* mesh = TestResources::Load<Graphics::GraphicsMesh>("graphics/Figure.rsc");
    auto* group = TestResources::Load<Graphics::AnimationGroup>("graphics/Anims.rsc");
    // Load gives null for a failed load and, through its dynamic_cast, for a resource of another
    // class; both are dereferenced below.
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(group, nullptr);

    Graphics::GraphicsMesh meshCopy;
    std::string text;
    ASSERT_TRUE(RoundTrip(*mesh, meshCopy, text)) << text;
    EXPECT_EQ(meshCopy.GetNodeCount(), mesh->GetNodeCount());
    EXPECT_EQ(meshCopy.GetNode(3).parent, mesh->GetNode(3).parent);
    EXPECT_EQ(meshCopy.GetTriangleCount(), mesh->GetTriangleCount());
    EXPECT_EQ(meshCopy.GetBounds(), mesh->GetBounds());
    EXPECT_EQ(meshCopy.GetMaterialList(1).GetCount(), 2);
    EXPECT_EQ(meshCopy.GetMaterialList(1)[0], mesh->GetMaterialList(1)[0]);

    Graphics::AnimationGroup groupCopy;
    ASSERT_TRUE(RoundTrip(*group, groupCopy, text)) << text;
    ASSERT_EQ(groupCopy.GetAnimationCount(), group->GetAnimationCount());
    for (int32 i = 0; i < group->GetAnimationCount(); ++i) {
        const Graphics::Animation& a = *group->GetAnimation(i);
        const Graphics::Animation& b = *groupCopy.GetAnimation(i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.duration, b.duration);
        EXPECT_EQ(a.looping, b.looping);
        EXPECT_EQ(a.rootMotion, b.rootMotion);
        EXPECT_EQ(a.swings.size(), b.swings.size());
        // Swings are compared by count only. Events are compared one by one, so unequal sizes must
        // end the test before b.events[k] runs past its end.
        ASSERT_EQ(a.events.size(), b.events.size());
        for (size_t k = 0; k < a.events.size(); ++k) {
            EXPECT_EQ(a.events[k].time, b.events[k].time);
            EXPECT_EQ(a.events[k].event, b.events[k].event);
        }
    }
}

}  // namespace
