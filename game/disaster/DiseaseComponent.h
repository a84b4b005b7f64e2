#pragma once
// Blight of a field or orchard, murrain of a pasture. Within a window of months each year the
// host may break out; while sick, a crop dies (or an animal is taken) every so often and the
// sickness jumps to nearby hosts of the same kind. The town keeps every site in its disease list
// while it is in the world.
//
// An outbreak never restarts a host that is already sick: two sick neighbours would otherwise
// pass it back and forth for ever and post a new event every period.
#include "game/entity/Component.h"
#include "object/ExternalPtr.h"
#include "system/Time.h"

class ComponentDescription;

class DiseaseDescription : public Description {
    OBJECT_RESOURCE_TYPE(DiseaseDescription)

    int32 GetFileVersion() const override;
    // Periods must be above 0: a zero period would loop for ever.
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 firstMonth = 0;
    int32 lastMonth = 11;
    float outbreakYears = 10.0f;
    float outbreakYearsOwned = 10.0f;
    float checkMonths = 1.0f;
    float killMonths = 1.0f;
    float spreadPeriodMonths = 1.0f;
    float durationMonths = 1.0f;
    int32 spreadRange = 0;
};

class DiseaseComponent : public Component {
    OBJECT_TYPE(DiseaseComponent)

    DiseaseComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void OnRemoveFromWorld() override;
    void SlowUpdate(const System::Time& elapsed) override;

    // Breaks out here unless the host is empty, not yet built, or already sick.
    void StartOutbreak();
    void EndOutbreak();
    bool IsSick() const { return m_sickTime > System::Time(); }

    // The kind a host keeps: a pasture's animal, else the first natural resource on the
    // footprint, else the crop or tree it is set to; null for none.
    static const ComponentDescription* GetHostedKind(const ComponentEntity& entity);
    bool IsEmpty() const;

    const ComponentDescription* GetHostKind() const { return m_hostKind.Get(); }
    bool IsOnPasture() const { return m_onPasture != 0; }
    System::Time GetSickTime() const { return m_sickTime; }
    System::Time GetOutbreakClock() const { return m_outbreakClock; }

private:
    const DiseaseDescription* Desc() const { return GetDescriptionAs<DiseaseDescription>(); }
    void TryOutbreak(const System::Time& elapsed);
    void UpdateSick(const System::Time& elapsed);
    void SpreadOnce();
    void KillCrop();
    void KillAnimal();
    bool GetFootprint(int32& x, int32& y, int32& w, int32& d) const;

    System::Time m_outbreakClock;
    System::Time m_sickTime;
    System::Time m_killClock;
    System::Time m_spreadClock;
    int32 m_onPasture = 0;
    Object::ExternalPtr<ComponentDescription> m_hostKind;
};
