/*
 * Builds new names letter by letter from a table of four-letter contexts and keeps the source
 * names so that copies can be refused. Loading and Build both fill the contexts, the start
 * indexes, a pool of zero-terminated names and an index of offsets into that pool. Both then run
 * Validate and SortIndex, because contexts and names are looked up by binary search. Generation
 * picks a start context, follows the masks from context to context, and tries again while the
 * result is too short or is a source name.
 */
#include "game/data/NameDatabase.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "game/data/ResourceField.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"

OBJECT_REGISTER_EXT(NameDatabase, "Object::External", "ndb");

namespace {

constexpr const char* FemaleDatabase = "Game/Names/Female.ndb";
constexpr const char* MaleDatabase = "Game/Names/Male.ndb";

// The casts to uint8 come first because char may be signed, and a sign-extended byte would
// overwrite the letters above it. The first letter takes the top byte, so keys sort like the
// letters themselves: "abbe" is 0x61626265 and comes before "abbf".
uint32 KeyOf(const char letters[4]) {
    return (uint32(uint8(letters[0])) << 24) | (uint32(uint8(letters[1])) << 16) | (uint32(uint8(letters[2])) << 8) |
           uint32(uint8(letters[3]));
}

// Byte-wise comparison as unsigned values up to the first difference or the end of both.
int CompareName(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        const uint8 x = uint8(a[i]), y = uint8(b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (y == 0) return 1;   // unreachable for a name without zero bytes
    }
    // All of a has matched; if b goes on, a is its prefix and sorts first, as "Ann" before "Anna".
    return b[i] == 0 ? 0 : -1;
}

bool IsText(IO::Serializer& s) { return s.GetStream().GetTextReader() || s.GetStream().GetTextWriter(); }

}  // namespace

uint32 NameContext::GetKey() const { return KeyOf(letters); }

void NameContext::Serialize(IO::Serializer& s, const char* label) {
    s.BeginRecord(label);
    if (IsText(s)) {
        // The array has no terminating zero when all four letters are used, so the length is
        // bounded.
        System::String text(std::string_view(letters, strnlen(letters, 4)));
        s.Serialize(text, "letters");
        if (DataField::Reading(s)) {
            if (text.Length() < 1 || text.Length() > 4)
                DataField::Fail(s, "letters", "a context holds one to four letters");
            // Clearing first pads a short context with zeros, which count in its key. The bounded
            // copy stays inside the array even after a text that was too long.
            std::memset(letters, 0, 4);
            std::memcpy(letters, text.c_str(), size_t(std::min(text.Length(), 4)));
        }
        bool flag = end != 0;
        s.Serialize(flag, "end");
        end = flag ? 1 : 0;
    } else {
        s.SerializeBytes(letters, 4, "letters");
        char flag = char(end);
        s.Serialize(flag, "end");
        end = uint8(flag);
    }
    s.Serialize(mask, "mask");
    DataField::Check(s, (mask & ~DataLimits::NameMaskBits) == 0, "mask",
                     System::String::Format("0x%x uses bits above the end bit (26)", mask));
    s.EndRecord();
}

bool NameDatabase::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DataLimits::ResourceFieldsVersion);
    m_contexts.Serialize(s, "contexts");
    m_starts.Serialize(s, "starts");
    if (IsText(s)) {
        // Text lists the source names; the pool and its index are built from them.
        Collection::Array<System::String> names;
        if (s.IsWriting())
            for (int32 i = 0; i < m_index.GetCount(); ++i) names.Append(System::String(GetName(i)));
        names.Serialize(s, "names");
        if (DataField::Reading(s)) {
            m_pool.SetCount(0);
            m_index.SetCount(0);
            for (const System::String& name : names) {
                // A zero byte marks the end of a name in the pool, so one inside a name would cut
                // it short.
                if (name.IsEmpty() || name.Find(std::string_view("\0", 1)) >= 0) {
                    DataField::Fail(s, "names", "a name is empty or holds a zero byte");
                    break;
                }
                // The offset is taken before the letters are added: after "Abbey" and its zero the
                // next name starts at 6.
                m_index.Append(m_pool.GetCount());
                for (char c : name.str()) m_pool.Append(c);
                m_pool.Append('\0');
            }
        }
    } else {
        m_pool.Serialize(s, "pool");
        m_index.Serialize(s, "index");
    }
    if (DataField::Reading(s)) {
        System::String why;
        // Sorting follows the offsets and relies on the closing zero byte, so it runs only on
        // arrays that passed.
        if (!Validate(why)) DataField::Fail(s, "contexts", why);
        else SortIndex();
    }
    return !s.HasFailed();
}

