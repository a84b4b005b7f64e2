/*
 * Reads the professions that hold fixed roles and gathers the listed ones from the object factory
 * into one sorted array. Roles and array are independent: a role's profession is in the array only
 * if it is loaded and listed.
 */
#include "game/data/ProfessionList.h"

#include <algorithm>

#include "game/data/Profession.h"
#include "object/ExternalFactory.h"

OBJECT_REGISTER(ProfessionList, "Object::External");

namespace {

// Indexed by role, as m_roles is, so the order here must match the role constants; swapping two
// labels would swap two professions on load.
const char* const RoleLabels[DataLimits::ProfessionRoleCount] = {"general", "construction", "child", "pupil"};

}  // namespace

bool ProfessionList::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, DataLimits::ResourceFieldsVersion);
    for (int32 i = 0; i < DataLimits::ProfessionRoleCount; ++i) m_roles[i].Serialize(s, RoleLabels[i]);
    return !s.HasFailed();
}

Profession* ProfessionList::GetRole(int32 role) const {
    return role >= 0 && role < DataLimits::ProfessionRoleCount ? m_roles[role].Get() : nullptr;
}

// May be called again after more resources load: IndexOf skips a profession already held, and
// nothing is removed. The array does not own its pointers.
void ProfessionList::LoadAllProfessions() {
    const Object::ExternalFactory& factory = *Object::ExternalFactory::_singleton;
    const Object::Type type = Profession::GetStaticType();
    for (Object::External* found = factory.FindNext(type, nullptr); found; found = factory.FindNext(type, found)) {
        Profession* profession = Object::Cast<Profession>(found);
        if (profession && profession->IsListed() && m_professions.IndexOf(profession) < 0)
            m_professions.Append(profession);
    }
    SortProfessions(m_professions);
}

void ProfessionList::SortProfessions(Collection::Array<Profession*>& professions) {
    if (professions.GetCount() < 2) return;
    // Ties go by load serial, so equal sort orders never depend on earlier sorting or addresses.
    std::stable_sort(professions.begin(), professions.end(), [](const Profession* a, const Profession* b) {
        if (a->GetSortOrder() != b->GetSortOrder()) return a->GetSortOrder() < b->GetSortOrder();
        return a->GetOrderSerial() < b->GetOrderSerial();
    });
}
