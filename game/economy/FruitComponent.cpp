/*
 * Moves a fruit's ripeness up or down with time, depending on the growth of the tree on the same
 * entity and on the temperature. SlowUpdate does all the reckoning, and AdvanceBy feeds it an
 * invented time span, so tending obeys the same limits as waiting. The tree's component is looked
 * up on creation and again when parts are linked.
 */
#include "game/economy/FruitComponent.h"

#include <algorithm>

#include "game/economy/FruitDescription.h"
#include "game/economy/GrowthComponent.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/data/Calendar.h"
#include "game/work/WorkServices.h"
#include "io/Serializer.h"

OBJECT_REGISTER(FruitComponent, "Component");

FruitComponent::FruitComponent() { SetHooks(EntityLimits::Hook::Create | EntityLimits::Hook::SlowUpdate); }

const FruitDescription* FruitComponent::GetFruitDescription() const { return GetDescriptionAs<FruitDescription>(); }

const ComponentDescription* FruitComponent::GetFruit() const {
    const FruitDescription* d = GetFruitDescription();
    return d ? d->fruit.Get() : nullptr;
}

void FruitComponent::OnCreate() {
    m_resource = GetOwner() ? GetOwner()->GetComponent<NaturalResourceComponent>() : nullptr;
}

System::String FruitComponent::LinkParts() {
    OnCreate();
    return {};
}

void FruitComponent::SlowUpdate(const System::Time& elapsed) {
    const FruitDescription* d = GetFruitDescription();
    if (!d) return;
    if (m_harvested) {
        const Calendar* calendar = Calendar::GetCurrent();
        const int32 month = calendar ? calendar->GetMonth() : 0;
        // Outside this span of months the picked mark is dropped, on the first update that sees
        // such a month.
        if (month < NatureLimits::FirstPickedMonth || month > NatureLimits::LastPickedMonth) m_harvested = false;
    }
    const float growth = m_resource ? m_resource->GetGrowth() : 0.0f;
    // Stays 0 for a picked or not fully grown tree, so its ripeness stands still instead of rising
    // or rotting.
    float response = 0.0f;
    if (!m_harvested && growth >= 1.0f) {
        WorkSession* session = WorkServices::GetCurrent().session;
        const float temperature = session ? session->GetTemperature() : 0.0f;
        response = GrowthComponent::TemperatureResponse(temperature, d->bestTemperature, d->temperatureTolerance);
    }
    // The share ripened per second at full response: with 2 ripening months, two months of updates
    // add up to 1. The months must be above 0, as this divides by them.
    const float rate = 1.0f / (d->ripeningMonths * NatureLimits::SecondsPerMonth);
    // A negative response lowers the ripeness. Growth is capped at 1 so that a tree beyond full
    // growth ripens no faster.
    m_ripeness += elapsed.AsSeconds() * rate * std::min(growth, 1.0f) * response;
    m_ripeness = std::clamp(m_ripeness, 0.0f, 1.0f);
}

void FruitComponent::AdvanceBy(float fraction) {
    const FruitDescription* d = GetFruitDescription();
    if (!d) return;
    // The ripening time cancels against the rate in SlowUpdate: a fraction of 0.25 adds 0.25 at
    // full response, and less when the temperature is off.
    SlowUpdate(System::Time::FromSeconds(fraction * d->ripeningMonths * NatureLimits::SecondsPerMonth));
}

void FruitComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, NatureLimits::FruitVersion);
    Object::InternalBasePtr::SerializeAs<NaturalResourceComponent>(s, m_resource, "resource");
    s.Serialize(m_ripeness, "ripeness");
    s.Serialize(m_harvested, "harvested");
}
