#include "ui/String.h"

#include "ui/StringTable.h"
#include "ui/UIConstants.h"

namespace UI {

// --- UI::String -------------------------------------------------------------------------

bool String::IsValid() const {
    if (m_isLiteral) return true;
    if (!m_table) return false;
    if (m_index >= 0) return m_index < m_table->GetCount();
    return m_table->FindText(m_key.str()) != nullptr;
}

void String::SetParameter(int32 index, const System::String& value) {
    if (index < 0 || index >= MaxTextParameters) return;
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
    return text ? *text : m_key;
}

System::String String::ToString() const {
    return ToString(m_parameters.data(), static_cast<int32>(m_parameters.size()));
}

System::String String::ToString(const System::String* parameters, int32 count) const {
    System::String raw = Raw();
    if (count <= 0) return raw;
    return System::String::FormatIndexed(raw, parameters, count);
}

}  // namespace UI