bool NameDatabase::Validate(System::String& why) const {
    if (m_contexts.GetCount() > DataLimits::MaxNameContexts) {
        why = System::String::Format("%i contexts, at most %i", m_contexts.GetCount(), DataLimits::MaxNameContexts);
        return false;
    }
    // The order must be strict: FindContext searches by halves, and two contexts with the same
    // letters would leave it open which one is found.
    for (int32 i = 1; i < m_contexts.GetCount(); ++i) {
        if (m_contexts[i - 1].GetKey() >= m_contexts[i].GetKey()) {
            why = System::String::Format("context %i is not after context %i (they must ascend by letters)", i,
                                         i - 1);
            return false;
        }
    }
    // Build reaches this check without passing through NameContext::Serialize, so the masks are
    // tested here too.
    for (int32 i = 0; i < m_contexts.GetCount(); ++i) {
        if (m_contexts[i].mask & ~DataLimits::NameMaskBits) {
            why = System::String::Format("context %i has mask bits above the end bit", i);
            return false;
        }
    }
    for (int32 i = 0; i < m_starts.GetCount(); ++i) {
        if (m_starts[i] >= m_contexts.GetCount()) {
            why = System::String::Format("start %i names context %i of %i", i, int32(m_starts[i]),
                                         m_contexts.GetCount());
            return false;
        }
    }
    // Names are read up to their zero byte; this one stops the last name from running past the
    // pool.
    if (m_pool.GetCount() > 0 && m_pool.Last() != '\0') {
        why = "the name pool does not end with a zero byte";
        return false;
    }
    for (int32 i = 0; i < m_index.GetCount(); ++i) {
        if (m_index[i] < 0 || m_index[i] >= m_pool.GetCount()) {
            why = System::String::Format("name %i starts at %i, outside the pool of %i bytes", i, m_index[i],
                                         m_pool.GetCount());
            return false;
        }
    }
    return true;
}

// Must order names with the same comparison that IsStoredName searches with.
void NameDatabase::SortIndex() {
    std::sort(m_index.begin(), m_index.end(), [this](int32 a, int32 b) {
        return CompareName(std::string_view(&m_pool[a]), &m_pool[b]) < 0;
    });
}

// Everything is assembled in a local database and copied over only after Validate, so a refused
// input leaves this one as it was.
bool NameDatabase::Build(const Collection::Array<NameContext>& contexts, const Collection::Array<int32>& starts,
                         const Collection::Array<System::String>& names) {
    NameDatabase built;
    std::vector<int32> order(size_t(contexts.GetCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32 a, int32 b) { return contexts[a].GetKey() < contexts[b].GetKey(); });
    // The inverse of order: where each input context ended up. With input keys c, a, b, order is
    // 1, 2, 0 and position is 2, 0, 1, so a start naming input 0 becomes 2.
    std::vector<int32> position(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        built.m_contexts.Append(contexts[order[i]]);
        position[size_t(order[i])] = int32(i);
    }
    for (int32 start : starts) {
        if (start < 0 || start >= contexts.GetCount()) return false;
        // Positions beyond 16 bits would be cut here, but they need more than 65536 contexts,
        // which Validate refuses below.
        built.m_starts.Append(uint16(position[size_t(start)]));
    }
    for (const System::String& name : names) {
        if (name.IsEmpty()) return false;
        built.m_index.Append(built.m_pool.GetCount());
        for (char c : name.str()) built.m_pool.Append(c);
        built.m_pool.Append('\0');
    }
    System::String why;
    if (!built.Validate(why)) return false;
    built.SortIndex();
    m_contexts = built.m_contexts;
    m_starts = built.m_starts;
    m_pool = built.m_pool;
    m_index = built.m_index;
    return true;
}

