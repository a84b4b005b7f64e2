// Math values in resource text: what a content author writes, read back through the same
// Serialize calls the binary form uses.
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "io/Serializer.h"
#include "io/TextReader.h"
#include "io/TextWriter.h"
#include "math/Transform.h"
#include "math/Vector2.h"
#include "math/Vector4.h"
#include "system/Color.h"
#include "system/Random.h"
#include "volume/Box.h"

using Math::Vector3;

namespace {

// Its Serialize takes a Serializer and not a stream, so the caller opens the block and decides
// when it closes.
struct Values {
    Vector3 position;
    Math::Vector2 uv;
    Math::Vector4 blend;
    Math::Transform placement;
    Volume::Box bounds;
    System::Color tint;
    System::Random random;

    void Serialize(IO::Serializer& s) {
        position.Serialize(s, "position");
        uv.Serialize(s, "uv");
        blend.Serialize(s, "blend");
        placement.Serialize(s, "placement");
        bounds.Serialize(s, "bounds");
        tint.Serialize(s, "tint");
        random.Serialize(s, "random");
    }
};

// Reads the first object of a text; error is empty on success.
bool ReadText(const std::string& text, Values& out, System::String& error) {
    auto document = IO::TextDocument::Parse("test.rsc", text, error);
    if (!document) return false;
    IO::TextReadStream stream(*document, 0);
    {
        // The block closes before the check for failure, so an error found on closing counts as
        // well.
        IO::Serializer s(stream, 0);
        out.Serialize(s);
    }
    // A parse error is already in error at this point; only the stream's own message has to be
    // copied.
    if (stream.HasFailed()) error = stream.GetError();
    return !stream.HasFailed();
}

}  // namespace

TEST(TextForm, RoundTripKeepsEveryValue) {
    Values v;
    v.position = {1.5f, -2.25f, 1e-7f};
    v.uv = {0.1f, 0.2f};
    v.blend = {1, 0, 0.5f, 0.25f};
    v.placement = Math::Transform::FromYawPitchOffset(33, -12, {4, 5, 6});
    v.bounds = Volume::Box({-1, -2, -3}, {1, 2, 3});
    // The four bytes all differ, so swapped channels would show.
    v.tint = 0x80FF2040u;
    v.random = System::Random(99);
    // One draw moves the generator off its seed, so the text has to carry the current state and
    // not just the 99.
    v.random.Rand();

    IO::TextWriteStream out;
    out.BeginObject("Values");
    {
        IO::Serializer s(out, 0);
        v.Serialize(s);
    }
    out.EndObject();
    ASSERT_FALSE(out.HasFailed()) << out.GetError().c_str();

    Values back;
    System::String error;
    ASSERT_TRUE(ReadText(out.GetText(), back, error)) << error.c_str() << "\n" << out.GetText();
    EXPECT_EQ(back.position, v.position);
    EXPECT_EQ(back.uv, v.uv);
    EXPECT_EQ(back.blend, v.blend);
    EXPECT_EQ(back.placement, v.placement);
    EXPECT_EQ(back.bounds, v.bounds);
    EXPECT_EQ(back.tint, v.tint);
    // Both generators draw once more; the same number shows that the second carries on where the
    // first stood.
    EXPECT_EQ(back.random.Rand(1000), v.random.Rand(1000));
}

TEST(TextForm, HandWrittenValuesAndTheirErrors) {
    const std::string good = R"(Values {
        position = { x = 1 y = 2 z = 3 }
        uv = { x = 0.5 y = 1 }
        blend = { x = 0 y = 0 z = 0 w = 1 }
        placement = { right = { x = 1 y = 0 z = 0 } forward = { x = 0 y = 1 z = 0 }
                      up = { x = 0 y = 0 z = 1 } translation = { x = 7 y = 8 z = 9 } }
        bounds = { min = { x = -1 y = -1 z = 0 } max = { x = 1 y = 1 z = 2 } }
        tint = 0xFF595965
        random = 12345
    })";
    Values v;
    System::String error;
    ASSERT_TRUE(ReadText(good, v, error)) << error.c_str();
    EXPECT_EQ(v.position, Vector3(1, 2, 3));
    // The axes are those of the world, so only the translation acts: (1, 0, 0) + (7, 8, 9) = (8,
    // 8, 9).
    EXPECT_EQ(v.placement.Apply({1, 0, 0}), Vector3(8, 8, 9));
    EXPECT_EQ(v.bounds.max, Vector3(1, 1, 2));
    // Blue is the lowest byte of 0xFF595965.
    EXPECT_EQ(v.tint.GetBlue(), 0x65);
    // The plain number in the text is the generator's state itself, not a seed to be worked on
    // first.
    EXPECT_EQ(v.random.GetState(), 12345u);

    // A misspelt component names the file, the line and the field.
    std::string bad = good;
    bad.replace(bad.find("z = 3"), 5, "q = 3");
    Values w;
    ASSERT_FALSE(ReadText(bad, w, error));
    EXPECT_NE(error.str().find("test.rsc:2"), std::string::npos) << error.c_str();
}
