#pragma once
// What the trading post and its boat ask of the running game beyond the town's and the jobs'
// services: the river the boats follow, the town's event log, merchants' names, the selection
// category of a template, and letting bought animals out by the post. The game session installs
// one implementation with TradeServices::SetCurrent; tests give doubles. Without one the post
// still trades: boats find no river (the visit fails and the next is scheduled), no event is
// posted, merchants get a fixed name, no template is selectable and no animal is let out.
#include "collection/Array.h"
#include "math/Vector3.h"
#include "system/String.h"
#include "system/Types.h"

class ComponentDescription;
class ComponentEntity;

// Where a bought animal goes: its place and heading, its sex, the cells it may wander (column,
// row, width, height) and its age as a share of half its lifespan.
struct BoughtAnimal {
    ComponentEntity* animal = nullptr;
    Math::Vector3 position;
    float heading = 0.0f;
    bool female = false;
    int32 column = 0, row = 0, width = 0, height = 0;
    float ageShare = 0.0f;
};

class TradeServices {
public:
    virtual ~TradeServices() = default;

    static TradeServices& GetCurrent() { return s_current ? *s_current : None(); }
    static void SetCurrent(TradeServices* services) { s_current = services; }

    // The first river of the terrain, its points in world coordinates from its first (some lie
    // outside the map); false when the terrain has none.
    virtual bool GetMainRiver(Collection::Array<Math::Vector3>& /*points*/) { return false; }
    // A merchant has docked at the post.
    virtual void PostMerchantArrived(ComponentEntity& /*post*/) {}
    virtual System::String GeneratePersonName(bool /*female*/) { return System::String("Merchant"); }
    // The template's selection category (crop, orchard tree, pasture animal); -1 when it is not
    // selectable.
    virtual int32 GetSelectCategory(const ComponentDescription* /*templ*/) { return -1; }
    // Places a new animal entity as described; false when the entity is no animal (it is then
    // deleted by the caller and not counted).
    virtual bool PlaceBoughtAnimal(const BoughtAnimal& /*animal*/) { return false; }

private:
    static TradeServices& None() {
        static TradeServices none;
        return none;
    }
    static inline TradeServices* s_current = nullptr;
};
