/*
 * Turns one object graph into indices and back. The first time an object, class or resource is
 * written it takes the next number of its table, and a class name or resource path follows the
 * number once; later references carry the number alone. The reader fills its class and resource
 * tables in the same order, so there an index equal to the table's size announces a new entry, and
 * one beyond it fails the stream. Scopes chain through a thread-local list and must close in
 * reverse order of opening. PersistBody keeps its scope open around the body block and PostLoad.
 */
#include "object/PersistScope.h"

#include <atomic>

#include "io/FieldObserver.h"
#include "io/Serializer.h"
#include "object/ExternalFactory.h"
#include "object/Internal.h"
#include "object/ObjectLimits.h"

namespace Object {

namespace {
// Table indices shape the graph: a watcher must not take them for numbers the game steps with.
void NoteStructure(IO::Serializer& s, int64 position) {
    // position is where the number begins, so callers take it before Serialize moves the stream
    // on.
    if (IO::FieldObserver* observer = s.GetStream().GetObserver())
        observer->OnNumber(position, sizeof(int32), IO::FieldObserver::Kind::Structure, nullptr);
}

// Scopes open on this thread, innermost first through m_outer.
thread_local PersistScope* s_current = nullptr;

constexpr int32 NoEntry = -1;

// The size of the last graph written and read on this thread: the next body of a game is much
// the same, and tables sized for it up front are not rebuilt as they fill.
thread_local int32 s_lastWritten = 0;
thread_local size_t s_lastRead = 0;

// Marks of writing scopes; never 0, which no object carries once written. A mark comes round
// again only after four billion saves.
std::atomic<uint32> s_nextMark{1};
}  // namespace

bool PersistBody(IO::Stream& stream, SavedBody& body) {
    PersistScope scope(stream);
    // Opened before the serializer and closed after PostLoad, so code under either can reach the
    // tables through Find.
    bool good;
    {
        IO::Serializer s(stream, SavedBodyVersion);
        // A newer body may hold blocks this build reads wrongly: refuse it rather than guess.
        if (stream.IsReading() && s.GetVersion() > SavedBodyVersion && !stream.HasFailed())
            s.Fail(System::String::Format("saved by a newer version of the game (body version %i, this build reads up to %i)",
                                          s.GetVersion(), SavedBodyVersion));
        // The tests run left to right: a body refused above, or a stream that had already failed,
        // never reaches body.Serialize.
        good = !stream.HasFailed() && body.Serialize(stream) && !s.HasFailed();
    }
    // The inner braces have ended the serializer by now, so a failure raised while the block
    // closes still counts and keeps PostLoad from running.
    good = good && !stream.HasFailed();
    if (good && stream.IsReading() && stream.GetKind() != IO::StreamKind::Dependency) body.PostLoad(stream);
    return good && !stream.HasFailed();
}

// Takes the enclosing scope into m_outer before s_current is replaced. A dependency pass is linked
// for Find like the others, but needs neither a mark nor sized tables.
PersistScope::PersistScope(IO::Stream& stream) : m_stream(stream), m_outer(s_current) {
    s_current = this;
    if (stream.GetKind() == IO::StreamKind::Dependency) return;
    if (stream.IsWriting() && !m_outer) {
        m_mark = s_nextMark.fetch_add(1);
        // fetch_add gives the old value, so after 0xFFFFFFFF it gives 0. Here 0 means that the
        // scope uses its table, so the next value is taken instead.
        if (m_mark == 0) m_mark = s_nextMark.fetch_add(1);
    } else if (stream.IsWriting()) {
        // An object holds a single mark, so a writer inside another scope numbers its objects in
        // m_written.
        m_written.Reserve(s_lastWritten);
    } else {
        m_read.reserve(s_lastRead);
        m_readTypes.reserve(s_lastRead);
    }
}

PersistScope::~PersistScope() {
    // Runs while s_current is still this scope. An action must not call AtClose on it: growing
    // m_atClose would invalidate this loop.
    for (const std::function<void()>& action : m_atClose) action();
    s_current = m_outer;
    if (m_stream.GetKind() == IO::StreamKind::Dependency) return;
    // Kept by marking and table scopes alike, so an outermost save also sizes the table of a
    // nested one that follows on this thread.
    if (m_stream.IsWriting()) s_lastWritten = GetWrittenCount();
    else s_lastRead = m_read.size();
}

// Walks outwards comparing stream addresses, so an outer scope is still found while one for
// another stream is open inside it.
PersistScope* PersistScope::Find(const IO::Stream& stream) {
    for (PersistScope* scope = s_current; scope; scope = scope->m_outer)
        if (&scope->m_stream == &stream) return scope;
    return nullptr;
}

// Needs a table that is not empty, which FindOrAdd sees to by growing first. The mask works
// because the length is a power of two: with 64 slots, a search that reaches slot 63 goes on at 0.
// The loop ends because at least half the slots are empty, and since entries are never removed, an
// empty slot proves the address absent.
AddressIndex::Slot& AddressIndex::Probe(const void* address) {
    const size_t mask = m_slots.size() - 1;
    // Addresses differ mostly in their middle bits: mix them all into the low ones.
    uint64 h = static_cast<uint64>(reinterpret_cast<uintptr_t>(address));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask)
        if (m_slots[i].address == address || !m_slots[i].address) return m_slots[i];
}

