/*
 * Stores texts in order and finds them by position or by key. m_entries owns the texts, while
 * m_index maps a key to its position, so the two have to change together. Reading rebuilds both
 * and refuses a repeated key.
 */
#include "ui/StringTable.h"

#include "io/Serializer.h"
#include "ui/FieldError.h"

namespace UI {

OBJECT_REGISTER(StringTable, "Object::External");

bool StringTable::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    int32 count = GetCount();
    if (s.BeginArray(count, "entries", 8)) {
        if (s.IsReading()) {
            // Old keys must go with the old entries, or they would count as duplicates and point
            // at the wrong positions.
            m_entries.clear();
            m_index.clear();
            m_entries.resize(count);
        }
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            s.BeginRecord();
            s.Serialize(m_entries[i].key, "key");
            s.Serialize(m_entries[i].text, "text");
            s.EndRecord();
            if (s.IsReading() && !s.HasFailed()) {
                auto [it, added] = m_index.emplace(m_entries[i].key.str(), i);
                if (!added) {
                    Detail::FailField(s, "key", "key \"" + m_entries[i].key + "\" appears twice in the table");
                }
            }
        }
    }
    s.EndArray();
    return !s.HasFailed();
}

const System::String& StringTable::GetText(int32 index) const {
    static const System::String empty;
    if (index < 0 || index >= GetCount()) return empty;
    return m_entries[index].text;
}

const System::String& StringTable::GetKey(int32 index) const {
    static const System::String empty;
    if (index < 0 || index >= GetCount()) return empty;
    return m_entries[index].key;
}

// The pointer refers into m_entries and may dangle after Add or another read.
const System::String* StringTable::FindText(std::string_view key) const {
    int32 index = FindIndex(key);
    return index >= 0 ? &m_entries[index].text : nullptr;
}

int32 StringTable::FindIndex(std::string_view key) const {
    auto it = m_index.find(std::string(key));
    return it == m_index.end() ? -1 : it->second;
}

void StringTable::Add(const System::String& key, const System::String& text) {
    int32 index = GetCount();
    m_entries.push_back({key, text});
    // For a key already present emplace changes nothing: the first entry still answers by key, and
    // the new one is reachable by position alone.
    m_index.emplace(key.str(), index);
}

}  // namespace UI
