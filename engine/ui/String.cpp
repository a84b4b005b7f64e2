/*
 * Resolves a text to what is shown, from a literal or from a string table. Raw tries the literal,
 * then the index, then the key, and ToString fills the parameters into the result. Keys that are
 * not found go into g_missing, one set for the whole process, which both limits the messages and
 * provides the count.
 */
#include "ui/String.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "ui/StringTable.h"
#include "ui/UIConstants.h"

namespace UI {

namespace {

// Guards g_missing against lookups from several threads.
std::mutex g_missingMutex;
std::set<std::pair<std::string, std::string>> g_missing;

// A key the table does not hold shows as itself; the fault is named once, not every frame.
void ReportMissingKey(const StringTable& table, const System::String& key) {
    std::lock_guard<std::mutex> lock(g_missingMutex);
    // The insertion fails for a table and key already in the set, and that ends the repeat report.
    if (!g_missing.emplace(table.GetPath().str(), key.str()).second) return;
    std::fprintf(stderr, "steading: the string table %s has no key \"%s\"\n", table.GetPath().c_str(), key.c_str());
}

}  // namespace

int32 String::CountMissingKeys() {
    std::lock_guard<std::mutex> lock(g_missingMutex);
    return static_cast<int32>(g_missing.size());
}

// --- UI::String -------------------------------------------------------------------------

bool String::IsValid() const {
    if (m_isLiteral) return true;
    if (!m_table) return false;
    if (m_index >= 0) return m_index < m_table->GetCount();
    return m_table->FindText(m_key.str()) != nullptr;
}

void String::SetParameter(int32 index, const System::String& value) {
    if (index < 0 || index >= MaxTextParameters) return;
    // Setting parameter 2 first creates 0 and 1 as empty texts.
    if (static_cast<int32>(m_parameters.size()) <= index) m_parameters.resize(index + 1);
    m_parameters[index] = value;
}

const System::String& String::GetParameter(int32 index) const {
    static const System::String empty;
    if (index < 0 || index >= static_cast<int32>(m_parameters.size())) return empty;
    return m_parameters[index];
}

System::String String::Raw() const {
    if (m_isLiteral) return m_literal;
    if (!m_table) return System::String();
    if (m_index >= 0) return m_table->GetText(m_index);
    if (m_key.IsEmpty()) return System::String();
    const System::String* text = m_table->FindText(m_key.str());
    if (!text) ReportMissingKey(*m_table, m_key);
    return text ? *text : m_key;
}

System::String String::ToString() const {
    return ToString(m_parameters.data(), static_cast<int32>(m_parameters.size()));
}

System::String String::ToString(const System::String* parameters, int32 count) const {
    System::String raw = Raw();
    // Without parameters the text skips formatting, so a "{0}" in it stays as written.
    if (count <= 0) return raw;
    return System::String::FormatIndexed(raw, parameters, count);
}

}  // namespace UI
