/*
 * Keeps a workshop's recipe choice, recipe weights and production count, and builds the job that
 * does the work. Recipes and limits come from the description, which may be missing, so each
 * reader of it has a fallback. The weights are kept one per recipe: OnCreate sizes them for a new
 * building and Persist fits them again after a load, when the template may have changed.
 */
#include "game/economy/ConsumeProduceComponent.h"

#include "game/economy/ConsumeProduceDescription.h"
#include "game/economy/EconomyLimits.h"
#include "game/entity/EntityLimits.h"
#include "game/town/TownServices.h"
#include "game/work/ConsumeProduce.h"
#include "io/Serializer.h"

OBJECT_REGISTER(ConsumeProduceComponent, "ResourceProduceComponent");

namespace {
// Older saves kept -1 for "not chosen yet"; they load with the first recipe fixed.
constexpr int32 FirstVersionWithRandomChoice = 1;
}  // namespace

ConsumeProduceComponent::ConsumeProduceComponent() { SetFlags(EntityLimits::HookCreate, 0); }

const ConsumeProduceDescription* ConsumeProduceComponent::GetRecipes() const {
    return GetDescriptionAs<ConsumeProduceDescription>();
}

int32 ConsumeProduceComponent::RecipeCount() const {
    const ConsumeProduceDescription* d = GetRecipes();
    return d ? d->GetRecipeCount() : 0;
}

void ConsumeProduceComponent::OnCreate() {
    const ConsumeProduceDescription* d = GetRecipes();
    m_weights.assign(static_cast<size_t>(RecipeCount()), 1.0f);
    m_selected = d ? d->initialRecipe : 0;
}

std::unique_ptr<Work> ConsumeProduceComponent::CreateWork() {
    const ConsumeProduceDescription* d = GetRecipes();
    return std::make_unique<ConsumeProduce>(GetOwner(), d ? d->messageType : Object::Type(), d ? d->messageNumber : 0);
}

int32 ConsumeProduceComponent::ChooseRecipe() const {
    const int32 index = ChooseRecipeIndex(m_selected, m_weights, TownServices::GetCurrent().random);
    // A fixed choice beyond the recipes (the template lost recipes since) would index past them.
    return index < RecipeCount() ? index : 0;
}

// A limit of 5 lets a production start while 0 to 4 are counted; a limit of 0 allows none.
bool ConsumeProduceComponent::BelowLimit() const {
    const ConsumeProduceDescription* d = GetRecipes();
    const int32 limit = d ? d->outputLimit : -1;
    return limit < 0 || m_produced < limit;
}

// Values are read into locals and copied to the fields only at the end, so a failed read or a
// dependency pass leaves the component as it was.
void ConsumeProduceComponent::Persist(IO::Stream& stream) {
    ResourceProduceComponent::Persist(stream);
    IO::Serializer s(stream, EconomyLimits::ConsumeProduceVersion);
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    int32 selected = m_selected;
    std::vector<float> weights = m_weights;
    int32 produced = m_produced;
    s.Serialize(selected, "selected");
    int32 count = static_cast<int32>(weights.size());
    // The element size lets the serializer judge the count before weights is sized by it.
    if (!s.BeginArray(count, "weights", static_cast<int32>(sizeof(float)))) return;
    if (reading) weights.assign(static_cast<size_t>(count), 1.0f);
    for (float& w : weights) s.Serialize(w, "weight");
    s.EndArray();
    s.Serialize(produced, "produced");
    if (!reading || s.HasFailed()) return;
    if (s.GetVersion() < FirstVersionWithRandomChoice && selected < 0) selected = 0;
    // One weight per recipe of the template as it is now: recipes added since weigh 1.
    if (GetRecipes()) weights.resize(static_cast<size_t>(RecipeCount()), 1.0f);
    m_selected = selected;
    m_weights = std::move(weights);
    m_produced = produced;
}