int32 NameDatabase::FindContext(const char letters[4]) const {
    const uint32 key = KeyOf(letters);
    int32 lo = 0, hi = m_contexts.GetCount() - 1;
    while (lo <= hi) {
        const int32 mid = lo + (hi - lo) / 2;
        const uint32 found = m_contexts[mid].GetKey();
        if (found == key) return mid;
        if (key > found) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

// The comparison is by bytes and so depends on case; a candidate is looked up with its first
// letter already raised.
bool NameDatabase::IsStoredName(std::string_view name) const {
    int32 lo = 0, hi = m_index.GetCount() - 1;
    while (lo <= hi) {
        const int32 mid = lo + (hi - lo) / 2;
        const int order = CompareName(name, &m_pool[m_index[mid]]);
        if (order == 0) return true;
        if (order > 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return false;
}

void NameDatabase::GenerateCandidate(System::Random& random, int32 minimumExtra, int32 maximum, char* buffer) const {
    if (m_starts.IsEmpty()) return;   // nothing to begin a name with: the candidate stays empty
    // The cut below lets a name reach 4 + 2 x maximum - 3 letters; beyond MaxNameLength that
    // would not fit the buffer with its terminating zero.
    maximum = std::min(maximum, DataLimits::MaxNameLength);
    const int32 s = random.Rand(m_starts.GetCount());
    // context keeps the letters as the table has them, and only buffer gets the capital; a lookup
    // with the raised letter would miss a lower-case context.
    char context[4];
    std::memcpy(context, m_contexts[m_starts[s]].letters, 4);
    std::memcpy(buffer, context, 4);
    // Only a lower-case first letter is raised; anything else stays as the database has it.
    if (buffer[0] >= 'a' && buffer[0] <= 'z') buffer[0] = char(buffer[0] - ('a' - 'A'));

    // A maximum below minimum + 4 leaves no range to draw from: the target is the minimum.
    const int32 target = random.Rand(minimumExtra, std::max(minimumExtra, maximum - 4));
    // A maximum of 10 allows 17 added letters, 21 in all. A maximum of 1 gives -1, and the
    // candidate stays at its start letters.
    const int32 limit = 2 * maximum - 3;
    if (limit <= 0) return;

    int32 added = 0;
    int32 cut = -1;
    for (;;) {
        const int32 found = FindContext(context);
        if (found < 0) return;
        const NameContext& record = m_contexts[found];
        const uint32 mask = record.mask & DataLimits::NameMaskBits;
        if (mask == 0) return;
        const bool mayEnd = record.end != 0;
        // From the maximum on, the name stops at the first context whose end flag is set; without
        // one it may grow on to limit.
        if (added >= maximum && mayEnd) return;
        // Remembers the length of the name at the latest context where it may end.
        if (mayEnd) cut = added + 4;
        const int32 total = std::popcount(mask);
        // Picks evenly among the set bits. Mask 0x4000011 has bits 0, 4 and 26: a draw of 0 gives
        // 'a', 1 gives 'e', and 2 gives the end of the name.
        int32 t = random.Rand(total);
        int32 j = 0;
        for (; j <= DataLimits::NameLetterCount; ++j) {
            if (!(mask & (1u << j))) continue;
            if (t-- == 0) break;
        }
        // Once target letters are added, a set end bit stops the name whatever was drawn; before
        // that, only drawing the end bit itself does.
        if ((added >= target && (mask & DataLimits::NameEndBit)) || j == DataLimits::NameLetterCount) {
            buffer[added + 4] = 0;
            return;
        }
        const char letter = char('a' + j);
        buffer[added + 4] = letter;
        ++added;
        // The window moves on by one letter, so the next lookup uses the last four.
        context[0] = context[1];
        context[1] = context[2];
        context[2] = context[3];
        context[3] = letter;
        if (added >= limit) {
            // Falls back to the latest permitted end; if there was none, the name keeps its full
            // length.
            if (cut > 0) buffer[cut] = 0;
            return;
        }
    }
}

// minimumLength serves twice: as the least target of letters added to the start, and as the least
// whole length accepted. With 3 and 10 the target comes from the range 3 to 6, yet a candidate
// that finds no following context after four letters still passes.
System::String NameDatabase::GenerateName(System::Random& random, int32 minimumLength, int32 maximum) const {
    if (m_starts.IsEmpty()) return System::String();
    char buffer[DataLimits::NameBufferSize];
    for (int32 attempt = 0; attempt < DataLimits::NameAttempts; ++attempt) {
        // GenerateCandidate can return without writing a terminating zero, so letters left from a
        // longer earlier attempt would otherwise trail the new one.
        std::memset(buffer, 0, sizeof buffer);
        GenerateCandidate(random, minimumLength, maximum, buffer);
        const std::string_view candidate(buffer, strnlen(buffer, sizeof buffer));
        if (int32(candidate.size()) >= minimumLength && !IsStoredName(candidate)) break;
    }
    return System::AnsiString(buffer).ToString();
}

// The game's list names the databases (and reports them when they do not load); content without
// them gives everyone the default name.
System::String GeneratePersonName(System::Random& random, bool female) {
    Object::ExternalFactory* factory = Object::ExternalFactory::_singleton;
    const NameDatabase* names =
        factory ? Object::Cast<NameDatabase>(factory->FindOrLoadQuietly(female ? FemaleDatabase : MaleDatabase)) : nullptr;
    System::String name =
        names ? names->GenerateName(random, DataLimits::PersonNameMin, DataLimits::PersonNameMax) : System::String();
    // Covers both a database that is not there and one without start contexts, which yields an
    // empty name.
    return name.IsEmpty() ? System::String(DataLimits::DefaultPersonName) : name;
}
