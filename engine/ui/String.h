#pragma once
// Text shown by the interface: a literal, or an entry of a string table named by key or by
// index. Parameters fill the entry's "{0}", "{1}" ... placeholders.
#include <vector>

#include "system/String.h"
#include "system/Types.h"

namespace UI {

class StringTable;

class String {
public:
    String() = default;
    // Literal text.
    String(const System::String& text) : m_literal(text), m_isLiteral(true) {}
    String(const char* text) : m_literal(text), m_isLiteral(true) {}
    // An entry of a table by key, or by position.
    String(const StringTable* table, const System::String& key) : m_table(table), m_key(key) {}
    String(const StringTable* table, const char* key) : m_table(table), m_key(key) {}
    String(const StringTable* table, int32 index) : m_table(table), m_index(index) {}

    // A literal, or a table that has the entry.
    bool IsValid() const;
    bool IsEmpty() const { return !m_isLiteral && !m_table && m_key.IsEmpty() && m_index < 0; }
    const StringTable* GetTable() const { return m_table; }
    const System::String& GetKey() const { return m_key; }
    int32 GetIndex() const { return m_index; }

    void SetParameter(int32 index, const System::String& value);
    const System::String& GetParameter(int32 index) const;
    int32 GetParameterCount() const { return static_cast<int32>(m_parameters.size()); }

    // The text with the parameters filled in. A key the table lacks shows the key itself, so
    // a missing entry is visible on screen; a bad index or no table gives empty text.
    System::String ToString() const;
    // The same with the parameters given here instead (the element's own).
    System::String ToString(const System::String* parameters, int32 count) const;
    operator System::String() const { return ToString(); }

    // Keys looked up and not found in their table so far; each is reported once, on stderr with
    // its table and key.
    static int32 CountMissingKeys();

private:
    System::String Raw() const;

    const StringTable* m_table = nullptr;
    System::String m_key;
    int32 m_index = -1;
    System::String m_literal;
    bool m_isLiteral = false;
    std::vector<System::String> m_parameters;
};

}  // namespace UI
