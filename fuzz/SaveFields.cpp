/*
 * Reads a saved body while noting where its numbers, references and objects lie, then overwrites
 * one noted field with a chosen wrong value. FieldReader is both the stream that serves the bytes
 * and the observer told what those bytes meant, so one pass over the body fills m_fields.
 * ApplyEdit later takes that record, a FieldEdit and a body of the same layout, picks a target and
 * a value from two plain numbers, and patches it in place. Offsets in the record hold only for the
 * body they were read from, or a copy of it, so the reading must come first. Edits keep the body's
 * length.
 */
#include "SaveFields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <cstring>
#include <limits>

#include "object/PersistScope.h"
#include "object/TypeInfo.h"

namespace Fuzz {

// The reader registers itself as its own observer, so the On... calls below arrive during the same
// read that moves m_position.
FieldReader::FieldReader(const std::vector<uint8>& body) : IO::Stream(IO::Direction::Read), m_body(body) {
    SetObserver(this);
}

// The end is the nearer of the body's size and the current read limit. With the end at 10 and the
// position at 8, a read of 4 fails. A failed read zeroes the destination, so the caller never sees
// stale memory, and leaves the position where it was. Once the stream has failed, later reads fail
// too.
bool FieldReader::ReadBytes(void* dst, size_t size) {
    const int64 end = std::min<int64>(GetSize(), GetReadLimit());
    if (HasFailed() || m_position + static_cast<int64>(size) > end) {
        if (!HasFailed()) FailShortRead(m_position, size);
        std::memset(dst, 0, size);
        return false;
    }
    // An empty body may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size) std::memcpy(dst, m_body.data() + m_position, size);
    m_position += static_cast<int64>(size);
    return true;
}

// A position equal to the size is allowed: it is the end, where only a read of zero bytes
// succeeds. A refused seek fails the stream and does not move it.
bool FieldReader::SetPosition(int64 position) {
    if (position < 0 || position > GetSize()) {
        Fail(System::String::Format("seek to %lld outside the body", static_cast<long long>(position)));
        return false;
    }
    m_position = position;
    return true;
}

// The same bytes can be reported first as a plain number and then as something more exact. Only
// the last number is compared, so the second report has to come before another number is recorded.
void FieldReader::Forget(int64 position) {
    if (!m_fields.numbers.empty() && m_fields.numbers.back().offset == position) m_fields.numbers.pop_back();
}

namespace {
// Names of fields the game reads against a bound: an index into a list, a slot, a plot cell, a
// count of what a list or a grid holds.
bool NamesABound(const std::string& label) {
    // The match is on any part of the lowercased name, so "SlotCount" matches, and so would
    // "Discount". The cast to unsigned char is needed because tolower is undefined for negative
    // char values.
    std::string lower(label);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"index", "slot", "plot", "count", "step", "lesson", "current", "capacity", "side"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}
// Names of fields that say what an object's other fields mean: a tile's state decides whether
// its plant is one, a kind which of its links count.
bool NamesAState(const std::string& label) {
    std::string lower(label);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"state", "kind", "mode", "stage", "phase"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}
}  // namespace

// Gives each distinct name one index into m_fields.labels, in order of first use, and -1 for a
// null or empty name. m_labelIndex holds the same names sorted for the binary search. After "slot"
// and then "count", the labels are slot 0, count 1, while the sorted index lists count first.
int32 FieldReader::Label(const char* label) {
    if (!label || !*label) return -1;
    const std::string name(label);
    auto at = std::lower_bound(m_labelIndex.begin(), m_labelIndex.end(), name,
                               [](const std::pair<std::string, int32>& e, const std::string& n) { return e.first < n; });
    if (at != m_labelIndex.end() && at->first == name) return at->second;
    const int32 index = static_cast<int32>(m_fields.labels.size());
    m_fields.labels.push_back(name);
    // Inserting at the lower bound keeps the index sorted, which the next search depends on.
    m_labelIndex.insert(at, {name, index});
    return index;
}

// A Structure report only takes back the number at that position, so lengths and the like are not
// offered for editing. Bounded and state are set for labelled integers alone, and one name can
// earn both, as "stageIndex" would. The owner is the innermost open object, or -1 outside all
// objects.
void FieldReader::OnNumber(int64 position, int32 size, Kind kind, const char* label) {
    Forget(position);
    if (kind == Kind::Structure) return;
    const int32 named = Label(label);
    const bool bounded = kind == Kind::Integer && named >= 0 && NamesABound(m_fields.labels[static_cast<size_t>(named)]);
    const bool state = kind == Kind::Integer && named >= 0 && NamesAState(m_fields.labels[static_cast<size_t>(named)]);
    m_fields.numbers.push_back({position, size, kind == Kind::Float, bounded, state, m_open.empty() ? -1 : m_open.back(), named});
}

// The number at this position is dropped even when the reference is not kept, so an object index
// is never edited as an ordinary integer. An index of -1, the empty reference, is kept. A
// reference without an expected class is not, since later choices call on that class.
void FieldReader::OnReference(int64 position, int32 index, int32 known, const void* expected) {
    Forget(position);
    // A reference that starts a new object carries it: changing it would unmake the graph.
    if (index >= known || index < -1 || !expected) return;
    m_fields.references.push_back({position, index, known, m_open.empty() ? -1 : m_open.back(),
                                   static_cast<const Object::BaseTypeInfo*>(expected)});
}

// Objects are accepted only in order, 0, 1, 2 and on, which lets an object's index serve directly
// as its place in objects and addresses. Both lists grow together; the address is null when the
// scope has not read that object yet.
void FieldReader::OnObject(int32 index, const void* type) {
    if (index != static_cast<int32>(m_fields.objects.size())) return;
    m_fields.objects.push_back(static_cast<const Object::BaseTypeInfo*>(type));
    const Object::PersistScope* scope = Object::PersistScope::Find(*this);
    m_fields.addresses.push_back(scope && index < scope->GetReadCount() ? scope->GetRead(index) : nullptr);
    m_open.push_back(index);
}

// Only the innermost open object is closed, so an end for an object that OnObject turned away
// leaves the stack alone.
void FieldReader::OnObjectEnd(int32 index) {
    if (!m_open.empty() && m_open.back() == index) m_open.pop_back();
}

namespace {

// Copies bytes because a field may start at any offset, aligned or not. Nothing is checked here:
// offset plus the width of T must lie within the body.
template <class T>
void Put(std::vector<uint8>& body, int64 offset, T value) {
    std::memcpy(body.data() + offset, &value, sizeof(T));
}

template <class T>
T Get(const std::vector<uint8>& body, int64 offset) {
    T value;
    std::memcpy(&value, body.data() + offset, sizeof(T));
    return value;
}

const char* ClassName(const Object::BaseTypeInfo* type) { return type ? type->name : "?"; }

// A negative index reads as "none"; any other must be below the number of recorded objects.
std::string ObjectName(const SaveFields& fields, int32 index) {
    if (index < 0) return "none";
    return std::string(ClassName(fields.objects[static_cast<size_t>(index)])) + " #" + std::to_string(index);
}

std::string Describe(const SaveFields& fields, const SaveFields::Reference& ref, int32 to) {
    return "the reference at body offset " + std::to_string(ref.offset) + " (a field of " + (ref.within < 0 ? std::string("the body's own blocks") : ObjectName(fields, ref.within)) +
           " holding a " + ClassName(ref.expected) + ") from " + ObjectName(fields, ref.index) + " to " + ObjectName(fields, to);
}

// The objects read before ref of a class the test accepts, other than the one it names.
template <class Accept>
std::vector<int32> Candidates(const SaveFields& fields, const SaveFields::Reference& ref, Accept accept) {
    // Stopping at ref.known matters: an index at or above it would mean a new object starts there.
    // With known 5 and the reference naming 2, the objects tried are 0, 1, 3 and 4. Those without
    // a type are skipped before accept sees them.
    std::vector<int32> found;
    for (int32 i = 0; i < ref.known && i < static_cast<int32>(fields.objects.size()); ++i)
        if (i != ref.index && fields.objects[static_cast<size_t>(i)] && accept(fields.objects[static_cast<size_t>(i)]))
            found.push_back(i);
    return found;
}

template <class T>
std::string Text(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        char text[64];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

template <class T>
std::string SetFloat(std::vector<uint8>& body, int64 offset, uint32 choice) {
    using L = std::numeric_limits<T>;
    // lowest is the most negative value; min would be the smallest positive normal one. The choice
    // wraps over nine values, so 12 gives 12 % 9 = 3, the maximum.
    const T values[] = {L::quiet_NaN(), L::infinity(), -L::infinity(), L::max(), L::lowest(),
                        T(1e9), T(-1e9), T(-1), L::denorm_min()};
    const T was = Get<T>(body, offset);
    const T now = values[choice % (sizeof(values) / sizeof(values[0]))];
    Put(body, offset, now);
    return Text(was) + " to " + Text(now);
}

// The extremes of the width, one past the value either way (the last index of a list made one
// past its end), a small number from the choice (the bound of a short list), and for a field
// named as bounded also a map row either way and one past the map's last cell.
template <class T>
std::string SetInteger(std::vector<uint8>& body, int64 offset, uint32 choice, bool bounded, int32 mapSize) {
    using L = std::numeric_limits<T>;
    const T was = Get<T>(body, offset);
    // Widening first lets the narrower types step past their own range and wrap on the cast back:
    // an 8-bit 127 plus one becomes -128.
    const int64 wide = static_cast<int64>(was);
    std::vector<T> values = {L::max(), L::min(), static_cast<T>(-1), T(0), static_cast<T>(L::max() / 2 + 1),
                             static_cast<T>(L::min() / 2), static_cast<T>(wide + 1), static_cast<T>(wide - 1),
                             static_cast<T>((choice >> 4) % 64)};
    // On a map of side 16, cell 20 can become 36 or 4, the same column a row away, or 256, one
    // past the last cell 255. These three lengthen the list, so the same choice may pick a
    // different value for a bounded field.
    if (bounded && mapSize > 0) {
        values.push_back(static_cast<T>(wide + mapSize));
        values.push_back(static_cast<T>(wide - mapSize));
        values.push_back(static_cast<T>(static_cast<int64>(mapSize) * mapSize));
    }
    const T now = values[choice % values.size()];
    Put(body, offset, now);
    return Text(was) + " to " + Text(now);
}

// A small value a state field might hold: the game's own few, one either side of the saved one,
// or one from the choice.
template <class T>
std::string SetState(std::vector<uint8>& body, int64 offset, uint32 choice) {
    const T was = Get<T>(body, offset);
    const T values[] = {T(0), T(1), T(2), T(3), static_cast<T>(-1), static_cast<T>(was + 1), static_cast<T>(was - 1),
                        static_cast<T>((choice >> 4) % 32)};
    // The low three bits of the choice pick the entry and the bits from the fifth up supply the
    // last one, so the two do not interfere: 87 gives entry 7, whose value is 87 >> 4 = 5.
    const T now = values[choice % (sizeof(values) / sizeof(values[0]))];
    Put(body, offset, now);
    return Text(static_cast<int64>(was)) + " to " + Text(static_cast<int64>(now));
}

const char* KindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Pile: return "a pile";
    case EntityKind::Animal: return "an animal";
    case EntityKind::Citizen: return "a citizen";
    case EntityKind::Grave: return "a grave";
    case EntityKind::Building: return "a building";
    case EntityKind::Field: return "a field";
    case EntityKind::Other: return "an entity";
    default: return "none";
    }
}

}  // namespace

