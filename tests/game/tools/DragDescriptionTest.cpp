#include <gtest/gtest.h>

#include <string>

#include "TestResources.h"
#include "game/entity/ComponentDescription.h"
#include "game/tools/DragPlacementTool.h"
#include "game/town/TownLimits.h"

namespace {

using DragDescription = TestResources::FreshResources;

// Saved fields are checked against one bound for every drag template, so no template may let the
// player drag out more: one that does is refused where it is read.
TEST_F(DragDescription, NoTemplateDragsPastTheBoundSavedFieldsAreHeldTo) {
    EXPECT_EQ(Load<ComponentDescription>("tools/DragBeyondBound.rsc"), nullptr);
    const std::string errors = Errors();
    EXPECT_NE(errors.find("DragBeyondBound.rsc"), std::string::npos) << errors;
    EXPECT_NE(errors.find("at most 64"), std::string::npos) << errors;
    const auto* atBound = Load<ComponentDescription>("tools/DragAtBound.rsc");
    ASSERT_NE(atBound, nullptr) << Errors();
    const auto* drag = atBound->FindDescription<CreateDragDescription>();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->maxWidth, TownLimits::MaxDraggedSide);
}

}  // namespace
