/*
 * Checks the growth, resizing, copying, editing and serialization of Collection::Array through its
 * public interface. Most tests compare the count, the capacity and the data pointer after a call,
 * since the pointer shows whether storage was kept, moved or released. Tests about memory read the
 * allocator's live block count before the work and expect the same figure afterwards, so other
 * blocks allocated or freed between the two readings would disturb them. The serialization tests
 * write to one memory stream, build a second from its bytes and read the array back from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/Array.h"
#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "math/Vector3.h"
#include "system/MemoryAllocator.h"
#include "system/String.h"

using Collection::Array;

namespace {

// A full array that gains one element goes from capacity c to 3c + 3: 1 becomes 6, 6 becomes 21,
// 21 becomes 66 and 66 becomes 201. The first append is the exception, giving capacity 1.
TEST(Array, SingleAppendsGrowByThreeTimesPlusThree) {
    Array<int32> a;
    // count after the append -> capacity expected
    const std::pair<int32, int32> table[] = {{1, 1}, {2, 6}, {6, 6}, {7, 21}, {21, 21}, {22, 66}, {67, 201}};
    // Index of the next expected row. The loop must end at the last row's count, 67, because row
    // then steps past the table and another pass would read outside it.
    int32 row = 0;
    for (int32 n = 1; n <= 67; ++n) {
        ASSERT_TRUE(a.Append(n));
        if (table[row].first == n) {
            EXPECT_EQ(a.GetCapacity(), table[row].second) << "after " << n << " appends";
            ++row;
        }
    }
    EXPECT_EQ(row, int32(std::size(table)));
    for (int32 i = 0; i < a.GetCount(); ++i) EXPECT_EQ(a[i], i + 1);
}

TEST(Array, ResizeRules) {
    Array<int32> a;
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    // Setting an empty array to zero elements must not allocate, so the pointer stays null and the
    // block count is unchanged.
    a.SetCount(0);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);

    a.SetCount(4);
    EXPECT_EQ(a.GetCapacity(), 4);
    a.SetCount(9);   // more than one at a time: exactly the new count
    EXPECT_EQ(a.GetCapacity(), 9);
    a.SetCount(10);  // one more: 3n
    EXPECT_EQ(a.GetCapacity(), 30);

    int32* storage = a.GetData();
    // Shrinking to zero drops the elements but keeps the storage; Assign from an empty array and
    // NestedArray::Free are the calls that give it back in these tests.
    a.SetCount(0);
    EXPECT_EQ(a.GetData(), storage);
    EXPECT_EQ(a.GetCapacity(), 30);
    a.SetCount(0);
    EXPECT_EQ(a.GetData(), storage);
    // A negative count is refused by the return value, and the count stays as it was.
    EXPECT_FALSE(a.SetCount(-1));
    EXPECT_EQ(a.GetCount(), 0);
}

// Elements that come into being through SetCount read as zero, whether their storage is fresh or
// still holds the bytes of elements dropped earlier.
TEST(Array, NewElementsAreZeroEvenInReusedStorage) {
    Array<int32> ints;
    ints.SetCountWith(5, 77);
    ints.SetCount(0);
    ints.SetCount(5);   // same storage, old values must not show through
    for (int32 v : ints) EXPECT_EQ(v, 0);

    Array<float> floats;
    floats.SetCountWith(3, 1.5f);
    // Only the elements past the new count are dropped. Growing back to 3 must zero indexes 1 and
    // 2 and leave index 0 at 1.5.
    floats.SetCount(1);
    floats.SetCount(3);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], 0.0f);
    EXPECT_EQ(floats[2], 0.0f);

    Array<int*> pointers;
    int x = 0;
    pointers.SetCountWith(2, &x);
    pointers.SetCount(0);
    pointers.SetCount(2);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(pointers[1], nullptr);

    Array<uint8> bytes;
    bytes.SetCountWith(4, 0xAB);
    bytes.SetCount(0);
    // Eight is more than the four bytes filled before, so this covers growth beyond the old
    // contents as well as reuse.
    bytes.SetCount(8);
    for (uint8 b : bytes) EXPECT_EQ(b, 0);
}

TEST(Array, AssignAndFree) {
    Array<System::String> empty;
    Array<System::String> a;
    a.Append("one");
    a.Append("two");
    a.Append("three");
    // Assigning an empty array releases the target's storage, unlike SetCount(0), which would keep
    // the capacity.
    a.Assign(empty);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);

    Array<System::String> b;
    for (const char* s : {"a", "b", "c"}) b.Append(s);   // capacity 6
    System::String* storage = b.GetData();
    // Self-assignment must leave everything in place. Releasing the target before copying would
    // destroy the source too.
    b.Assign(b);
    EXPECT_EQ(b.GetData(), storage);
    EXPECT_EQ(b.GetCapacity(), 6);

    a.Assign(b);
    EXPECT_EQ(a.GetCount(), 3);
    // A copy is sized by the source's count, not its capacity: b holds 3 elements in room for 6,
    // and a gets room for 3.
    EXPECT_EQ(a.GetCapacity(), 3);
    EXPECT_EQ(a[2], "c");
    EXPECT_NE(a.GetData(), b.GetData());

    Array<int32> never;
    never.Free();
    EXPECT_EQ(never.GetData(), nullptr);
    EXPECT_EQ(never.GetCount(), 0);
    EXPECT_EQ(never.GetCapacity(), 0);
}

TEST(Array, AppendingAnElementOfItselfSurvivesTheMove) {
    Array<System::String> a;
    a.Append(System::String(std::string(100, 'x')));
    // The argument refers into the array's own storage. The array ends with 31 elements and grows
    // at counts 2, 7 and 22, and at those points the referenced string must still be readable
    // while the elements move.
    for (int i = 0; i < 30; ++i) a.Append(a[0]);
    for (const System::String& s : a) EXPECT_EQ(s.Length(), 100);

    // The same for a fill value taken from the array while it grows into new storage.
    Array<System::String> b;
    b.Append(System::String(std::string(50, 'y')));
    b.SetCountWith(40, b[0]);
    ASSERT_EQ(b.GetCount(), 40);
    for (const System::String& s : b) EXPECT_EQ(s.Length(), 50);
}

// InsertAt accepts an index equal to the count, which appends, and ignores larger ones. RemoveAt
// closes the gap and keeps the order, while RemoveSwap fills the gap with the last element, so
// removing index 0 of 1, 2, 3, 4 leaves 4, 2, 3.
TEST(Array, EditsKeepOrderOrSwap) {
    struct Case {
        const char* name;
        void (*edit)(Array<int32>&);
        std::vector<int32> expected;
    };
    const Case cases[] = {
        {"insert front", [](Array<int32>& a) { a.InsertAt(0, 9); }, {9, 1, 2, 3, 4}},
        {"insert end", [](Array<int32>& a) { a.InsertAt(4, 9); }, {1, 2, 3, 4, 9}},
        {"insert past end", [](Array<int32>& a) { a.InsertAt(5, 9); }, {1, 2, 3, 4}},
        {"remove middle", [](Array<int32>& a) { a.RemoveAt(1); }, {1, 3, 4}},
        {"remove swap", [](Array<int32>& a) { a.RemoveSwap(0); }, {4, 2, 3}},
        {"remove swap last", [](Array<int32>& a) { a.RemoveSwap(3); }, {1, 2, 3}},
        {"remove out of range", [](Array<int32>& a) { a.RemoveAt(-1); }, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Array<int32> a;
        for (int32 v : {1, 2, 3, 4}) a.Append(v);
        c.edit(a);
        std::vector<int32> got(a.begin(), a.end());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Array, NestedFreeReleasesEveryLevel) {
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    Array<Array<System::String>> nested;
    nested.SetCount(3);
    // The inner arrays differ on purpose: one holds a string, one was never touched and one holds
    // default strings, so freeing has to cope with inner arrays with and without storage.
    nested[0].Append("a");
    nested[2].SetCount(4);
    Collection::NestedArray::Free(nested);
    EXPECT_EQ(nested.GetData(), nullptr);
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);
}

TEST(Array, SerializeRoundTrip) {
    IO::MemoryStream out;
    {
        Array<int32> ints;
        for (int32 v : {5, -7, 0x7FFFFFFF}) ints.Append(v);
        Array<System::String> texts;
        texts.Append("alpha");
        texts.Append("");
        IO::Serializer s(out, 1);
        EXPECT_TRUE(ints.Serialize(s, "ints"));
        EXPECT_TRUE(texts.Serialize(s, "texts"));
    }
    IO::MemoryStream in(out.GetBytes());
    Array<int32> ints;
    Array<System::String> texts;
    // Reading replaces the contents, so this element must be gone afterwards instead of preceding
    // the two that are read.
    texts.Append("stale");
    {
        IO::Serializer s(in, 1);
        EXPECT_TRUE(ints.Serialize(s));
        EXPECT_TRUE(texts.Serialize(s));
    }
    ASSERT_EQ(ints.GetCount(), 3);
    EXPECT_EQ(ints[1], -7);
    EXPECT_EQ(ints[2], 0x7FFFFFFF);
    ASSERT_EQ(texts.GetCount(), 2);
    EXPECT_EQ(texts[0], "alpha");
    EXPECT_EQ(texts[1], "");
}

TEST(Array, AbsurdCountFailsBeforeAllocating) {
    // A block holding a count of a billion and four bytes of elements.
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        int32 count = 1000000000;
        s.Serialize(count);
        int32 one = 1;
        s.Serialize(one);
    }
    IO::MemoryStream in(out.GetBytes());
    Array<int32> a;
    // Taken after both streams exist, so that only allocations made by the read can change it.
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    {
        IO::Serializer s(in, 0);
        EXPECT_FALSE(a.Serialize(s));
    }
    EXPECT_TRUE(in.HasFailed());
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);
}

// A count that fits the bytes left at one byte an element, but not at the element's own
// smallest size, is refused before the array grows.
template <class T>
void ExpectCountRefusedFor(int32 count, int32 bytesLeft) {
    IO::MemoryStream out;
    {
        IO::Serializer s(out, 0);
        s.Serialize(count);
        std::vector<uint8> zeros(size_t(bytesLeft), 0);
        s.SerializeBytes(zeros.data(), bytesLeft);
    }
    IO::MemoryStream in(out.GetBytes());
    Array<T> a;
    // Counted once the input stream and the empty array are built; a refusal that came after
    // growing the array would show up here.
    const int64 blocks = System::MemoryAllocator::GetLiveBlockCount();
    {
        IO::Serializer s(in, 0);
        EXPECT_FALSE(a.Serialize(s));
    }
    EXPECT_TRUE(in.HasFailed());
    EXPECT_NE(in.GetError().str().find("bad count"), std::string::npos) << in.GetError().str();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(System::MemoryAllocator::GetLiveBlockCount(), blocks);
}

// Each case is one byte short of the least the elements could occupy: 1000 strings at 4 bytes need
// 4000, 100 vectors at 12 bytes need 1200, and 10 doubles at 8 bytes need 80.
TEST(Array, CountsAreCheckedAgainstTheElementsSmallestSize) {
    ExpectCountRefusedFor<System::String>(1000, 3999);
    ExpectCountRefusedFor<Math::Vector3>(100, 1199);
    ExpectCountRefusedFor<double>(10, 79);
}

TEST(Array, StorageIsAlignedForTheElement) {
    struct alignas(16) Vec {
        float x, y, z;
    };
    Collection::Array<Vec> vectors;
    for (int i = 0; i < 8; ++i) {
        vectors.Append(Vec{1, 2, 3});
        // Checked after every append, because growth at counts 1, 2 and 7 gives a new address each
        // time.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(vectors.GetData()) % 16, 0u);
    }
    // The capacity is already 21 here, so the new elements lie in spare room of the same storage
    // and must still be zeroed.
    vectors.SetCount(20);
    EXPECT_EQ(vectors[19].x, 0.0f);
    EXPECT_EQ(vectors[0].z, 3.0f);
}

}  // namespace
