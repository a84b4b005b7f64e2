#pragma once
// A component whose behaviour is a set of states run by its class's state table.
#include "game/entity/Component.h"
#include "game/entity/StateNode.h"

inline constexpr int32 ControllerComponentVersion = 0;

class ControllerComponent : public Component {
    OBJECT_TYPE(ControllerComponent)

    // The component part, then an empty block of its own.
    void Persist(IO::Stream& stream) override;

    // The state the entity starts in when this is its first controller.
    virtual int32 GetInitialState() const = 0;
    // The node over the class's table that the controller embeds.
    virtual StateNode& GetStateNode() = 0;
};
