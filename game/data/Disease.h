#pragma once
// One illness of citizens: how it spreads, how often it is picked, how often it kills.
//
//   Disease fever {
//       stringTable = ref "Dialog/StringTable.rsc:diseases"
//       nameKey = "Fever"
//       spreadInterval = 1.0     # months between two attempts to infect a neighbour
//       spreadChance = 0.2       # 0 .. 1
//       spreadRadius = 4.0       # world units
//       caseWeight = 10.0        # relative chance of being the disease of a new case
//       lethalityDivisor = 4.0   # a case is fatal with chance 1 / (this x treatment); 0: never fatal
//   }
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/String.h"

namespace UI { class StringTable; }
namespace System { class Random; }

class Disease : public Object::External {
    OBJECT_RESOURCE_TYPE(Disease)

    static constexpr int32 FileVersion = 2;

    Disease() = default;
    ~Disease() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    UI::StringTable* GetStringTable() const { return m_stringTable; }
    const System::String& GetNameKey() const { return m_nameKey; }
    float GetSpreadInterval() const { return m_spreadInterval; }
    float GetSpreadChance() const { return m_spreadChance; }
    float GetSpreadRadius() const { return m_spreadRadius; }
    float GetCaseWeight() const { return m_caseWeight; }
    float GetLethalityDivisor() const { return m_lethalityDivisor; }

    // The chance that a case ends in death: 1 / (divisor x treatment factor), at most 1; a
    // divisor of 0 (the default) means the disease never kills.
    float GetDeathChance(float treatmentFactor) const;
    // Draws whether a case that has run its course is fatal (one draw from the generator, also
    // when the disease never kills, so the sequence of draws does not depend on the data).
    bool IsFatal(System::Random& random, float treatmentFactor) const;

private:
    Object::ExternalPtr<UI::StringTable> m_stringTable;
    System::String m_nameKey;
    float m_spreadInterval = 1.0f;
    float m_spreadChance = 0.0f;
    float m_spreadRadius = 1.0f;
    float m_caseWeight = 10.0f;
    float m_lethalityDivisor = 0.0f;
};
