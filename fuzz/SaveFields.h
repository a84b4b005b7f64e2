#pragma once
// What the bytes of a saved game's body say, field by field: which are numbers the game steps
// with (and whether floats), which are references to other objects of the graph (and of which
// class), found by reading the body once through a stream the serializer reports to. An edit
// changes one field in place and keeps the body well-formed: a reference still names an object
// read before it (or none), a number keeps its width, so the load reads every block as before and
// what follows in play is the game's own handling of what the save says.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "io/FieldObserver.h"
#include "io/Stream.h"

namespace Object { struct BaseTypeInfo; }

namespace Fuzz {

// What kind of entity an object of the body is, for edits that put one where another stood.
enum class EntityKind : uint8 { NotEntity, Animal, Citizen, Grave, Building, Field, Pile, Other, Count };

struct SaveFields {
    struct Number {
        int64 offset;
        int32 size;
        bool isFloat;
        bool bounded;   // named as an index, a slot, a plot or a count: read against a bound
        bool state;     // named as a state, kind, mode or stage: it says what the object's other fields mean
        int32 within;   // the object whose field it is (-1: a block of the body's own)
        int32 label;    // into labels; -1 when the code names none
    };
    // A map cell's two entity slots, by body offset of their references.
    struct Cell {
        int64 zone;
        int64 occupant;
        int32 occupantIndex;   // the object the occupant slot names (-1 none)
    };
    struct Reference {
        int64 offset;
        int32 index;   // -1 for none
        int32 known;   // objects read before it: any of them may stand here
        int32 within;  // the object whose field it is (-1: a block of the body's own)
        const Object::BaseTypeInfo* expected;
    };
    std::vector<Number> numbers;
    std::vector<Reference> references;        // to objects read before, and nones
    std::vector<const Object::BaseTypeInfo*> objects;   // each object's class, by index
    std::vector<std::string> labels;
    // Filled by the caller that knows the game (FieldReader cannot): the kind of each object, the
    // map's cells in order and the map's side.
    std::vector<EntityKind> kinds;
    std::vector<Cell> cells;
    int32 mapSize = 0;
    // The entries of the body's own lists of entities and their parts (the town's building lists,
    // its lists of homes, herds, pastures and the like): references of the body's blocks that are
    // no map cell's, holding an entity (entity) or a part of one.
    struct ListEntry {
        int32 reference;   // into references
        bool entity;
    };
    std::vector<ListEntry> listEntries;
    // The object read at each index: good only while the graph the reader read lives.
    std::vector<const void*> addresses;
};

// Reads a plain body and reports its fields to a SaveFields.
class FieldReader final : public IO::Stream, public IO::FieldObserver {
public:
    explicit FieldReader(const std::vector<uint8>& body);
    SaveFields Take() { return std::move(m_fields); }

    bool ReadBytes(void* dst, size_t size) override;
    bool WriteBytes(const void*, size_t) override { return false; }
    int64 GetPosition() const override { return m_position; }
    bool SetPosition(int64 position) override;
    int64 GetSize() const override { return static_cast<int64>(m_body.size()); }

    void OnNumber(int64 position, int32 size, Kind kind, const char* label) override;
    void OnReference(int64 position, int32 index, int32 known, const void* expected) override;
    void OnObject(int32 index, const void* type) override;
    void OnObjectEnd(int32 index) override;

private:
    void Forget(int64 position);   // the last number, when it was read at position
    int32 Label(const char* label);   // its index in the fields' labels; -1 for none

    const std::vector<uint8>& m_body;
    int64 m_position = 0;
    SaveFields m_fields;
    std::vector<int32> m_open;   // objects being read, innermost last
    std::vector<std::pair<std::string, int32>> m_labelIndex;   // sorted by name
};

// The kinds of change an edit makes.
enum class EditKind : uint8 {
    SameClass,     // a reference swapped for another object of its object's class
    None,          // a reference set to none
    OtherObject,   // a reference (or a none) set to another object of any class the field holds
    Float,         // a float set to NaN, an infinity or an extreme
    Integer,       // an integer set to an extreme
    Occupant,      // a map cell's entity slot set to an entity of a chosen kind, or to none
    Bounded,       // an index, slot, plot or count set to an extreme or just past a bound
    ListEntry,     // an entry of the body's lists set to an entity of a chosen kind (or a part of another)
    State,         // a field named as a state, kind, mode or stage set to another small value
    Count
};

// One edit as an input spells it: its kind, which field (any number, taken modulo the fields
// of that kind; the top bit picks the body's own blocks over the objects' fields, which are fewer
// than a map's cells but hold the parts' timers, rates and links) and which replacement. For an
// occupant the top bit picks a cell that holds one and the next the zone slot; the choice picks
// the kind of entity, then which; so it does for a list entry.
struct FieldEdit {
    EditKind kind;
    uint32 field;
    uint32 choice;
};

// Applies edit to body; false when the body has no field it can change that way. description
// says what changed, for a finding's note.
bool ApplyEdit(const SaveFields& fields, const FieldEdit& edit, std::vector<uint8>& body, std::string& description);

}  // namespace Fuzz
