#pragma once
// The producer of a processing building (logs into firewood, wheat into bread). It holds which
// recipe the player fixed (or -1: chance picks by the weights), and how many productions the
// building has made, which the description's output limit caps for the building's life.
#include <memory>
#include <vector>

#include "game/work/ResourceProduceComponent.h"

class ConsumeProduceDescription;

class ConsumeProduceComponent : public ResourceProduceComponent {
    OBJECT_TYPE(ConsumeProduceComponent)

    ConsumeProduceComponent();

    void Persist(IO::Stream& stream) override;
    // Every recipe weighs 1; the description's initial recipe is selected.
    void OnCreate() override;
    // The workshop's job, given the description's message type and number.
    std::unique_ptr<Work> CreateWork() override;

    // The recipe of the next production: the fixed one, 0 for any value below -1, a weighted
    // draw on the game's generator for -1. Always an index of a recipe when there is one.
    int32 ChooseRecipe() const;
    // The output limit is negative or not reached yet.
    bool BelowLimit() const;
    bool IsRandomChoice() const { return m_selected < 0; }

    int32 GetSelectedRecipe() const { return m_selected; }
    // The production panel's choice: a recipe index, or -1 for chance.
    void SetSelectedRecipe(int32 index) { m_selected = index; }
    const std::vector<float>& GetWeights() const { return m_weights; }
    int32 GetProducedCount() const { return m_produced; }
    // Called by the job for every production; never reset.
    void AddProduced() { ++m_produced; }
    // A production counted for a step that was cut short before its output appeared.
    void RemoveProduced() {
        if (m_produced > 0) --m_produced;
    }

    const ConsumeProduceDescription* GetRecipes() const;

private:
    int32 RecipeCount() const;

    int32 m_selected = -1;
    std::vector<float> m_weights;
    int32 m_produced = 0;
};
