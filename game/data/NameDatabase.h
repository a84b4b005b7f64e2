#pragma once
// Generated names (citizens, merchants, towns) modelled on a list of source names: a letter
// model says which letter may follow any four letters and where a name may end, and the source
// names themselves make sure a generated name is new.
//
// All randomness comes from the generator passed in; the game passes its simulation generator,
// so names repeat with the seed. Generation allocates nothing but the returned string.
//
// Resource text (the binary form is the same fields as counts and plain arrays):
//
//   NameDatabase {
//       contexts = [ { letters = "abbe"  end = true  mask = 0x4000011 }  ... ]   # ascending by letters
//       starts = [ 0, 3 ]                                                       # contexts that begin a name
//       names = [ "Abbey", "Brook" ]                                            # the source names
//   }
//
// Loading checks what generation relies on: contexts in ascending order, start indexes inside
// the table, masks within their 27 bits; the names are sorted on loading.
#include <string_view>

#include "collection/Array.h"
#include "game/data/DataLimits.h"
#include "object/External.h"
#include "system/String.h"

namespace System { class Random; }

struct NameContext {
    char letters[4] = {0, 0, 0, 0};
    uint8 end = 0;
    uint32 mask = 0;   // bits 0..25 'a'..'z' may follow, bit 26 the name may stop here

    // The four letters as one big-endian number: the table's sort key.
    uint32 GetKey() const;
    // letters, end flag, mask; in text a record { letters = "abcd" end = true mask = 0x... }.
    void Serialize(IO::Serializer& s, const char* label = nullptr);
    static constexpr int32 MinSerializedBytes = 4 + 1 + 4;
};

class NameDatabase : public Object::External {
    OBJECT_RESOURCE_TYPE(NameDatabase)

    static constexpr int32 FileVersion = 0x401;

    NameDatabase() = default;
    ~NameDatabase() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    // One candidate into buffer (DataLimits::NameBufferSize bytes, zeroed by the caller).
    // maximum is clamped to DataLimits::MaxNameLength so the candidate always fits.
    void GenerateCandidate(System::Random& random, int32 minimumExtra, int32 maximum, char* buffer) const;
    // The first of up to 50 candidates that is at least minimumLength long and no source name;
    // after 50 failures the last one anyway. Empty when the database has no start contexts.
    System::String GenerateName(System::Random& random, int32 minimumLength, int32 maximum) const;
    // Index of the context with these four letters, or -1.
    int32 FindContext(const char letters[4]) const;
    bool IsStoredName(std::string_view name) const;

    int32 GetContextCount() const { return m_contexts.GetCount(); }
    const NameContext& GetContext(int32 index) const { return m_contexts[index]; }
    int32 GetStartCount() const { return m_starts.GetCount(); }
    int32 GetNameCount() const { return m_index.GetCount(); }
    const char* GetName(int32 index) const { return &m_pool[m_index[index]]; }

    // Builds the database in code (tests, the database tool): contexts in any order, starts as
    // indexes into that array, names in any order. False (and nothing changed) when the input
    // cannot form a database.
    bool Build(const Collection::Array<NameContext>& contexts, const Collection::Array<int32>& starts,
               const Collection::Array<System::String>& names);

private:
    // Checks the loaded arrays; the reason on failure.
    bool Validate(System::String& why) const;
    void SortIndex();

    Collection::Array<NameContext> m_contexts;
    Collection::Array<uint16> m_starts;
    Collection::Array<char> m_pool;
    Collection::Array<int32> m_index;
};

// A first name for a person from "Game/Names/Female.ndb" or "Game/Names/Male.ndb"; the default
// person name when the database is missing.
System::String GeneratePersonName(System::Random& random, bool female);
