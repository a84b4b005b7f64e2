#pragma once
// The professions with fixed roles (general, construction, child, pupil) and, once the session
// has loaded its resources, every listed profession in display order.
//
//   ProfessionList {
//       general = ref "Game/Profession/Laborer.rsc"
//       construction = ref "Game/Profession/Builder.rsc"
//       child = ref "Game/Profession/Child.rsc"
//       pupil = ref "Game/Profession/Pupil.rsc"
//   }
//
// Display order is by sort order, then by load serial: the order never depends on how the
// professions happened to be sorted before.
#include "collection/Array.h"
#include "game/data/DataLimits.h"
#include "object/External.h"
#include "object/ExternalPtr.h"

class Profession;

class ProfessionList : public Object::External {
    OBJECT_RESOURCE_TYPE(ProfessionList)

    static constexpr int32 FileVersion = 2;

    ProfessionList() = default;
    ~ProfessionList() override = default;

    int32 GetFileVersion() const override { return FileVersion; }
    bool Serialize(IO::Stream& stream) override;

    // A role's profession (DataLimits::ProfessionRole); null for a role out of range.
    Profession* GetRole(int32 role) const;
    Profession* GetGeneral() const { return GetRole(DataLimits::RoleGeneral); }
    Profession* GetConstruction() const { return GetRole(DataLimits::RoleConstruction); }
    Profession* GetChild() const { return GetRole(DataLimits::RoleChild); }
    Profession* GetPupil() const { return GetRole(DataLimits::RolePupil); }

    // Appends every loaded listed profession, in load order, then sorts the whole array.
    void LoadAllProfessions();
    // Sorts a set of professions by sort order, ties by load serial.
    static void SortProfessions(Collection::Array<Profession*>& professions);

    int32 GetCount() const { return m_professions.GetCount(); }
    Profession* Get(int32 index) const { return m_professions[index]; }
    const Collection::Array<Profession*>& GetProfessions() const { return m_professions; }

private:
    Object::ExternalPtr<Profession> m_roles[DataLimits::ProfessionRoleCount];
    Collection::Array<Profession*> m_professions;
};
