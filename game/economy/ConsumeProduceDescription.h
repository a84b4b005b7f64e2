#pragma once
// The recipes of a processing building (a workshop turning inputs into an output) and the rules
// for picking one for the next production step.
#include <vector>

#include "game/economy/EconomyLimits.h"
#include "game/entity/ComponentDescription.h"
#include "object/ExternalPtr.h"
#include "object/Type.h"
#include "system/String.h"

namespace System { class Random; }
namespace UI { class StringTable; }

struct RecipeInput {
    Object::ExternalPtr<ComponentDescription> itemType;
    int32 amount = 0;
};

struct Recipe {
    std::vector<RecipeInput> inputs;
    Object::ExternalPtr<ComponentDescription> output;
    uint32 outputAmount = 0;
    // Name in the description's text table.
    System::String nameKey;
};

class ConsumeProduceDescription : public Description {
    OBJECT_RESOURCE_TYPE(ConsumeProduceDescription)

    int32 GetFileVersion() const override { return EconomyLimits::ConsumeProduceFileVersion; }
    bool Serialize(IO::Stream& stream) override;
    Object::Type GetComponentType() const override;

    int32 GetRecipeCount() const { return static_cast<int32>(recipes.size()); }

    Object::ExternalPtr<UI::StringTable> textTable;
    std::vector<Recipe> recipes;
    // Tasks the workers complete for one production.
    int32 stepsPerOutput = 1;
    uint32 workAnimation = EconomyLimits::DefaultWorkAnimation;
    // After each production the chain messages the building's component of this type (none: no
    // message).
    Object::Type messageType;
    int32 messageNumber = 0;
    float workTime = EconomyLimits::DefaultWorkTime;
    // Productions in the building's life; negative for no limit.
    int32 outputLimit = -1;
    // Chosen at creation; -1 leaves the choice to chance.
    int32 initialRecipe = 0;
};

// The recipe index for the next production: a fixed choice (0 or more) as it stands; any value
// below -1 gives 0; -1 a draw weighted by the weights (one RandFloat on the generator; without a
// generator, the draw is 0). 0 when nothing is drawn (no weights, or all zero).
int32 ChooseRecipeIndex(int32 selected, const std::vector<float>& weights, System::Random* random);
