/*
 * Tests how graphs of runtime objects are saved and read back through pointers. A PersistScope on
 * the stream numbers the objects as they are met: the first meeting writes the index, the class
 * and the body, and later ones write the index alone, which keeps shared objects and cycles
 * intact. Tests open the scope before the Serializer, let the Serializer close, and then check the
 * stream. Objects made by a read belong to the test, which frees them through DeleteRead while the
 * scope still exists. Damaged input is written field by field and must fail the stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "io/MemoryStream.h"
#include "io/Serializer.h"
#include "collection/Tree.h"
#include "object/Internal.h"
#include "object/PersistScope.h"

namespace {

constexpr int32 GraphVersion = 0;
constexpr int32 TestBlockVersion = 0;

// Has a typed link and a link to an object of any class, enough to build chains, sharing and
// cycles. DeepChain repeats the saved layout by hand as value, next, other, so a change to the
// fields or their order has to be made there too.
class GraphNode : public Object::Internal {
    OBJECT_TYPE(GraphNode)
    void Persist(IO::Stream& stream) override {
        // DeepChain leaves no bytes for this call: the base class adds nothing to the saved form.
        Object::Internal::Persist(stream);
        IO::Serializer s(stream, GraphVersion);
        s.Serialize(value, "value");
        // A node first met here is written whole inside this field, so a chain nests one Persist
        // call per node.
        next.Serialize(s, "next");
        other.Serialize(s, "other");
    }
    int32 value = 0;
    Object::InternalPtr<GraphNode> next;
    Object::InternalBasePtr other;
};

class GraphLeaf : public Object::Internal {
    OBJECT_TYPE(GraphLeaf)
    void Persist(IO::Stream& stream) override {
        IO::Serializer s(stream, GraphVersion);
        s.Serialize(weight, "weight");
    }
    int32 weight = 0;
};

}  // namespace

// The bare class name given here is what goes into the saved bytes and what a read looks up to
// create the object.
OBJECT_REGISTER(GraphNode, "Object::Internal");
OBJECT_REGISTER(GraphLeaf, "Object::Internal");

namespace {

// Writes the roots one after another in a single scope, so a root already reached through an
// earlier one costs its index alone. Null roots are allowed. The roots stay the caller's; the
// tests pass objects on the stack.
std::vector<uint8> WriteGraph(std::initializer_list<Object::Internal*> roots) {
    IO::MemoryStream out;
    {
        // Declared before the Serializer and so destroyed after it: the scope has to outlast the
        // writing of every reference.
        Object::PersistScope scope(out);
        IO::Serializer s(out, TestBlockVersion);
        for (Object::Internal* root : roots) {
            Object::InternalBasePtr ptr(root);
            ptr.Serialize(s, "root");
        }
    }
    EXPECT_FALSE(out.HasFailed());
    return out.GetBytes();
}

// The scope lists each object once, so deleting from the list frees cycles and shared objects a
// single time, and without recursing along the links.
void DeleteRead(const Object::PersistScope& scope) {
    for (Object::Internal* object : scope.GetReadObjects()) delete object;
}

TEST(InternalGraph, SharedObjectsAndCyclesKeepTheirIdentity) {
    GraphNode a, b, c;
    GraphLeaf leaf;
    a.value = 1;
    b.value = 2;
    c.value = 3;
    leaf.weight = 40;
    a.next = &b;
    a.other = &c;
    b.next = &c;     // c shared by a and b
    c.next = &a;     // cycle back to a
    c.other = &leaf;
    // Writing a nests b, which nests c, which nests leaf, giving indexes 0, 1, 2 and 3. c.next and
    // a.other are then the bare indexes 0 and 2, and so are the roots b and leaf, 1 and 3.
    std::vector<uint8> bytes = WriteGraph({&a, &b, nullptr, &leaf});

    IO::MemoryStream in(bytes);
    Object::PersistScope scope(in);
    Object::Internal* roots[4] = {};
    {
        IO::Serializer s(in, TestBlockVersion);
        for (Object::Internal*& root : roots) Object::InternalBasePtr::SerializeAs(s, root);
    }
    ASSERT_FALSE(in.HasFailed()) << in.GetError().str();
    EXPECT_EQ(scope.GetReadObjects().size(), 4u);   // each object once
    auto* ra = Object::Cast<GraphNode>(roots[0]);
    auto* rb = Object::Cast<GraphNode>(roots[1]);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    // The read must make new objects, not hand back the ones that were saved.
    EXPECT_NE(ra, &a);
    EXPECT_EQ(ra->value, 1);
    EXPECT_EQ(ra->next.Get(), rb);
    GraphNode* rc = ra->next->next;
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(Object::Cast<GraphNode>(ra->other.GetBase()), rc);
    EXPECT_EQ(rc->value, 3);
    EXPECT_EQ(rc->next.Get(), ra);
    EXPECT_EQ(roots[2], nullptr);
    auto* rleaf = Object::Cast<GraphLeaf>(roots[3]);
    ASSERT_NE(rleaf, nullptr);
    EXPECT_EQ(rc->other.GetBase(), rleaf);
    EXPECT_EQ(rleaf->weight, 40);
    DeleteRead(scope);
}

TEST(InternalGraph, ATownSizedGraphKeepsEveryIdentity) {
    // Thousands of objects, each pointing back at an earlier one: the writer's index of objects
    // grows many times over while references to early objects keep coming.
    constexpr int32 Count = 5000;
    // Gives an index from 0 to i - 1, spread irregularly: for i = 3, 0x5bd1 ^ 3 is 23506, times 31
    // plus 7 is 728693, and modulo 3 that is 2. Needs i above 0, since the modulo by 0 is
    // undefined; the callers check for it.
    auto earlier = [](int32 i) { return ((i ^ 0x5bd1) * 31 + 7) % i; };
    // Sized once, so the addresses taken below stay valid.
    std::vector<GraphNode> nodes(Count);
    for (int32 i = 0; i < Count; ++i) {
        nodes[i].value = i;
        // Links point backwards only, so each target already has its index when the node is
        // written and no nesting builds up.
        if (i > 0) nodes[i].other = &nodes[earlier(i)];
    }
    IO::MemoryStream out;
    {
        Object::PersistScope scope(out);
        IO::Serializer s(out, TestBlockVersion);
        for (GraphNode& node : nodes) {
            GraphNode* root = &node;
            Object::InternalBasePtr::SerializeAs(s, root);
        }
        EXPECT_EQ(scope.GetWrittenCount(), Count);
    }
    ASSERT_FALSE(out.HasFailed());

    IO::MemoryStream in(out.GetBytes());
    Object::PersistScope scope(in);
    std::vector<GraphNode*> read(Count, nullptr);
    {
        IO::Serializer s(in, TestBlockVersion);
        for (GraphNode*& root : read) Object::InternalBasePtr::SerializeAs(s, root);
    }
    ASSERT_FALSE(in.HasFailed()) << in.GetError().str();
    ASSERT_EQ(scope.GetReadObjects().size(), static_cast<size_t>(Count));   // each object once
    for (int32 i = 0; i < Count; ++i) {
        ASSERT_NE(read[i], nullptr);
        EXPECT_EQ(read[i]->value, i);
        EXPECT_EQ(read[i]->other.GetBase(), i > 0 ? read[earlier(i)] : nullptr) << i;
    }
    DeleteRead(scope);
}

TEST(InternalGraph, TypedPointerNeverCreatesAnObjectOfAnotherClass) {
    GraphNode a;
    GraphLeaf leaf;
    a.other = &leaf;
    {
        // A back reference of another class reads as null; the object stays with its first reader.
        std::vector<uint8> bytes = WriteGraph({&a, &leaf});
        IO::MemoryStream in(bytes);
        Object::PersistScope scope(in);
        Object::InternalPtr<GraphNode> node;
        Object::InternalPtr<GraphNode> wrong;
        {
            IO::Serializer s(in, TestBlockVersion);
            // leaf is created here through the untyped link a.other and gets index 1. The second
            // pointer then reads just that index, finds a GraphLeaf and becomes null without
            // failing the stream.
            node.Serialize(s);
            wrong.Serialize(s);
        }
        EXPECT_FALSE(in.HasFailed());
        ASSERT_NE(node.Get(), nullptr);
        EXPECT_EQ(wrong.Get(), nullptr);
        EXPECT_TRUE(node->other.GetBase()->IsA(GraphLeaf::GetStaticType()));
        DeleteRead(scope);
    }
    {
        // A new object of another class where a GraphNode belongs is never made: the load fails
        // and nothing is left unowned (the sanitizer build checks for the leak).
        std::vector<uint8> bytes = WriteGraph({&leaf});
        IO::MemoryStream in(bytes);
        Object::PersistScope scope(in);
        Object::InternalPtr<GraphNode> wrong;
        {
            IO::Serializer s(in, TestBlockVersion);
            wrong.Serialize(s);
        }
        EXPECT_TRUE(in.HasFailed());
        // The message names the class that was found in the bytes.
        EXPECT_NE(in.GetError().str().find("GraphLeaf"), std::string::npos) << in.GetError().str();
        EXPECT_EQ(wrong.Get(), nullptr);
        EXPECT_TRUE(scope.GetReadObjects().empty());
    }
}

TEST(InternalGraph, ReferencesOutsideAScopeFail) {
    GraphNode a;
    IO::MemoryStream out;
    {
        // Without a PersistScope there is no table of objects to number from, so the write fails.
        IO::Serializer s(out, TestBlockVersion);
        Object::InternalPtr<GraphNode> ptr(&a);
        ptr.Serialize(s);
    }
    EXPECT_TRUE(out.HasFailed());
}

TEST(InternalGraph, EachClassNameIsWrittenOnce) {
    std::vector<GraphLeaf> leaves(10);
    std::vector<uint8> one = WriteGraph({&leaves[0]});
    std::vector<uint8> ten = WriteGraph({&leaves[0], &leaves[1], &leaves[2], &leaves[3], &leaves[4], &leaves[5],
                                         &leaves[6], &leaves[7], &leaves[8], &leaves[9]});
    // The name and its 4-byte length, 13 in all. A file with one leaf is 49 bytes: 8 of outer
    // header, 13 of name, and 28 for the index, two block headers, class index and weight. Nine
    // more leaves must add 9 * 28 = 252.
    const size_t name = std::strlen("GraphLeaf") + 4;
    // Every later leaf costs its index, its blocks, its class index and its weight, not its name.
    EXPECT_EQ(ten.size() - one.size(), 9 * (one.size() - 8 - name));
}

TEST(InternalGraph, DependencyPassMovesNothing) {
    GraphNode a;
    a.next = &a;
    IO::MemoryStream out;
    // On a dependency stream the pointer keeps its value and the size stays 0, so not even the
    // Serializer's own 8-byte header is written.
    out.SetKind(IO::StreamKind::Dependency);
    {
        IO::Serializer s(out, TestBlockVersion);
        Object::InternalPtr<GraphNode> ptr(&a);
        ptr.Serialize(s);
        EXPECT_EQ(ptr.Get(), &a);
    }
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(InternalGraph, CorruptGraphsFailCleanly) {
    struct Case {
        const char* name;
        std::function<void(IO::Serializer&)> write;
    };
    // Each case writes by hand what a read expects of a reference. With no object read yet, index
    // 0 announces a new object and must be followed by a block with its class, -1 would be null,
    // and other values point at nothing. Class indexes work alike: 0 is the first class and brings
    // its name, 3 skips ahead.
    const Case cases[] = {
        {"index ahead of the objects read", [](IO::Serializer& s) { int32 i = 5; s.Serialize(i); }},
        {"negative index", [](IO::Serializer& s) { int32 i = -7; s.Serialize(i); }},
        {"unknown class",
         [](IO::Serializer& s) {
             int32 i = 0;
             s.Serialize(i);
             IO::Serializer block(s.GetStream(), Object::SavedObjectVersion);
             int32 classIndex = 0;
             block.Serialize(classIndex);
             System::String name("Unicorn");
             name.Serialize(block);
         }},
        {"abstract class",
         [](IO::Serializer& s) {
             int32 i = 0;
             s.Serialize(i);
             IO::Serializer block(s.GetStream(), Object::SavedObjectVersion);
             int32 classIndex = 0;
             block.Serialize(classIndex);
             System::String name("Internal");
             name.Serialize(block);
         }},
        {"class index out of order",
         [](IO::Serializer& s) {
             int32 i = 0;
             s.Serialize(i);
             IO::Serializer block(s.GetStream(), Object::SavedObjectVersion);
             int32 classIndex = 3;
             block.Serialize(classIndex);
         }},
        {"truncated", [](IO::Serializer& s) { int16 half = 0; s.Serialize(half); }},
    };
    for (const Case& c : cases) {
        IO::MemoryStream out;
        {
            IO::Serializer s(out, TestBlockVersion);
            c.write(s);
        }
        IO::MemoryStream in(out.GetBytes());
        Object::PersistScope scope(in);
        // A made-up non-null value, not to be dereferenced, so that the check for null proves the
        // failed read cleared the pointer.
        Object::Internal* object = reinterpret_cast<Object::Internal*>(0x10);
        {
            IO::Serializer s(in, TestBlockVersion);
            Object::InternalBasePtr::SerializeAs(s, object);
        }
        EXPECT_TRUE(in.HasFailed()) << c.name;
        EXPECT_EQ(object, nullptr) << c.name;
    }
}

// A saved chain of depth nodes, each first met inside the previous one's Persist, laid out
// directly: written through the graph writer it would need as deep a stack as reading it.
std::vector<uint8> DeepChain(int32 depth) {
    std::vector<uint8> bytes;
    // Copies the value in the machine's own byte order.
    auto put = [&](uint32 v) {
        uint8 raw[4];
        std::memcpy(raw, &v, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    };
    const std::string name = "GraphNode";
    const uint32 nameBytes = 4 + uint32(name.size());   // only the first level names its class
    // One level without its next: index, object block, class index, Persist block, value, other.
    auto fixed = [&](int32 k) { return 4 + 8 + 4 + (k == 0 ? nameBytes : 0) + 8 + 4 + 4; };
    std::vector<uint32> next(static_cast<size_t>(depth));   // bytes of each level's "next" field
    // Sizes depend on everything nested inside, so they are worked out from the last level back.
    // The last next is a 4-byte null index; for a depth of 2, next[0] is 32 + 4 = 36 and the outer
    // block is 45 + 36 = 81. Needs a depth of at least 1.
    next[size_t(depth - 1)] = 4;
    for (int32 k = depth - 2; k >= 0; --k) next[size_t(k)] = fixed(k + 1) + next[size_t(k + 1)];
    put(TestBlockVersion);
    put(fixed(0) + next[0]);   // the outer block
    for (int32 k = 0; k < depth; ++k) {
        put(uint32(k));                                     // index: a new object
        put(Object::SavedObjectVersion);
        // Counts what follows this size: class index, name if present, the Persist header, value,
        // next and other. The last level of a chain has 4 + 8 + 4 + 4 + 4 = 24.
        put(4 + (k == 0 ? nameBytes : 0) + 8 + 4 + next[size_t(k)] + 4);   // its block
        put(0);                                             // class index
        if (k == 0) {
            put(uint32(name.size()));
            bytes.insert(bytes.end(), name.begin(), name.end());
        }
        put(GraphVersion);
        put(4 + next[size_t(k)] + 4);                       // its Persist block
        put(uint32(k));                                     // value
    }
    put(0xFFFFFFFF);                                        // the last node's next
    // other comes after next, and next holds all the deeper levels, so these fields gather at the
    // end with the innermost first.
    for (int32 k = 0; k < depth; ++k) put(0xFFFFFFFF);      // every node's other
    return bytes;
}

TEST(InternalGraph, ChainsReadBackAndOneDeeperThanTheStackFailsCleanly) {
    struct Case {
        int32 depth;
        bool fails;
    };
    // Each level nests inside a read of the one before it. 50 must load, while 300000 must end as
    // a failed stream instead of running out of stack.
    for (const Case& c : {Case{50, false}, Case{300000, true}}) {
        IO::MemoryStream in(DeepChain(c.depth));
        Object::PersistScope scope(in);
        Object::InternalPtr<GraphNode> root;
        {
            IO::Serializer s(in, TestBlockVersion);
            root.Serialize(s);
        }
        EXPECT_EQ(in.HasFailed(), c.fails) << c.depth << ": " << in.GetError().str();
        if (!c.fails) {
            int32 length = 0;
            // Walks in a loop, matching each value to its position, since DeepChain stores k as
            // the value of level k.
            for (GraphNode* n = root.Get(); n; n = n->next.Get()) EXPECT_EQ(n->value, length++);
            EXPECT_EQ(length, c.depth);
        }
        // Runs for the failing depth too, so nodes made before the read gave up are freed as well.
        DeleteRead(scope);
    }
}

TEST(InternalGraph, RuntimeObjectsOrderByCreationNotAddress) {
    // Storage handed out from the top down, so addresses fall as objects are created.
    alignas(GraphNode) unsigned char storage[4][sizeof(GraphNode)];
    std::vector<GraphNode*> created;
    // created[0] sits in storage[3], the highest address. Ordering by address would therefore give
    // the exact reverse of created.
    for (int i = 3; i >= 0; --i) created.push_back(new (storage[i]) GraphNode());
    Collection::TreeSet<GraphNode*> set;
    for (int i : {2, 0, 3, 1}) set.Insert(created[size_t(i)]);
    std::vector<GraphNode*> order(set.begin(), set.end());
    EXPECT_EQ(order, created);
    // A copy counts as a new object: it gets a serial of its own, later than those of all four
    // nodes, instead of sharing its source's.
    GraphNode copy(*created[0]);
    EXPECT_GT(copy.GetOrderSerial(), created[3]->GetOrderSerial());
    // The nodes live in a local array through placement new, so they need a destructor call and
    // must not be deleted.
    for (GraphNode* node : created) node->~GraphNode();
}

}  // namespace

// A body written by a newer build is refused with a message saying so, before any of it is read.
TEST(InternalGraph, ANewerSavedBodyIsRefused) {
    struct Body : Object::SavedBody {
        bool Serialize(IO::Stream& stream) override {
            IO::Serializer s(stream, TestBlockVersion);
            // value and reads together tell a refused body from one that was read: reads counts
            // how often the body itself was entered.
            s.Serialize(value);
            ++reads;
            return !s.HasFailed();
        }
        int32 value = 7;
        int32 reads = 0;
    };
    Body written;
    IO::MemoryStream out;
    ASSERT_TRUE(Object::PersistBody(out, written));
    std::vector<uint8> bytes = out.GetBytes();
    for (int32 version : {Object::SavedBodyVersion, Object::SavedBodyVersion + 1}) {
        // The version is the first field of the saved body. Overwriting it leaves the rest
        // readable, so the second pass differs from the first in the version alone.
        std::memcpy(bytes.data(), &version, sizeof(version));
        IO::MemoryStream in(bytes);
        Body read;
        read.value = 0;
        const bool newer = version > Object::SavedBodyVersion;
        EXPECT_EQ(Object::PersistBody(in, read), !newer) << version;
        EXPECT_EQ(read.reads, newer ? 0 : 1) << version;
        if (newer) EXPECT_NE(in.GetError().str().find("newer version"), std::string::npos) << in.GetError().str();
        else EXPECT_EQ(read.value, 7);
    }
}
