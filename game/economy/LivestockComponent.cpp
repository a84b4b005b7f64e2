#include "game/economy/LivestockComponent.h"

#include "game/data/Clock.h"
#include "game/data/ResourceField.h"
#include "game/economy/FarmLimits.h"
#include "game/economy/FarmNature.h"
#include "game/economy/FarmSite.h"
#include "game/economy/PastureComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/town/TownRegistry.h"
#include "game/work/WorkServices.h"
#include "io/Serializer.h"

OBJECT_REGISTER(LivestockComponent, "Component");
OBJECT_REGISTER(LivestockDescription, "Description");

using namespace FarmLimits;

int32 LivestockDescription::GetFileVersion() const { return LivestockFileVersion; }
Object::Type LivestockDescription::GetComponentType() const { return LivestockComponent::GetStaticType(); }

bool LivestockDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, 0);
    product.Serialize(s, "product");
    // A period of nothing would add to the counter for ever within one update.
    DataField::Period(s, productionMonths, "productionMonths", MonthSeconds, "months");
    return !s.HasFailed();
}

LivestockComponent::LivestockComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookSlowUpdate | EntityLimits::HookRemoveFromWorld |
                 EntityLimits::HookAddToWorld,
             0);
}

namespace {

// Killed or on its way out: an animal past its years dies in the very hook that brings it into
// the world, and no list may keep it after its entity is freed.
bool IsGone(const ComponentEntity* owner) {
    return owner && (owner->GetFlags() & EntityLimits::EntityMarks);
}

}  // namespace

void LivestockComponent::OnAddToWorld() {
    if (m_pasture || IsGone(GetOwner())) return;
    if (TownRegistry* town = WorkServices::GetCurrent().registry) {
        town->RemoveLivestock(this);
        town->AddLivestock(this);
    }
}

void LivestockComponent::OnRemoveFromWorld() {
    if (m_pasture) m_pasture->RemoveLivestock(this);
    else if (TownRegistry* town = WorkServices::GetCurrent().registry) town->RemoveLivestock(this);
}

System::String LivestockComponent::LinkParts() {
    // A pasture sends off the animals it keeps as it goes, never one that only names it.
    if (m_pasture && !m_pasture->Holds(this)) return System::String("pasture: a farm animal names a pasture that does not keep it");
    return {};
}

void LivestockComponent::SlowUpdate(const System::Time& elapsed) {
    const auto* d = GetDescriptionAs<LivestockDescription>();
    if (!m_pasture || !d || !d->product.Get() || d->productionMonths <= 0.0f) return;
    GameClock::CountOn(m_productionTime, elapsed);
    const System::Time period = System::Time::FromSeconds(double(d->productionMonths) * MonthSeconds);
    while (period < m_productionTime) {
        ++m_pasture->productionCounter;
        m_productionTime = m_productionTime - period;
    }
}

void LivestockComponent::SetPasture(PastureComponent* pasture) {
    if (pasture == m_pasture) return;
    if (pasture && IsGone(GetOwner())) return;
    TownRegistry* town = WorkServices::GetCurrent().registry;
    if (m_pasture) {
        m_pasture->RemoveLivestock(this);
        if (AnimalComponent* a = FarmNature::AnimalOf(GetOwner())) FarmNature::SetHomeWhereItStands(*a);
    } else if (town) {
        town->RemoveLivestock(this);
    }
    m_pasture = pasture;
    if (m_pasture) {
        m_pasture->AddLivestock(this);
        ApplyPastureWindow();
    } else if (town && !IsGone(GetOwner())) {
        town->AddLivestock(this);
    }
}

void LivestockComponent::ApplyPastureWindow() {
    // A bought animal still waiting for a pasture has no window to keep to.
    AnimalComponent* a = FarmNature::AnimalOf(GetOwner());
    int32 x, y, w, h;
    if (!m_pasture || !a || !FarmSite::GetFootprint(*m_pasture, x, y, w, h)) return;
    FarmNature::SetWanderWindow(*a, x, y, w, h);
}

void LivestockComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, LivestockVersion);
    Object::InternalBasePtr::SerializeAs(s, m_pasture, "pasture");
    m_productionTime.Serialize(s, "productionTime");
}