bool ApplyEdit(const SaveFields& fields, const FieldEdit& edit, std::vector<uint8>& body, std::string& description) {
    switch (edit.kind) {
    case EditKind::SameClass:
    case EditKind::None:
    case EditKind::OtherObject: {
        // The top bit chooses between references in the body's own blocks and those inside
        // objects; the other 31 bits pick one. With three body references, 0x80000005 picks 5 % 3
        // = 2, the third.
        const bool wantBody = (edit.field & 0x80000000u) != 0;
        std::vector<const SaveFields::Reference*> refs;
        // Empty references are left to OtherObject: they have no class to match for SameClass, and
        // None would change nothing.
        for (const SaveFields::Reference& r : fields.references)
            if ((r.index >= 0 || edit.kind == EditKind::OtherObject) && (r.within < 0) == wantBody) refs.push_back(&r);
        if (refs.empty()) return false;
        const SaveFields::Reference& ref = *refs[(edit.field & 0x7fffffffu) % refs.size()];
        int32 to = -1;
        if (edit.kind != EditKind::None) {
            const Object::BaseTypeInfo* own = ref.index >= 0 ? fields.objects[static_cast<size_t>(ref.index)] : nullptr;
            const std::vector<int32> candidates =
                edit.kind == EditKind::SameClass
                    ? Candidates(fields, ref, [&](const Object::BaseTypeInfo* t) { return t == own; })
                    : Candidates(fields, ref, [&](const Object::BaseTypeInfo* t) { return t->IsDerivedFrom(ref.expected->typeId); });
            if (candidates.empty()) return false;
            to = candidates[edit.choice % candidates.size()];
        }
        Put<int32>(body, ref.offset, to);
        description = "set " + Describe(fields, ref, to);
        return true;
    }
    case EditKind::Occupant: {
        if (fields.cells.empty() || fields.mapSize <= 0) return false;
        // Which cell: any, or one that holds an occupant (a building's, a grave's, a tree's).
        const bool held = (edit.field & 0x80000000u) != 0;
        // Bit 31 limits the pick to occupied cells, bit 30 aims at the cell's zone instead of its
        // occupant, and the low 30 bits pick the cell. The two flags are independent, so a zone
        // edit can also be limited to occupied cells.
        const bool zone = (edit.field & 0x40000000u) != 0;
        const uint32 pick = edit.field & 0x3fffffffu;
        const SaveFields::Cell* cell = nullptr;
        if (held) {
            std::vector<const SaveFields::Cell*> heldCells;
            for (const SaveFields::Cell& c : fields.cells)
                if (c.occupantIndex >= 0) heldCells.push_back(&c);
            if (heldCells.empty()) return false;
            cell = heldCells[pick % heldCells.size()];
        } else {
            cell = &fields.cells[pick % fields.cells.size()];
        }
        // Which entity: of one kind, or none.
        const auto kindCount = static_cast<uint32>(EntityKind::Count);   // NotEntity stands for none
        // The remainder picks the kind and the quotient the entity within it. If there were 8
        // kinds, a choice of 19 would give kind 3 and candidate 2, wrapped to the list's length.
        // Unlike a list entry, a cell may be given an entity from anywhere in the body.
        const auto kind = static_cast<EntityKind>(edit.choice % kindCount);
        int32 to = -1;
        if (kind != EntityKind::NotEntity) {
            std::vector<int32> candidates;
            for (size_t i = 0; i < fields.kinds.size(); ++i)
                if (fields.kinds[i] == kind && static_cast<int32>(i) != cell->occupantIndex) candidates.push_back(static_cast<int32>(i));
            if (candidates.empty()) return false;
            to = candidates[(edit.choice / kindCount) % candidates.size()];
        }
        const int64 offset = zone ? cell->zone : cell->occupant;
        const int32 was = Get<int32>(body, offset);
        // The old value comes from the body itself, since the candidates above leave out only the
        // occupant and a zone may already hold the chosen index.
        if (was == to) return false;
        Put<int32>(body, offset, to);
        // The cell pointer leads into fields.cells on both paths, so subtracting the start
        // recovers its index. Cells run row by row: on a side of 16, cell 35 is described as (3,
        // 2).
        const int32 index = static_cast<int32>(&*cell - fields.cells.data());
        description = "set the " + std::string(zone ? "zone" : "occupant") + " of map cell " + std::to_string(index) + " (" +
                      std::to_string(index % fields.mapSize) + ", " + std::to_string(index / fields.mapSize) +
                      ") at body offset " + std::to_string(offset) + " from " +
                      (was >= 0 && static_cast<size_t>(was) < fields.objects.size() ? ObjectName(fields, was) : std::string("none")) +
                      " to " + (to < 0 ? std::string("none") : std::string(KindName(kind)) + ", " + ObjectName(fields, to));
        return true;
    }
    case EditKind::ListEntry: {
        if (fields.listEntries.empty()) return false;
        const SaveFields::ListEntry& entry = fields.listEntries[edit.field % fields.listEntries.size()];
        // The entry stores a place in fields.references, not an offset, so that list must keep its
        // order once the entries are made.
        const SaveFields::Reference& ref = fields.references[static_cast<size_t>(entry.reference)];
        std::vector<int32> candidates;
        std::string what;
        if (entry.entity) {
            // An entity of a kind the choice picks, read before the entry (so the body stays whole).
            const auto kindCount = static_cast<uint32>(EntityKind::Count) - 1;
            // Adding one skips the kind that stands for none, so a list entry is never emptied
            // here.
            const auto kind = static_cast<EntityKind>(1 + edit.choice % kindCount);
            for (int32 i = 0; i < ref.known && i < static_cast<int32>(fields.kinds.size()); ++i)
                if (fields.kinds[static_cast<size_t>(i)] == kind && i != ref.index) candidates.push_back(i);
            what = KindName(kind);
            if (candidates.empty()) return false;
            const int32 to = candidates[(edit.choice / kindCount) % candidates.size()];
            Put<int32>(body, ref.offset, to);
            description = "set the list entry at body offset " + std::to_string(ref.offset) + " from " + ObjectName(fields, ref.index) +
                          " to " + what + ", " + ObjectName(fields, to);
            return true;
        }
        // A part: another object of a class the list holds.
        candidates = Candidates(fields, ref, [&](const Object::BaseTypeInfo* t) { return t->IsDerivedFrom(ref.expected->typeId); });
        if (candidates.empty()) return false;
        const int32 to = candidates[edit.choice % candidates.size()];
        Put<int32>(body, ref.offset, to);
        description = "set the list entry " + Describe(fields, ref, to);
        return true;
    }
    case EditKind::State: {
        std::vector<const SaveFields::Number*> numbers;
        for (const SaveFields::Number& n : fields.numbers)
            if (n.state) numbers.push_back(&n);
        if (numbers.empty()) return false;
        const SaveFields::Number& n = *numbers[edit.field % numbers.size()];
        std::string change;
        // The write must match the recorded width, or it would spill into the next field. Sizes
        // other than 8, 4 and 2 are handled as one byte.
        if (n.size == 8) change = SetState<int64>(body, n.offset, edit.choice);
        else if (n.size == 4) change = SetState<int32>(body, n.offset, edit.choice);
        else if (n.size == 2) change = SetState<int16>(body, n.offset, edit.choice);
        else change = SetState<int8>(body, n.offset, edit.choice);
        // The label can be looked up without a check because OnNumber marks a state only when the
        // field has a name.
        description = "set the state '" + fields.labels[static_cast<size_t>(n.label)] + "' (" + std::to_string(n.size) +
                      " bytes) at body offset " + std::to_string(n.offset) + ", a field of " +
                      (n.within < 0 ? std::string("the body's own blocks") : ObjectName(fields, n.within)) + ", from " + change;
        return true;
    }
    case EditKind::Float:
    case EditKind::Integer:
    case EditKind::Bounded: {
        const bool wantFloat = edit.kind == EditKind::Float;
        const bool wantBody = (edit.field & 0x80000000u) != 0;
        std::vector<const SaveFields::Number*> numbers;
        if (edit.kind == EditKind::Bounded) {
            // The body's own and the objects' alike: the bounded fields are few.
            for (const SaveFields::Number& n : fields.numbers)
                if (n.bounded) numbers.push_back(&n);
        } else {
            for (const SaveFields::Number& n : fields.numbers)
                if (n.isFloat == wantFloat && (n.within < 0) == wantBody) numbers.push_back(&n);
        }
        if (numbers.empty()) return false;
        // Bounded fields are not split by owner, so all 32 bits pick among them; for the other two
        // kinds the top bit is already spent on that split and is masked off.
        const SaveFields::Number& n = *numbers[(edit.field & (edit.kind == EditKind::Bounded ? 0xffffffffu : 0x7fffffffu)) % numbers.size()];
        std::string change;
        const bool bounded = n.bounded;
        const int32 side = fields.mapSize;
        if (wantFloat) change = n.size == 8 ? SetFloat<double>(body, n.offset, edit.choice) : SetFloat<float>(body, n.offset, edit.choice);
        else if (n.size == 8) change = SetInteger<int64>(body, n.offset, edit.choice, bounded, side);
        else if (n.size == 4) change = SetInteger<int32>(body, n.offset, edit.choice, bounded, side);
        else if (n.size == 2) change = SetInteger<int16>(body, n.offset, edit.choice, bounded, side);
        else change = SetInteger<int8>(body, n.offset, edit.choice, bounded, side);
        // Floats and unbounded integers may have no label, so the name is left out when the index
        // is -1.
        const std::string name = n.label >= 0 ? " '" + fields.labels[static_cast<size_t>(n.label)] + "'" : std::string();
        description = std::string("set the ") + (wantFloat ? "float" : "integer") + name + " (" + std::to_string(n.size) +
                      " bytes) at body offset " + std::to_string(n.offset) + ", a field of " +
                      (n.within < 0 ? std::string("the body's own blocks") : ObjectName(fields, n.within)) + ", from " + change;
        return true;
    }
    case EditKind::Count: break;
    }
    return false;
}

}  // namespace Fuzz
