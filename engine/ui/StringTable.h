#pragma once
// A resource of texts addressed by key or by position:
//
//     StringTable mainMenu {
//         entries = [ { key = "New" text = "New game" } { key = "Quit" text = "Quit" } ]
//     }
#include <unordered_map>
#include <vector>

#include "object/External.h"
#include "system/String.h"

namespace UI {

class StringTable : public Object::External {
    OBJECT_RESOURCE_TYPE(StringTable)

    StringTable() = default;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetCount() const { return static_cast<int32>(m_entries.size()); }
    // Empty text outside the range.
    const System::String& GetText(int32 index) const;
    // Null when no entry has the key.
    const System::String* FindText(std::string_view key) const;
    // -1 when no entry has the key.
    int32 FindIndex(std::string_view key) const;
    const System::String& GetKey(int32 index) const;

    // Tables built in code (and tests).
    void Add(const System::String& key, const System::String& text);

private:
    struct Entry {
        System::String key;
        System::String text;
    };
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, int32> m_index;
};

}  // namespace UI
