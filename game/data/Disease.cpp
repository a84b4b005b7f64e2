/*
 * Loads a disease's settings and decides whether a case kills. Serialize reads or writes the
 * fields in a fixed order and checks ranges as it goes; IsFatal compares one random draw with the
 * chance from GetDeathChance.
 */
#include "game/data/Disease.h"

#include <cmath>

#include "game/data/DataLimits.h"
#include "game/data/ResourceField.h"
#include "system/Random.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(Disease, "Object::External");

bool Disease::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DataLimits::ResourceFieldsVersion);
    m_stringTable.Serialize(s, "stringTable");
    s.Serialize(m_nameKey, "nameKey");
    // A sick citizen's spread clock is set to this.
    DataField::Period(s, m_spreadInterval, "spreadInterval", double(CalendarTime::MonthSeconds), "months");
    s.Serialize(m_spreadChance, "spreadChance");
    // NaN fails both comparisons, so this check needs no separate test for a finite number.
    DataField::Check(s, m_spreadChance >= 0.0f && m_spreadChance <= 1.0f, "spreadChance",
                     System::String::Format("%g is not between 0 and 1", m_spreadChance));
    s.Serialize(m_spreadRadius, "spreadRadius");
    DataField::Check(s, std::isfinite(m_spreadRadius) && m_spreadRadius >= 0.0f, "spreadRadius",
                     System::String::Format("%g must be 0 or above", m_spreadRadius));
    s.Serialize(m_caseWeight, "caseWeight");
    DataField::Check(s, std::isfinite(m_caseWeight) && m_caseWeight >= 0.0f, "caseWeight",
                     System::String::Format("%g must be 0 or above", m_caseWeight));
    s.Serialize(m_lethalityDivisor, "lethalityDivisor");
    DataField::Check(s, std::isfinite(m_lethalityDivisor) && m_lethalityDivisor >= 0.0f, "lethalityDivisor",
                     System::String::Format("%g must be 0 (never fatal) or above", m_lethalityDivisor));
    return !s.HasFailed();
}

float Disease::GetDeathChance(float treatmentFactor) const {
    // 0 is the default divisor: read as "never fatal" rather than 1 / 0, which would kill every case.
    const float divisor = m_lethalityDivisor * treatmentFactor;
    // Written as a negated comparison so that NaN and a negative treatment factor also end as
    // chance 0. Divisor 4 with factor 2 gives 1 / 8 = 0.125; a product of 0.5 gives 2, cut to 1
    // below.
    if (!(divisor > 0.0f)) return 0.0f;
    const float chance = 1.0f / divisor;
    return chance > 1.0f ? 1.0f : chance;
}

bool Disease::IsFatal(System::Random& random, float treatmentFactor) const {
    const float r = random.RandFloat();
    const float chance = GetDeathChance(treatmentFactor);
    // The test for a chance above 0 matters when the draw is exactly 0, where r <= chance alone
    // would be true for a harmless disease.
    return chance > 0.0f && r <= chance;
}
