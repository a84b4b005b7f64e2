/*
 * Checks the binary save format by writing blocks into a MemoryStream and reading them back,
 * whole, damaged or from a newer writer. A block is an 8-byte header, version then length,
 * followed by its fields; a Serializer opens it when constructed and closes it when destroyed,
 * which is why the tests put Serializers in inner scopes before looking at the stream. The same
 * Serialize call writes or reads depending on the stream's direction. Failure is a state of the
 * stream: the first error message stays, and later reads give zero or empty values, or the low end
 * of a bounded number.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "io/IOLimits.h"
#include "io/MemoryStream.h"
#include "io/NullStream.h"
#include "io/Serializer.h"

using IO::MemoryStream;
using IO::Serializer;

namespace {

// One field for each kind of value tried in the round trip. The defaults differ from what Extremes
// sets in every field, so a field that was skipped on reading shows up in ExpectSame.
struct AllKinds {
    bool b = false;
    char c = 0;
    int8 i8 = 0;
    uint8 u8 = 0;
    int16 i16 = 0;
    uint16 u16 = 0;
    int32 i32 = 0;
    uint32 u32 = 0;
    int64 i64 = 0;
    uint64 u64 = 0;
    float f = 0;
    double d = 0;
    System::String s;
    uint8 bytes[5] = {};
    char chars[8] = {};
    bool refPresent = false;
    System::String refPath;
    // The fixed int16 base and the negative value check that an enum travels with its sign.
    enum class Mode : int16 { A = 3, B = -7 } mode = Mode::A;

    // Used in both directions, so the order of calls is the format. The block closes when z goes
    // out of scope at the end, so the stream is complete once this returns.
    void Serialize(IO::Stream& stream) {
        Serializer z(stream, 7);
        z.Serialize(b, "b");
        z.Serialize(c, "c");
        z.Serialize(i8, "i8");
        z.Serialize(u8, "u8");
        z.Serialize(i16, "i16");
        z.Serialize(u16, "u16");
        z.Serialize(i32, "i32");
        z.Serialize(u32, "u32");
        z.Serialize(i64, "i64");
        z.Serialize(u64, "u64");
        z.Serialize(f, "f");
        z.Serialize(d, "d");
        z.Serialize(s, "s");
        z.SerializeBytes(bytes, sizeof(bytes), "bytes");
        z.SerializeChars(chars, sizeof(chars), "chars");
        z.SerializeReference(refPresent, refPath, "ref");
        z.Serialize(mode, "mode");
    }
};

AllKinds Extremes() {
    AllKinds v;
    v.b = true;
    v.c = 'q';
    v.i8 = -128;
    v.u8 = 255;
    v.i16 = -32768;
    v.u16 = 65535;
    v.i32 = std::numeric_limits<int32>::min();
    v.u32 = 0xFFFFFFFFu;
    v.i64 = std::numeric_limits<int64>::min();
    v.u64 = std::numeric_limits<uint64>::max();
    v.f = -1.5e-30f;
    v.d = 3.141592653589793;
    // A two-byte UTF-8 letter, quotes and a newline: text must pass through as plain bytes. The
    // second hex escape stops at the l, which is not a hex digit.
    v.s = "h\xC3\xA9llo \"w\"\n";
    uint8 b[5] = {0, 1, 0x7f, 0x80, 0xff};
    std::memcpy(v.bytes, b, 5);
    // Seven characters and the terminator fill the 8-byte array exactly, the longest text it can
    // hold.
    std::strcpy(v.chars, "seven!!");
    v.refPresent = true;
    v.refPath = "Template/Tool/Hoe.rsc";
    v.mode = AllKinds::Mode::B;
    return v;
}

// Floats are compared exactly, since a binary copy loses nothing. The char arrays are compared as
// strings, so bytes after the terminator do not count.
void ExpectSame(const AllKinds& a, const AllKinds& b) {
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.i8, b.i8);
    EXPECT_EQ(a.u8, b.u8);
    EXPECT_EQ(a.i16, b.i16);
    EXPECT_EQ(a.u16, b.u16);
    EXPECT_EQ(a.i32, b.i32);
    EXPECT_EQ(a.u32, b.u32);
    EXPECT_EQ(a.i64, b.i64);
    EXPECT_EQ(a.u64, b.u64);
    EXPECT_EQ(a.f, b.f);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.s, b.s);
    EXPECT_EQ(0, std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)));
    EXPECT_STREQ(a.chars, b.chars);
    EXPECT_EQ(a.refPresent, b.refPresent);
    EXPECT_EQ(a.refPath, b.refPath);
    EXPECT_EQ(a.mode, b.mode);
}

// Runs fn on an empty stream and returns the bytes. fn must destroy its Serializers before it
// returns, as the lambdas here do by scope, or the block length would not yet be filled in.
std::vector<uint8> Write(const std::function<void(IO::Stream&)>& fn) {
    MemoryStream out;
    fn(out);
    EXPECT_FALSE(out.HasFailed()) << out.GetError().c_str();
    return out.GetBytes();
}

}  // namespace

TEST(Serializer, EveryValueKindRoundTrips) {
    AllKinds written = Extremes();
    MemoryStream stream;
    written.Serialize(stream);
    ASSERT_FALSE(stream.HasFailed());
    // Turns the stream from writing to reading and goes back to its start.
    stream.Reset();
    AllKinds read;
    read.Serialize(stream);
    ASSERT_FALSE(stream.HasFailed()) << stream.GetError().c_str();
    ExpectSame(written, read);
    // Closing the block must leave the reader exactly at the end, with no byte left over.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());

    // An absent reference reads back absent with an empty path, whatever the reader held.
    AllKinds none;
    MemoryStream again;
    none.Serialize(again);
    again.Reset();
    // Starts from a reader whose reference is set, so leaving the old path in place would be
    // noticed.
    AllKinds stale = Extremes();
    stale.Serialize(again);
    EXPECT_FALSE(again.HasFailed());
    EXPECT_FALSE(stale.refPresent);
    EXPECT_TRUE(stale.refPath.IsEmpty());
}

TEST(Serializer, LayoutIsLittleEndianBlockWithPatchedLength) {
    auto bytes = Write([](IO::Stream& s) {
        Serializer z(s, 0x0102);
        int32 v = 0x0A0B0C0D;
        z.Serialize(v);
        System::String text = "ab";
        z.Serialize(text);
        bool t = true;
        z.Serialize(t);
    });
    // Version 0x0102 comes out as 02 01 00 00. The length 11 leaves out the 8-byte header: 4 for
    // the int, 4 for the text length, 2 for "ab" and 1 for the bool. Text has no terminator in the
    // stream.
    std::vector<uint8> expected = {0x02, 0x01, 0, 0,  11, 0, 0, 0,  0x0D, 0x0C, 0x0B, 0x0A,
                                   2,    0,    0, 0,  'a', 'b', 1};
    EXPECT_EQ(bytes, expected);
}

TEST(Serializer, NestedBlocksAndSkippingFieldsOfANewerWriter) {
    // Writer version 2 adds a field to the inner block and a whole block after it.
    auto bytes = Write([](IO::Stream& s) {
        Serializer outer(s, 2);
        int32 a = 11;
        outer.Serialize(a);
        {
            // This block's length is 17: 4 for x, 4 for the text length and 9 for "new field". A
            // version 1 reader uses the first 4 and steps over the other 13.
            Serializer inner(s, 2);
            int32 x = 21;
            System::String added = "new field";
            inner.Serialize(x);
            inner.Serialize(added);
        }
        {
            Serializer extra(s, 1);
            double d = 9.5;
            extra.Serialize(d);
        }
        int32 b = 12;
        outer.Serialize(b);
    });

    // A reader that knows version 1 reads the old fields, skips the rest of the inner block,
    // and reads the extra block's bytes as an opaque block it does not understand.
    MemoryStream in(bytes);
    int32 a = 0, x = 0, b = 0;
    {
        Serializer outer(in, 1);
        // GetVersion gives the version found in the stream, not the 1 passed by the reader; that
        // is how a reader can tell which fields to expect.
        EXPECT_EQ(outer.GetVersion(), 2);
        outer.Serialize(a);
        {
            // The scope matters: destroying inner moves the stream to the end of its block, so the
            // next Serializer starts at the right header.
            Serializer inner(in, 1);
            EXPECT_EQ(inner.GetVersion(), 2);
            inner.Serialize(x);
        }
        { Serializer skipped(in, 1); }
        outer.Serialize(b);
    }
    EXPECT_FALSE(in.HasFailed()) << in.GetError().c_str();
    EXPECT_EQ(a, 11);
    EXPECT_EQ(x, 21);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(in.GetPosition(), in.GetSize());
}

TEST(Serializer, ReadingPastAnInnerBlockFailsEvenWithOuterDataLeft) {
    auto bytes = Write([](IO::Stream& s) {
        Serializer outer(s, 1);
        {
            Serializer inner(s, 1);
            // The inner block holds 2 bytes and the reader below asks for 4. The outer int after
            // it would supply the rest if only the end of the stream were checked.
            int16 v = 5;
            inner.Serialize(v);
        }
        int32 after = 99;
        outer.Serialize(after);
    });
    MemoryStream in(bytes);
    Serializer outer(in, 1);
    {
        Serializer inner(in, 1);
        int32 tooWide = 1;
        inner.Serialize(tooWide, "hunger");
        // A failed read clears its target rather than leaving the caller's 1 or a half-filled
        // value.
        EXPECT_EQ(tooWide, 0);
        // The reads after the failure name nothing more: the message is the first read's.
        float later = 1;
        inner.Serialize(later, "age");
    }
    // Checked while outer is still open, so the failure shows at once and does not wait for the
    // block to close.
    EXPECT_TRUE(in.HasFailed());
    // The field the short read was for is named.
    EXPECT_NE(in.GetError().Find("runs past the end of the block (reading hunger)"), -1) << in.GetError().c_str();
    EXPECT_EQ(in.GetError().Find("age"), -1) << in.GetError().c_str();
}

TEST(Serializer, DependencyPassMovesNothing) {
    IO::NullStream null;
    AllKinds v = Extremes();
    v.Serialize(null);
    // The pass calls the same Serialize as a save, yet neither changes a value nor fails.
    ExpectSame(v, Extremes());
    EXPECT_FALSE(null.HasFailed());

    // Counts keep their value so the caller can walk its elements.
    IO::NullStream reading(IO::Direction::Read);
    // Even with the direction set to Read, a null stream has no data to offer, so overwriting
    // count with zero would hide the caller's elements from the walk.
    Serializer z(reading, 1);
    int32 count = 4;
    EXPECT_TRUE(z.BeginArray(count));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(z.IsDependencyPass());
}

// Each case builds a good stream, damages it, and reads it with the full reader.
struct DamageCase {
    // The name labels a failure in the test log; errorPart need only occur somewhere in the
    // message.
    const char* name;
    std::function<void(std::vector<uint8>&)> damage;
    const char* errorPart;
};

namespace {

// The reference stream: a block holding an int, a count-prefixed int array and a string.
std::vector<uint8> GoodArrayStream() {
    // The result is 37 bytes: 8 of header and 29 of content. The damage cases poke at fixed
    // offsets, so adding or reordering a field here means working all of them out again.
    return Write([](IO::Stream& s) {
        Serializer z(s, 3);
        int32 head = 77;
        z.Serialize(head);
        int32 count = 3;
        z.BeginArray(count, nullptr, 4);
        // Serialize takes the loop variable itself; writing leaves it unchanged, so the elements
        // are 0, 1 and 2.
        for (int32 i = 0; i < count; ++i) z.Serialize(i);
        z.EndArray();
        System::String text = "tail";
        z.Serialize(text);
        bool flag = true;
        z.Serialize(flag);
    });
}

// Overwrites four bytes in the host's byte order, which has to be little-endian to match the
// stream. The caller keeps at + 4 within the vector.
void Poke32(std::vector<uint8>& b, size_t at, uint32 v) { std::memcpy(b.data() + at, &v, 4); }

// The -1 defaults are values that no failed read leaves behind, so a zero found later proves that
// the read cleared its target.
struct ReadResult {
    bool failed = false;
    System::String error;
    int32 head = -1, count = -1, afterFailure = -1;
    size_t elementsRead = 0;
};

// Reads on after a failure without checking, as loading code may: a failed count is zero, so the
// loop does not run, and the remaining reads only clear their targets. The inner scope closes the
// block before the result is taken.
ReadResult ReadArrayStream(const std::vector<uint8>& bytes) {
    MemoryStream in(bytes);
    ReadResult r;
    {
        Serializer z(in, 3);
        z.Serialize(r.head);
        int32 count = 0;
        z.BeginArray(count, nullptr, 4);
        r.count = count;
        std::vector<int32> values;
        // A negative count would turn into an enormous size_t here and make reserve throw.
        values.reserve(static_cast<size_t>(count));   // only safe because counts are checked
        for (int32 i = 0; i < count; ++i) {
            int32 v = 0;
            z.Serialize(v);
            values.push_back(v);
        }
        r.elementsRead = values.size();
        z.EndArray();
        System::String text;
        z.Serialize(text);
        bool flag = false;
        z.Serialize(flag);
        z.Serialize(r.afterFailure);   // past the end either way: must read as zero
    }
    r.failed = in.HasFailed();
    r.error = in.GetError();
    return r;
}

}  // namespace

// The numbers sit just past a limit or where careless arithmetic would slip. Count 6 is below the
// 21 bytes left after the count, but at 4 bytes each it needs 24. Text length 9 is more than the 5
// bytes left after it. Block length 0xFFFFFFF0 is -16 if taken as signed, and 0x7FFFFFFF elements
// times 4 overflows 32 bits. Block length 6 ends the block at offset 14, so head fits and the
// count at 12 does not.
TEST(Serializer, DamagedStreamsFailCleanly) {
    // Offsets in the good stream: version 0, length 4, head 8, count 12, elements 16..27,
    // string length 28, "tail" 32..35, flag 36.
    const DamageCase cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "past the end"},
        {"header only", [](auto& b) { b.resize(6); }, "past the end"},
        {"cut in the array", [](auto& b) { b.resize(20); }, "claims"},
        {"block longer than data", [](auto& b) { Poke32(b, 4, 1000); }, "block at offset 0 claims 1000 bytes but only 29"},
        {"block length huge", [](auto& b) { Poke32(b, 4, 0xFFFFFFF0u); }, "claims"},
        {"negative count", [](auto& b) { Poke32(b, 12, 0xFFFFFFFFu); }, "bad count"},
        {"count past the data", [](auto& b) { Poke32(b, 12, 1000); }, "bad count"},
        {"absurd count", [](auto& b) { Poke32(b, 12, 0x7FFFFFFFu); }, "bad count"},
        {"count fits bytes, not elements", [](auto& b) { Poke32(b, 12, 6); }, "bad count"},
        {"negative string length", [](auto& b) { Poke32(b, 28, 0x80000000u); }, "bad text length"},
        {"string past the block", [](auto& b) { Poke32(b, 28, 9); }, "bad text length"},
        {"bad boolean", [](auto& b) { b[36] = 7; }, "bad boolean value 7 at offset 36"},
        {"block shorter than its fields", [](auto& b) { Poke32(b, 4, 6); }, "past the end of the block"},
    };
    // The undamaged stream goes through the same reader first, so a case below fails because of
    // its damage and not because the reader and writer disagree.
    ReadResult good = ReadArrayStream(GoodArrayStream());
    ASSERT_TRUE(good.failed);   // the last read runs past the block on purpose
    ASSERT_EQ(good.count, 3);
    ASSERT_EQ(good.head, 77);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so damage does not add up.
        std::vector<uint8> bytes = GoodArrayStream();
        c.damage(bytes);
        ReadResult r = ReadArrayStream(bytes);
        EXPECT_TRUE(r.failed);
        EXPECT_NE(r.error.Find(c.errorPart), -1) << r.error.c_str();
        EXPECT_EQ(r.afterFailure, 0);
        EXPECT_LE(r.elementsRead, 6u);
        // Either the count was refused and reads as zero, or it was sound and the damage lay after
        // it; a damaged count must not reach the caller.
        EXPECT_TRUE(r.count == 0 || r.count == 3);
    }
}

TEST(Serializer, FirstFailureIsKeptAndLaterReadsAreZero) {
    // Version 1, length 2, then two bytes: the block itself is whole, but too small for an int.
    std::vector<uint8> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 5, 0};
    MemoryStream in(bytes);
    Serializer z(in, 1);
    int32 a = 42;
    z.Serialize(a);   // only 2 bytes in the block
    System::String first = in.GetError();
    EXPECT_EQ(a, 0);
    float f = 1;
    System::String s = "keep";
    int32 count = 9;
    z.Serialize(f);
    z.Serialize(s);
    // SerializeCount reports the failure through its result as well, and still sets count to zero
    // so that a loop over it does nothing.
    EXPECT_FALSE(z.SerializeCount(count));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(count, 0);
    // The three later failures must not replace the message that names the real cause.
    EXPECT_EQ(in.GetError(), first);
}

TEST(Serializer, CharArraysStayTerminated) {
    char longText[4] = {'a', 'b', 'c', 'd'};   // no terminator: only capacity-1 bytes are written
    auto bytes = Write([&](IO::Stream& s) {
        Serializer z(s, 1);
        // Capacity 4 leaves room for three characters and a terminator, so "abc" is written and
        // the d is dropped.
        z.SerializeChars(longText, sizeof(longText));
    });
    MemoryStream in(bytes);
    char out[4] = {'x', 'x', 'x', 'x'};
    {
        Serializer z(in, 1);
        z.SerializeChars(out, sizeof(out));
    }
    EXPECT_FALSE(in.HasFailed());
    EXPECT_STREQ(out, "abc");

    // A smaller reader capacity fails rather than overrun or silently cut.
    MemoryStream again(bytes);
    // Capacity 3 holds two characters and a terminator, while the stream has three characters.
    char small[3] = {'x', 'x', 'x'};
    {
        Serializer z(again, 1);
        z.SerializeChars(small, sizeof(small));
    }
    EXPECT_TRUE(again.HasFailed());
    // The failed read still leaves a valid empty string.
    EXPECT_EQ(small[0], 0);
}

TEST(MemoryStream, ResetReadsBackAndClearRestarts) {
    MemoryStream s;
    for (int32 i = 0; i < 10000; ++i) s.WriteBytes(&i, sizeof(i));
    // 10000 ints of 4 bytes each, enough that the stream has to keep its contents while it grows.
    EXPECT_EQ(s.GetSize(), 40000);
    s.Reset();
    EXPECT_TRUE(s.IsReading());
    int32 v = -1;
    for (int32 i = 0; i < 10000; ++i) {
        ASSERT_TRUE(s.ReadBytes(&v, sizeof(v)));
        ASSERT_EQ(v, i);
    }
    // One read past the end: it returns false, zeroes the target and marks the stream failed.
    EXPECT_FALSE(s.ReadBytes(&v, sizeof(v)));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(s.HasFailed());
    // Reset also clears the failure, so the same bytes can be read again.
    s.Reset();
    EXPECT_FALSE(s.HasFailed());
    s.Clear();
    EXPECT_TRUE(s.IsWriting());
    EXPECT_EQ(s.GetSize(), 0);
    // Position 1 lies beyond the end of an empty stream and is refused.
    EXPECT_FALSE(s.SetPosition(1));
}

namespace {

// A block of arrays: each count followed by room for its elements, so only the limits can refuse it.
std::vector<uint8> ArrayCounts(std::initializer_list<int32> counts, size_t room) {
    // Zero-filled: 8 bytes of header, 4 for each count, then room bytes that stand in for the
    // elements.
    std::vector<uint8> bytes(8 + counts.size() * 4 + room, 0);
    int32 version = 0;
    // The length covers everything after the header, so the block check passes and the counts are
    // what is tested.
    uint32 length = static_cast<uint32>(bytes.size() - 8);
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + 4, &length, 4);
    size_t at = 8;
    for (int32 c : counts) {
        std::memcpy(bytes.data() + at, &c, 4);
        at += 4;
    }
    return bytes;
}

TEST(Serializer, ArraysAreBoundedEachAndPerLoad) {
    {
        // One array above the element cap fails before anything is sized.
        IO::MemoryStream in(ArrayCounts({IO::MaxArrayElements + 1}, size_t(IO::MaxArrayElements) + 1));
        IO::Serializer s(in, 0);
        int32 count = -1;
        EXPECT_FALSE(s.BeginArray(count, "big"));
        // Count began at -1, so this zero was set by the refusal.
        EXPECT_EQ(count, 0);
        EXPECT_NE(in.GetError().str().find("more than"), std::string::npos) << in.GetError().str();
    }
    {
        // Arrays each within the cap but together over the load's budget.
        const int32 each = IO::MaxArrayElements;
        // The number of full-size arrays that the load budget allows; one more is put in the
        // stream, and that one must be refused.
        const int32 fit = static_cast<int32>(IO::MaxLoadArrayBytes / each);
        std::vector<int32> counts(static_cast<size_t>(fit + 1), each);
        std::vector<uint8> bytes(8, 0);
        for (int32 c : counts) {
            const auto* raw = reinterpret_cast<const uint8*>(&c);
            bytes.insert(bytes.end(), raw, raw + 4);
        }
        // The counts lie back to back with the room after the last one, so every count has at
        // least that many bytes behind it and the check against remaining data cannot be what
        // stops the loop.
        bytes.resize(bytes.size() + static_cast<size_t>(each), 0);
        const uint32 length = static_cast<uint32>(bytes.size() - 8);
        std::memcpy(bytes.data() + 4, &length, 4);
        IO::MemoryStream budget(bytes);
        IO::Serializer s(budget, 0);
        int32 accepted = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            int32 count = 0;
            if (!s.BeginArray(count, "part")) break;
            ++accepted;
        }
        // The budget adds up across arrays: each count passes on its own, and the first one over
        // the total ends the loop.
        EXPECT_EQ(accepted, fit);
        EXPECT_NE(budget.GetError().str().find("in one load"), std::string::npos) << budget.GetError().str();
    }
}

}  // namespace

// What the reader refuses the writer refuses too, naming the field: a save never holds a number
// its load would turn away. The stream fails and writes nothing more; a value in range is written
// as it was.
TEST(Serializer, AValueTheReaderRefusesIsNotWritten) {
    struct Case {
        const char* name;
        std::function<void(Serializer&)> write;
        const char* says;   // the failure, "" when the value is written
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The bad part of a vector comes after good ones, to show that the whole vector is checked
    // before any of it is written. The finite vector uses values close to the largest float and
    // the smallest one above zero, which must not be mistaken for infinity or an error. Both ends
    // of a range count as inside it.
    const Case cases[] = {
        {"a NaN float", [&](Serializer& s) { float f = nan; s.Serialize(f, "hunger"); },
         "a number (hunger) is not finite and cannot be saved"},
        {"an infinite double", [&](Serializer& s) { double d = -inf; s.Serialize(d, "age"); },
         "a number (age) is not finite and cannot be saved"},
        {"a vector with an infinite part", [&](Serializer& s) { float v[3] = {1.0f, float(inf), 2.0f}; s.MoveFloatsInline(v, 3, "translation"); },
         "a number (translation) is not finite and cannot be saved"},
        {"a vector with a NaN part", [&](Serializer& s) { float v[4] = {0.0f, 0.0f, 0.0f, nan}; s.MoveFloatsInline(v, 4, "rotation"); },
         "a number (rotation) is not finite and cannot be saved"},
        {"a finite vector", [&](Serializer& s) { float v[3] = {3.4e38f, -3.4e38f, 1e-45f}; s.MoveFloatsInline(v, 3, "translation"); }, ""},
        {"an index below its range", [&](Serializer& s) { int32 i = -1; s.SerializeBounded(i, 0, 5, "stepIndex"); },
         "a number (stepIndex) is out of range and cannot be saved: -1, not 0 to 5"},
        {"a count above its range", [&](Serializer& s) { int32 i = INT32_MAX; s.SerializeBounded(i, 0, 1 << 20, "current"); },
         "a number (current) is out of range and cannot be saved: 2147483647, not 0 to 1048576"},
        {"an index at either end", [&](Serializer& s) { int32 a = 0, b = 5; s.SerializeBounded(a, 0, 5, "a"); s.SerializeBounded(b, 0, 5, "b"); }, ""},
        {"a count above its bound", [&](Serializer& s) { int32 n = 65; s.SerializeBounded(n, 0, 64, "households"); },
         "a number (households) is out of range and cannot be saved: 65, not 0 to 64"},
        {"a negative count", [&](Serializer& s) { int32 n = -2; s.SerializeBounded(n, 0, 64, "members"); },
         "a number (members) is out of range and cannot be saved: -2, not 0 to 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream out;
        int32 after = 7;
        {
            Serializer s(out, 0);
            c.write(s);
            // Written after the refused value on purpose: a failed stream must ignore it.
            s.Serialize(after, "after");
        }
        if (*c.says) {
            // Only the end is compared, so the message may begin with other text.
            EXPECT_TRUE(out.GetError().EndsWith(c.says)) << out.GetError().c_str();
        } else {
            EXPECT_FALSE(out.HasFailed()) << out.GetError().c_str();
        }
        // Refused: the block's header, and nothing of the refused value or after it. Written: the
        // value and what follows.
        if (*c.says) {
            // The first 1.0f of the infinite vector would make this 12.
            EXPECT_EQ(out.GetSize(), 8);
        } else {
            // The header and after alone make 12 bytes, so a larger size proves that the value
            // itself was written.
            EXPECT_GT(out.GetSize(), 12);
        }
    }
}

// A bounded number reads back inside its range and fails the stream outside it, naming the field;
// a refused one reads as the low end, so whatever the caller indexes with it stays inside.
TEST(Serializer, ABoundedNumberIsReadWithItsRange) {
    struct Case {
        int32 saved;
        bool refused;
    };
    // The range is 0 to 7: both ends, one inside, the nearest value outside on each side, and the
    // extremes of int32.
    const Case cases[] = {{0, false}, {3, false}, {7, false}, {-1, true}, {8, true}, {INT32_MIN, true}, {INT32_MAX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        MemoryStream out;
        {
            Serializer s(out, 0);
            int32 v = c.saved;
            // SerializeBounded would refuse the bad values on writing, so the plain call is used
            // to get them into the stream.
            s.Serialize(v);   // as a damaged file holds it
        }
        MemoryStream in(out.GetBytes());
        int32 back = 99;
        bool stands;
        {
            Serializer s(in, 0);
            stands = s.SerializeBounded(back, 0, 7, "lesson");
        }
        EXPECT_EQ(stands, !c.refused);
        EXPECT_EQ(in.HasFailed(), c.refused);
        // The starting 99 is outside the range, so a refused read that left back alone would fail
        // here.
        EXPECT_EQ(back, c.refused ? 0 : c.saved);
        if (c.refused) {
            EXPECT_TRUE(in.GetError().EndsWith(
                System::String::Format("a saved number (lesson) is out of range: %d, not 0 to 7", c.saved)))
                << in.GetError().c_str();
        }
    }
    // A stream that failed before keeps its first reason; the value still lands in range.
    std::vector<uint8> cut = {0, 0, 0, 0, 2, 0, 0, 0, 5, 0};
    MemoryStream in(cut);
    int32 back = 99;
    {
        Serializer s(in, 0);
        // The block holds 2 bytes, so the int cannot be read. The range starts at 1 because a
        // plain failed read gives 0, which would be out of range; the result has to be raised to
        // the low end.
        EXPECT_FALSE(s.SerializeBounded(back, 1, 7, "lesson"));
    }
    EXPECT_EQ(back, 1);
    EXPECT_NE(in.GetError().str().find("past the end"), std::string::npos) << in.GetError().c_str();
}
