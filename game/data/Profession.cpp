/*
 * Reads and writes one profession: its texts, sprites, flags, factors and carrying capacity.
 * Fields are handled in a fixed order with range checks between them, and the accident fields take
 * part only from a certain version on.
 */
#include "game/data/Profession.h"

#include <cmath>

#include "game/data/ResourceField.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(Profession, "Object::External");

bool Profession::Serialize(IO::Stream& stream) {
    // Opened with the class's own FileVersion, because the version test below depends on it.
    IO::Serializer s(stream, FileVersion);
    m_stringTable.Serialize(s, "stringTable");
    m_spriteSheet.Serialize(s, "spriteSheet");
    s.Serialize(m_nameKey, "nameKey");
    s.Serialize(m_tooltipKey, "tooltipKey");
    s.Serialize(m_thirdKey, "thirdKey");
    s.Serialize(m_sortOrder, "sortOrder");
    s.Serialize(m_roaming, "roaming");
    s.Serialize(m_diseaseProofAtWork, "diseaseProofAtWork");
    s.Serialize(m_firstFactor, "firstFactor");
    DataField::Check(s, std::isfinite(m_firstFactor), "firstFactor", "must be a number");
    s.Serialize(m_secondFactor, "secondFactor");
    DataField::Check(s, std::isfinite(m_secondFactor), "secondFactor", "must be a number");
    s.Serialize(m_carryCapacity, "carryCapacity");
    DataField::Check(s, m_carryCapacity >= 0, "carryCapacity",
                     System::String::Format("%i is below 0 space units", m_carryCapacity));
    s.Serialize(m_listed, "listed");
    // In data of an earlier version both accident members are skipped and keep the values they
    // had.
    if (s.GetVersion() >= FirstVersionWithAccident) {
        s.Serialize(m_accidentKey, "accidentKey");
        m_accidentRate.Serialize(s, "accidentRate");
    }
    return !s.HasFailed();
}
