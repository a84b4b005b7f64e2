#pragma once
// What a citizen's life reaches beyond the entity framework and the town registry: the session
// (its switches, the outdoor temperature, the list of diseases, the event log, the name
// databases, the player's windows) and the components of the houses, schools, healers and
// cemeteries. The session installs one CitizenNeighbours with SetCurrent; tests give doubles.
// The defaults: no switches, a mild day, no diseases, no events; households, attendance and
// graves through the site components themselves.
#include "math/Vector3.h"
#include "system/String.h"
#include "system/Time.h"
#include "system/Types.h"

class AttendanceComponent;
class CemeteryComponent;
class CitizenComponent;
class ComponentEntity;
class Disease;
class Profession;

class CitizenNeighbours {
public:
    virtual ~CitizenNeighbours() = default;

    // ---- The session.
    virtual uint32 GetGameFlags();
    // Outdoor temperature in degrees Fahrenheit.
    virtual float GetTemperature();
    virtual int32 CountDiseases();
    virtual const Disease* GetDisease(int32 index);
    // A citizen notice: the citizen's name, its title and an optional text after the date.
    virtual void PostEvent(int32 type, int32 kind, const System::String& name, const System::String& title,
                           const System::String& text);
    // The first case while nobody else is sick.
    virtual void PostOutbreak(const Disease& disease);
    virtual System::String GeneratePersonName(bool female);
    // A disease's or a profession's display name; an accident text by its key.
    virtual System::String GetDiseaseName(const Disease& disease);
    virtual System::String GetProfessionName(const Profession* profession);
    virtual System::String GetAccidentText(const Profession& profession);
    // The profession's accident chance tested over the clock (which it empties); the default
    // never fires.
    virtual bool TestAccident(const Profession& profession, System::Time& clock);
    // The titles of students and children.
    virtual const Profession* GetStudentTitle();
    virtual const Profession* GetChildTitle();
    // The laborers' profession (newborns, immigrants, starting citizens).
    virtual const Profession* GetGeneralProfession();
    // The player lets go of tools and windows aimed at the entity.
    virtual void OnEntityRemoved(ComponentEntity& entity);

    // ---- Houses (ResidenceComponent).
    virtual int32 CountHouseholds(const ComponentEntity& home);
    virtual int32 CountMembers(const ComponentEntity& home, int32 slot);
    virtual bool IsHouseholdFull(const ComponentEntity& home, int32 slot);
    virtual void AddResident(ComponentEntity& home, int32 slot, CitizenComponent& citizen);
    virtual void RemoveResident(ComponentEntity& home, int32 slot, CitizenComponent& citizen);
    virtual bool IsWarm(const ComponentEntity& home);
    virtual int32 GetAvailableFood(const ComponentEntity& home);
    virtual float GetAvailableFuel(const ComponentEntity& home);

    // ---- Schools, healers, service places (AttendanceComponent).
    // The profession of the site's building's work place; null when none.
    virtual const Profession* GetSiteProfession(const AttendanceComponent& site);
    virtual bool CanAdmit(AttendanceComponent& site, CitizenComponent& citizen);
    virtual bool AddAttendee(AttendanceComponent& site, CitizenComponent& citizen);
    virtual void RemoveAttendee(AttendanceComponent& site, CitizenComponent& citizen);

    // ---- Cemeteries: a free plot takes the grave; false when none is free.
    virtual bool Bury(CemeteryComponent& cemetery, CitizenComponent& citizen);

    // ---- Chains: the drop-off steps of a delivery (a null storage starts the chain: it clears
    // the stack and installs the decision's message).
    virtual void BuildDropOffActions(CitizenComponent& citizen, ComponentEntity* storage, const Math::Vector3& point,
                                     int32 cell, bool first);

    // ---- Jobs: the priority key of the work place's registered job, or -1 without one.
    virtual int64 GetWorkplaceKey(const ComponentEntity& workplace);
    // The profession of a registered job; null when the id is not registered.
    virtual const Profession* GetJobProfession(int32 jobId);

    // Asked several times in every citizen's slow update: the installed one is read in line.
    static CitizenNeighbours& Get() { return s_current ? *s_current : Defaults(); }
    static void SetCurrent(CitizenNeighbours* neighbours) { s_current = neighbours; }

private:
    static CitizenNeighbours& Defaults();
    static inline CitizenNeighbours* s_current = nullptr;
};
