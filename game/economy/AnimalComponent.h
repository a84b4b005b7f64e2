#pragma once
// One animal, wild (in a herd) or kept (on a pasture). It ages in years and leaves the world past
// its lifespan, runs the breeding timer of females its pasture lets breed, keeps inside a window
// of map cells around its home cell, alternates idle spells with short walks to random cells of
// that window, and is drawn smaller while young (the model's shader parameter vector).
//
// The entity carries a CharacterComponent (its action stack walks it) and a ModelComponent. Hunters
// and butchers take an animal with MarkTargeted; a targeted animal only idles. Random draws come
// from the session's generator in the order of the slow update. A kept animal keeps to its
// pasture's footprint (not placed: no home cell); one waiting for a pasture keeps its window.
#include "game/economy/WildlifeLimits.h"
#include "game/entity/Component.h"
#include "math/Vector3.h"
#include "system/Time.h"

class AnimalDescription;
class CharacterComponent;
class ComponentEntity;
class Map;
class ModelComponent;

// A rectangle of map cells.
struct AnimalWindow {
    int16 x = 0;
    int16 y = 0;
    int16 width = 0;
    int16 height = 0;

    bool Contains(int32 column, int32 row) const {
        return column >= x && column < x + width && row >= y && row < y + height;
    }
    friend bool operator==(const AnimalWindow&, const AnimalWindow&) = default;
};

class AnimalComponent : public Component {
    OBJECT_TYPE(AnimalComponent)

    AnimalComponent();
    void Persist(IO::Stream& stream) override;
    void OnCreate() override;
    void OnAddToWorld() override;
    void Rebuild() override;
    void SlowUpdate(const System::Time& elapsed) override;

    void PlaceAt(const Math::Vector3& position, float yaw, bool female);
    // A new animal of a start condition's herd: placed, aged and sized. False when the entity is
    // no animal.
    static bool PlaceNew(ComponentEntity& entity, const Math::Vector3& position, float yaw, bool female, float age);
    // Takes the home cell from where the model stands (leaving a pasture).
    void SetHome();
    void UpdateModelScale();
    void MarkTargeted();
    // A butcher's chain cancelled before the kill lets the animal go.
    void ClearTargeted();
    bool IsInWindow() const;

    // The window of size n around a cell, clipped to the map.
    static AnimalWindow ComputeWindow(int32 cell, int32 size, int32 mapSize);
    // Plain ground without a structure nearest to the home cell; the home cell when none.
    int32 FindNearestFreeCell(const Map& map) const;
    // The same search, never answered from the last one (tests).
    int32 SearchNearestFreeCell(const Map& map) const;

    bool IsTargeted() const { return (GetFlags() & WildlifeLimits::AnimalTargeted) != 0; }
    bool IsBirthDue() const { return (GetFlags() & WildlifeLimits::AnimalBirthDue) != 0; }
    bool IsPlaced() const { return (GetFlags() & WildlifeLimits::AnimalPlaced) != 0; }
    bool MayBreed() const { return (GetFlags() & WildlifeLimits::AnimalMayBreed) != 0; }
    void SetMayBreed(bool on);
    void ClearBirthDue();

    const AnimalWindow& GetWindow() const { return m_window; }
    void SetWindow(const AnimalWindow& window) { m_window = window; }
    int32 GetCell() const { return m_cell; }
    float GetAge() const { return m_age; }
    void SetAge(float years) { m_age = years; }
    float GetLifespan() const { return m_lifespan; }
    bool IsFemale() const { return m_female; }
    System::Time GetBreedingTimer() const { return m_breedingTimer; }
    System::Time GetWanderTimer() const { return m_wanderTimer; }
    const AnimalDescription* GetAnimal() const;
    CharacterComponent* GetCharacter() const;
    ModelComponent* GetModel() const;

private:
    void TakeHomeFromModel();
    void Idle(int32 animation, float seconds);
    void Wander(Map& map);

    int32 m_cell = -1;
    System::Time m_wanderTimer;
    AnimalWindow m_window;
    bool m_female = false;
    float m_age = 0.0f;
    float m_lifespan = 1.0f;
    System::Time m_breedingTimer;

    // The last free-cell answer: an animal on rock asks it at every try of a wander, and the
    // rings hold about a thousand cells. It holds while the home cell and the map's cell types
    // and zones stand.
    struct FreeCellAnswer {
        const Map* map = nullptr;
        int32 home = -1;
        uint64 changes = 0;
        int32 answer = -1;
    };
    mutable FreeCellAnswer m_lastFree;
    void ScaleModel(ModelComponent* model, const AnimalDescription* d);
    // The scale last given to the model (not saved): only this component sets an animal's scale.
    float m_shownScale = 0.0f;
    const ModelComponent* m_scaledModel = nullptr;
};
