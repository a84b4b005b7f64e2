#pragma once
// One saved game's object graph and its tables, and the one way a game session saves or loads
// its whole body.
//
//     class GameBody : public Object::SavedBody {
//         bool Serialize(IO::Stream& stream) override;   // every block of the game, in order
//         void PostLoad(IO::Stream& stream) override;    // rebuilds what needs the whole graph
//     };
//     IO::MemoryStream buffer;          // kept between saves: Clear() keeps its memory
//     buffer.Clear();
//     bool saved = Object::PersistBody(buffer, body);
//
// Inside the scope, runtime objects are written once (class, then Persist) and referred to by
// index afterwards; classes and resources go into tables of this save, in the order the save
// first meets them, so the bytes depend only on the game and never on the order in which
// resources happened to load. Each class name and resource path is resolved once per load.
#include <functional>
#include <vector>

#include "io/Stream.h"
#include "object/TypeInfo.h"
#include "system/String.h"

namespace IO { class Serializer; }

namespace Object {

class External;
class Internal;

// Numbers the addresses it is given in the order it first meets them: an open-addressed table,
// far cheaper than a node map for the tens of thousands of objects a town saves.
class AddressIndex {
public:
    // The number already given to address, or the next one (then added is true). Null is never
    // numbered: it answers -1.
    int32 FindOrAdd(const void* address, bool& added);
    int32 GetCount() const { return m_count; }
    // Room for count addresses without growing (an empty index only).
    void Reserve(int32 count);

private:
    struct Slot {
        const void* address = nullptr;
        int32 index = 0;
    };
    Slot& Probe(const void* address);   // its slot, or the empty one where it belongs
    void Grow();

    std::vector<Slot> m_slots;   // a power of two long, at most half full
    int32 m_count = 0;
};

// Versions of the blocks the scope writes around the body and around each saved object.
inline constexpr int32 SavedBodyVersion = 1;
inline constexpr int32 SavedObjectVersion = 1;

// A saved game's body as the session sees it.
class SavedBody {
public:
    virtual ~SavedBody() = default;
    // Every block of the body, each in the saved-block shape; false when one failed.
    virtual bool Serialize(IO::Stream& stream) = 0;
    // After a successful read, once the whole graph exists.
    virtual void PostLoad(IO::Stream& /*stream*/) {}
};

// Writes or reads body on stream inside its own PersistScope: opens the body block, runs
// Serialize, then (reading, nothing failed) PostLoad. A body written by a newer version is
// refused. False when the stream failed; the error is on the stream.
bool PersistBody(IO::Stream& stream, SavedBody& body);

// The bookkeeping of one graph on one binary stream; at most one is open at a time. Opening
// one starts empty tables, closing it forgets them.
class PersistScope {
public:
    explicit PersistScope(IO::Stream& stream);
    ~PersistScope();
    PersistScope(const PersistScope&) = delete;
    PersistScope& operator=(const PersistScope&) = delete;

    // The open scope when it belongs to this stream; null otherwise.
    static PersistScope* Find(const IO::Stream& stream);

    IO::Stream& GetStream() const { return m_stream; }
    // Runs action as the scope closes, after PostLoad, whether the read succeeded or not: an owner
    // takes there what a failed read left it (the scope is still open for Find).
    void AtClose(std::function<void()> action) { m_atClose.push_back(std::move(action)); }

    // Objects recreated while reading, in index order.
    const std::vector<Internal*>& GetReadObjects() const { return m_read; }

    // Runtime objects (see Object::InternalBasePtr).
    // Writing: the index already given to object, or -1 after giving it the next one.
    int32 FindOrAddWritten(const Internal* object);
    int32 GetWrittenCount() const { return m_mark ? m_marked : m_written.GetCount(); }
    int32 GetReadCount() const { return static_cast<int32>(m_read.size()); }
    Internal* GetRead(int32 index) const { return m_read[static_cast<size_t>(index)]; }
    // The class an object was recreated as, kept beside it: a reference checks its type here
    // without reaching into the object's memory (tens of thousands of cold objects a load).
    const BaseTypeInfo* GetReadType(int32 index) const { return m_readTypes[static_cast<size_t>(index)]; }
    void AddRead(Internal* object, const BaseTypeInfo* type) {
        m_read.push_back(object);
        m_readTypes.push_back(type);
    }
    // For an owner that freed an object a failed read made: later references to it read as null.
    void ForgetRead(int32 index) { m_read[static_cast<size_t>(index)] = nullptr; }

    // A class in this save's class table: its index, and its name the first time.
    void WriteClass(IO::Serializer& s, const BaseTypeInfo* info);
    // Null (the stream failed) for an unknown class or a bad index.
    const BaseTypeInfo* ReadClass(IO::Serializer& s);

    // A resource reference in this save's resource table: -1 for none (or a resource made in code,
    // which has no path), else its index, and its path the first time. Reading resolves each path
    // once; a path that does not load reads as null without failing (the game goes on without
    // it), and none reads as null. False only when the stream failed.
    void WriteResource(IO::Serializer& s, const External* resource, const char* label);
    bool ReadResource(IO::Serializer& s, External*& resource, const char* label);
    // The path of the resource the last ReadResource named but could not load; empty when it
    // loaded or named none.
    const System::String& GetLastMissingPath() const { return m_lastMissing; }
    // Resources the game cannot go on without that did not load, each named once: the reader
    // that needs one notes it, the body refuses the load naming them all.
    void NoteMissing(const System::String& path);
    const std::vector<System::String>& GetMissing() const { return m_missing; }

private:
    IO::Stream& m_stream;
    PersistScope* m_outer;
    // A scope that writes alone on its thread marks the objects it writes (Internal's m_savedIn);
    // one inside another keeps a table, so that the outer one's marks stay.
    uint32 m_mark = 0;
    int32 m_marked = 0;
    AddressIndex m_written;
    std::vector<Internal*> m_read;
    std::vector<const BaseTypeInfo*> m_readTypes;
    AddressIndex m_writtenClasses;
    std::vector<const BaseTypeInfo*> m_readClasses;
    AddressIndex m_writtenResources;
    std::vector<External*> m_readResources;
    std::vector<System::String> m_readPaths;
    System::String m_lastMissing;
    std::vector<System::String> m_missing;
    std::vector<std::function<void()>> m_atClose;
};

}  // namespace Object
