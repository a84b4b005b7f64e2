#pragma once
// The steps that touch the living world: a tree's fall animation, planting a crop or a sapling,
// felling or harvesting, the hunter's look-out for prey and the removal of a killed animal.
// Everything they ask of plants, animals and hunting spots goes through ActionNeighbours.
#include "game/citizen/Action.h"
#include "object/ExternalPtr.h"

class CitizenComponent;
class ComponentDescription;

inline constexpr int32 AnimateNaturalResourceVersion = 0;
inline constexpr int32 CreateNaturalResourceVersion = 1;
inline constexpr int32 RemoveNaturalResourceVersion = 0;
inline constexpr int32 HuntAnimalVersion = 0;
inline constexpr int32 RemoveAnimalVersion = 0;

// Plays the resource's fall animation; with wait, runs until the model stops animating.
class AnimateNaturalResource : public Action {
    OBJECT_TYPE(AnimateNaturalResource)

    AnimateNaturalResource() = default;
    AnimateNaturalResource(ComponentEntity* resource, int32 animation, bool wait)
        : m_resource(resource), m_animation(animation), m_wait(wait) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    int32 Update(ActionStack& stack, const System::Time& step) override;
    void ListTargets(ActionTargets& out) const override { out.Add(m_resource); }

    ComponentEntity* GetResource() const { return m_resource; }
    int32 GetAnimation() const { return m_animation; }
    bool Waits() const { return m_wait; }

private:
    ComponentEntity* m_resource = nullptr;
    int32 m_animation = 0;
    bool m_wait = false;
};

// Plants a new resource of the template on a cell of its site; fails when the cell is no longer
// free for planting (taken, another site's, or reached by a road).
class CreateNaturalResource : public Action {
    OBJECT_TYPE(CreateNaturalResource)

    CreateNaturalResource() = default;
    CreateNaturalResource(const ComponentDescription* templ, ComponentEntity* site, int32 cell);

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void ListTargets(ActionTargets& out) const override { out.Add(m_site); }

    const ComponentDescription* GetTemplate() const;
    ComponentEntity* GetSite() const { return m_site; }
    int32 GetCell() const { return m_cell; }

private:
    Object::ExternalPtr<ComponentDescription> m_template;
    ComponentEntity* m_site = nullptr;
    int32 m_cell = -1;
};

// Fells or harvests the resource; its pile (if it yields) goes to the worker's workplace.
class RemoveNaturalResource : public Action {
    OBJECT_TYPE(RemoveNaturalResource)

    RemoveNaturalResource() = default;
    RemoveNaturalResource(ComponentEntity* resource, CitizenComponent* worker, bool autoPickup)
        : m_worker(worker), m_resource(resource), m_autoPickup(autoPickup) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    // Gives the claim back so other workers may take the resource.
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override;

    ComponentEntity* GetResource() const { return m_resource; }
    CitizenComponent* GetWorker() const { return m_worker; }
    bool IsAutoPickup() const { return m_autoPickup; }

private:
    CitizenComponent* m_worker = nullptr;
    ComponentEntity* m_resource = nullptr;
    bool m_autoPickup = false;
};

// Rides as the second member of the hunter's walk or wait: runs until a kill, looking for prey in
// the slow update and pushing the butchering steps on top when a free animal is close enough.
class HuntAnimal : public Action {
    OBJECT_TYPE(HuntAnimal)

    HuntAnimal() = default;
    HuntAnimal(CitizenComponent* hunter, ComponentEntity* huntingSpot) : m_hunter(hunter), m_spot(huntingSpot) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    int32 Update(ActionStack& stack, const System::Time& step) override;
    void SlowUpdate(ActionStack& stack, const System::Time& elapsed) override;
    void ListTargets(ActionTargets& out) const override;

    bool IsDone() const { return m_done; }
    ComponentEntity* GetHuntingSpot() const { return m_spot; }
    CitizenComponent* GetHunter() const { return m_hunter; }

private:
    CitizenComponent* m_hunter = nullptr;
    ComponentEntity* m_spot = nullptr;
    bool m_done = false;
};

// Removes a killed or slaughtered animal; cancelled, it frees the animal for other chains.
class RemoveAnimal : public Action {
    OBJECT_TYPE(RemoveAnimal)

    RemoveAnimal() = default;
    explicit RemoveAnimal(ComponentEntity* animal) : m_animal(animal) {}

    void Persist(IO::Stream& stream) override;
    int32 Start(ActionStack& stack) override;
    void Cancel() override;
    void ListTargets(ActionTargets& out) const override { out.Add(m_animal); }

    ComponentEntity* GetAnimal() const { return m_animal; }

private:
    ComponentEntity* m_animal = nullptr;
};
