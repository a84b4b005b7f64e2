#pragma once
// One step of what a character is doing; the town asks each whether it is aimed at an entity
// that is about to be deleted.
class ComponentEntity;

class Action {
public:
    virtual ~Action() = default;
    virtual bool RefersTo(const ComponentEntity* entity) const = 0;
};
