/*
 * Loads and saves the recipes of a workshop and picks the one to produce next. Serialize checks
 * each value as it passes, so that the component and its job can rely on the ranges, for instance
 * at least one step per output. ChooseRecipeIndex stands apart from the class and works on the
 * caller's selection and weights.
 */
#include "game/economy/ConsumeProduceDescription.h"

#include "game/data/ResourceField.h"
#include "game/economy/ConsumeProduceComponent.h"
#include "game/economy/QuarryComponent.h"
#include "io/Serializer.h"
#include "system/Random.h"
#include "ui/StringTable.h"

OBJECT_REGISTER(ConsumeProduceDescription, "Description");

namespace {

// A saved input or recipe is at least its reference marker and an int.
constexpr int32 MinInputBytes = 5;
constexpr int32 MinRecipeBytes = 10;

// Also runs when saving and in the dependency pass, where the inputs must not be replaced; only a
// true read resizes them.
void SerializeRecipe(IO::Serializer& s, Recipe& recipe) {
    const bool reading = s.IsReading() && !s.IsDependencyPass();
    s.BeginRecord();
    int32 count = static_cast<int32>(recipe.inputs.size());
    if (s.BeginArray(count, "inputs", MinInputBytes)) {
        if (reading) recipe.inputs.assign(static_cast<size_t>(count), RecipeInput{});
        // The second bound matters when the list was not resized to count, as in the dependency
        // pass: the loop then stays within the inputs that exist.
        for (int32 i = 0; i < count && i < static_cast<int32>(recipe.inputs.size()); ++i) {
            RecipeInput& input = recipe.inputs[static_cast<size_t>(i)];
            s.BeginRecord();
            input.itemType.Serialize(s, "itemType");
            s.Serialize(input.amount, "amount");
            DataField::Check(s, input.amount >= 0, "amount", "must not be negative");
            s.EndRecord();
        }
        s.EndArray();
    }
    recipe.output.Serialize(s, "output");
    s.Serialize(recipe.outputAmount, "outputAmount");
    s.Serialize(recipe.nameKey, "nameKey");
    s.EndRecord();
}

}  // namespace

Object::Type ConsumeProduceDescription::GetComponentType() const { return ConsumeProduceComponent::GetStaticType(); }

bool ConsumeProduceDescription::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, EconomyLimits::DescriptionBlockVersion);
    textTable.Serialize(s, "textTable");
    int32 count = static_cast<int32>(recipes.size());
    if (!s.BeginArray(count, "recipes", MinRecipeBytes)) return false;
    // Sized before the loop because SerializeRecipe fills recipes in place.
    if (s.IsReading() && !s.IsDependencyPass()) recipes.assign(static_cast<size_t>(count), Recipe{});
    for (int32 i = 0; i < count && i < static_cast<int32>(recipes.size()) && !s.HasFailed(); ++i)
        SerializeRecipe(s, recipes[static_cast<size_t>(i)]);
    s.EndArray();
    s.Serialize(stepsPerOutput, "stepsPerOutput");
    // The job's task counter drops by this at each production: 0 would produce on every task
    // without ever lowering it.
    DataField::Check(s, stepsPerOutput >= 1, "stepsPerOutput", "must be at least 1");
    s.Serialize(workAnimation, "workAnimation");
    messageType.Serialize(s, "messageType");
    s.Serialize(messageNumber, "messageNumber");
    DataField::Span(s, workTime, "workTime", 1.0, "seconds");
    s.Serialize(outputLimit, "outputLimit");
    // A quarry's pit deepens by the share of its limit used up: it needs a limit to share.
    DataField::Check(s, outputLimit > 0 || messageType.GetId() != QuarryComponent::GetStaticType().GetId(),
                     "outputLimit", "a quarry's production needs a limit above 0");
    s.Serialize(initialRecipe, "initialRecipe");
    // With no recipes there is no upper bound to test, so the default of 0 passes for an empty
    // list.
    DataField::Check(s, initialRecipe >= -1 && (recipes.empty() || initialRecipe < GetRecipeCount()), "initialRecipe",
                     "is neither -1 nor the index of a recipe");
    return !s.HasFailed();
}

int32 ChooseRecipeIndex(int32 selected, const std::vector<float>& weights, System::Random* random) {
    if (selected >= 0) return selected;
    if (selected < -1) return 0;
    float sum = 0.0f;
    for (float w : weights) sum += w;
    // The draw is scaled to the sum, so the weights need not add up to 1. Weights 1, 3, 1 and a
    // draw of 0.5 give a target of 2.5; the running sum goes 1, then 4, and index 1 is chosen.
    const float target = (random ? random->RandFloat() : 0.0f) * sum;
    float running = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Strictly greater, so that a recipe of weight 0 is not picked: with weights 0 and 2 and a
        // target of 0, the first sum is 0 and is passed over, and index 1 is returned.
        if (running > target) return static_cast<int32>(i);
    }
    return 0;
}
