/*
 * Answers a new game's placement code by passing its questions on to the resource, growth and
 * spawn parts of a template or an entity. Template questions read descriptions before anything
 * exists; the entity calls act on components and do nothing where the component is absent.
 */
#include "game/economy/NatureStartCalls.h"

#include "game/economy/GrowthComponent.h"
#include "game/economy/GrowthDescription.h"
#include "game/economy/NaturalResourceComponent.h"
#include "game/economy/NaturalResourceDescription.h"
#include "game/economy/SpawnComponent.h"
#include "game/entity/ComponentEntity.h"

bool NatureStartCalls::GetCover(const ComponentDescription& templ, ResourceCover& cover) {
    const auto* d = templ.FindDescription<NaturalResourceDescription>();
    // False tells the caller that this template is no natural resource; cover is then left
    // untouched.
    if (!d) return false;
    cover.noiseA = d->coverNoiseA;
    cover.noiseB = d->coverNoiseB;
    cover.scale = d->coverScale;
    cover.threshold = d->coverThreshold;
    cover.chance = d->coverChance;
    cover.minHeight = d->minHeight;
    cover.maxHeight = d->maxHeight;
    cover.minNormalZ = d->minNormalZ;
    cover.variantByNoise = d->variantByNoise;
    cover.variantNoiseA = d->variantNoiseA;
    cover.variantNoiseB = d->variantNoiseB;
    cover.variantScale = d->variantScale;
    cover.variantThreshold = d->variantThreshold;
    cover.variantRandomness = d->variantRandomness;
    return true;
}

bool NatureStartCalls::CanSeedAt(const ComponentDescription& templ, int32 column, int32 row) {
    const auto* growth = templ.FindDescription<GrowthDescription>();
    // A template without a growth description, such as one that never grows, has no seeding rule
    // and is accepted on any cell.
    return !growth || GrowthComponent::CanSeedAt(*growth, column, row);
}

void NatureStartCalls::PlaceResource(ComponentEntity& resource, int32 cell) {
    if (auto* nr = resource.GetComponent<NaturalResourceComponent>()) nr->PlaceAtCell(cell);
}

bool NatureStartCalls::HasGrowth(const ComponentEntity& entity) { return entity.GetComponent<GrowthComponent>(); }

void NatureStartCalls::SetGrowth(ComponentEntity& entity, float growth) {
    // Goes through the growth component, not straight to the resource's growth value, so an entity
    // without one keeps the growth it was made with.
    if (auto* g = entity.GetComponent<GrowthComponent>()) g->SetGrowth(growth);
}

void NatureStartCalls::PopulateInitial(ComponentEntity& entity) {
    if (auto* spawn = entity.GetComponent<SpawnComponent>()) spawn->PopulateInitial();
}