int32 AddressIndex::FindOrAdd(const void* address, bool& added) {
    added = false;
    if (!address) return NoEntry;
    // Before Probe, because growing would leave its reference dangling. With 64 slots the 32nd
    // address still fits (32 * 2 = 64), while the 33rd doubles the table to 128.
    if (static_cast<size_t>(m_count + 1) * 2 > m_slots.size()) Grow();
    Slot& slot = Probe(address);
    if (!slot.address) {
        slot.address = address;
        slot.index = m_count++;
        added = true;
    }
    return slot.index;
}

void AddressIndex::Reserve(int32 count) {
    // assign below would wipe numbers already given, so an index in use is left alone.
    if (m_count != 0 || count <= 0) return;
    // For 100 addresses the loop needs at least 202 slots and goes 64, 128, 256.
    size_t slots = 64;
    while (slots < (static_cast<size_t>(count) + 1) * 2) slots *= 2;
    if (slots > m_slots.size()) m_slots.assign(slots, Slot());
}

void AddressIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot());
    // A longer table has a wider mask, so each address is placed afresh; its number travels with
    // the slot and does not change.
    for (const Slot& slot : old)
        if (slot.address) Probe(slot.address) = slot;
}

// The first meeting answers -1, and the number just given is then GetWrittenCount() - 1; the
// second answers that number. With a mark the object's own two fields replace a table lookup, so
// object must not be null.
int32 PersistScope::FindOrAddWritten(const Internal* object) {
    if (m_mark) {
        if (object->m_savedIn == m_mark) return object->m_savedAs;
        object->m_savedIn = m_mark;
        object->m_savedAs = m_marked++;
        return NoEntry;
    }
    bool added = false;
    const int32 index = m_written.FindOrAdd(object, added);
    return added ? NoEntry : index;
}

// The name follows only a new index, which is exactly when ReadClass asks for one.
void PersistScope::WriteClass(IO::Serializer& s, const BaseTypeInfo* info) {
    bool added = false;
    int32 index = m_writtenClasses.FindOrAdd(info, added);
    s.Serialize(index, "class");
    if (!added) return;
    System::String name(info->name);
    s.Serialize(name, "className");
}

const BaseTypeInfo* PersistScope::ReadClass(IO::Serializer& s) {
    int32 index = NoEntry;
    const int64 at = s.GetStream().GetPosition();
    s.Serialize(index, "class");
    NoteStructure(s, at);
    if (s.HasFailed()) return nullptr;
    const int32 known = static_cast<int32>(m_readClasses.size());
    // With three classes known, 0 to 2 come from the table, 3 announces a new class whose name
    // follows, and -1 or 5 fails the stream.
    if (index >= 0 && index < known) return m_readClasses[static_cast<size_t>(index)];
    if (index != known || known >= MaxSavedClasses) {
        s.Fail(System::String::Format("saved class index %i out of order", index));
        return nullptr;
    }
    System::String name;
    s.Serialize(name, "className");
    if (s.HasFailed()) return nullptr;
    const BaseTypeInfo* info = Factory::FindTypeInfo(name.str());
    if (!info) {
        s.Fail("cannot recreate a saved object of class '" + name + "'");
        return nullptr;
    }
    // Added only once resolved, at the position the writer numbered it.
    m_readClasses.push_back(info);
    return info;
}

void PersistScope::WriteResource(IO::Serializer& s, const External* resource, const char* label) {
    int32 index = NoEntry;
    bool added = false;
    // added stays false for no resource and for one without a path, so both write -1 and nothing
    // after it.
    if (resource && !resource->GetPath().IsEmpty()) index = m_writtenResources.FindOrAdd(resource, added);
    s.Serialize(index, label);
    if (!added) return;
    System::String path = resource->GetPath();
    s.Serialize(path, "path");
}

void PersistScope::NoteMissing(const System::String& path) {
    for (const System::String& known : m_missing)
        if (known == path) return;
    m_missing.push_back(path);
}

bool PersistScope::ReadResource(IO::Serializer& s, External*& resource, const char* label) {
    // Cleared first, so a path left by an earlier call is not taken for this one's.
    m_lastMissing = System::String();
    int32 index = NoEntry;
    const int64 at = s.GetStream().GetPosition();
    s.Serialize(index, label);
    NoteStructure(s, at);
    if (s.HasFailed()) return false;
    if (index == NoEntry) {
        resource = nullptr;
        return true;
    }
    const int32 known = static_cast<int32>(m_readResources.size());
    if (index >= 0 && index < known) {
        resource = m_readResources[static_cast<size_t>(index)];
        // A repeated reference to a resource that did not load reports its path again without
        // another attempt to load it.
        if (!resource) m_lastMissing = m_readPaths[static_cast<size_t>(index)];
        return true;
    }
    resource = nullptr;
    if (index != known) {
        s.Fail(System::String::Format("saved resource index %i out of order", index));
        return false;
    }
    System::String path;
    s.Serialize(path, "path");
    if (s.HasFailed()) return false;
    resource = ExternalFactory::_singleton->FindOrLoad(path);
    // A null is stored too: leaving it out would shift every later index. m_readPaths grows in
    // step, so one index serves both.
    m_readResources.push_back(resource);
    m_readPaths.push_back(path);
    if (!resource) m_lastMissing = path;
    return true;
}

}  // namespace Object
