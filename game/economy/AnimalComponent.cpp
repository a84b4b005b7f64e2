#include "game/economy/AnimalComponent.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "game/citizen/CharacterComponent.h"
#include "game/citizen/CharacterDescription.h"
#include "game/citizen/actions/MoveTo.h"
#include "game/data/Clock.h"
#include "game/economy/AnimalDescription.h"
#include "game/economy/LivestockComponent.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/town/AccessCell.h"
#include "game/town/TownServices.h"
#include "game/world/Map.h"
#include "io/Serializer.h"
#include "math/Vector4.h"
#include "system/Random.h"

OBJECT_REGISTER(AnimalComponent, "Component");

namespace {

System::Random* Generator() { return TownServices::GetCurrent().random; }
float RandFloat() { return Generator() ? Generator()->RandFloat() : 0.0f; }
float RandFloatTol() { return Generator() ? Generator()->RandFloatTol() : 0.0f; }
int32 Rand(int32 n) { return Generator() && n > 0 ? Generator()->Rand(n) : 0; }

float IdleSeconds() { return RandFloat() * WildlifeLimits::IdleBase + WildlifeLimits::IdleBase; }

// Plain ground that no building stands on (a trading post lets animals stand at it).
bool IsFreeGround(const Map& map, int32 cell) {
    return map.GetCellType(cell) == WildlifeLimits::PlainCellType && !map.GetStructure(cell);
}

// Animals may stand at a trading post (bought animals wait there). The post's class belongs to the
// trade area; it is found by name so that this file needs none of its headers.
bool IsTradingPost(const ComponentEntity& structure) {
    static const Object::Type trade = Object::Factory::GetTypeIdFromName("TradeComponent");
    return trade.GetId() != 0 && structure.GetComponentExact(trade) != nullptr;
}

}  // namespace

AnimalComponent::AnimalComponent() {
    SetFlags(EntityLimits::HookCreate | EntityLimits::HookUntested | EntityLimits::HookSlowUpdate |
                 EntityLimits::HookAddToWorld,
             0);
}

const AnimalDescription* AnimalComponent::GetAnimal() const { return GetDescriptionAs<AnimalDescription>(); }

CharacterComponent* AnimalComponent::GetCharacter() const {
    ComponentEntity* owner = GetOwner();
    return owner ? owner->GetComponent<CharacterComponent>() : nullptr;
}

ModelComponent* AnimalComponent::GetModel() const {
    ComponentEntity* owner = GetOwner();
    return owner ? owner->GetComponent<ModelComponent>() : nullptr;
}

void AnimalComponent::OnCreate() {
    const AnimalDescription* d = GetAnimal();
    if (!d) return;
    m_lifespan = RandFloatTol() * d->lifespanTolerance + d->lifespan;
}

void AnimalComponent::OnAddToWorld() {
    if (!IsPlaced()) return;
    TakeHomeFromModel();
    SlowUpdate(System::Time());
}

// A kept animal on a pasture takes the pasture's window again; one bought and still waiting for a
// pasture has none, and ApplyPastureWindow leaves it as it is.
void AnimalComponent::Rebuild() {
    UpdateModelScale();
    ComponentEntity* owner = GetOwner();
    if (auto* livestock = owner && !IsPlaced() ? owner->GetComponent<LivestockComponent>() : nullptr)
        livestock->ApplyPastureWindow();
}

void AnimalComponent::SetHome() {
    SetFlags(WildlifeLimits::AnimalPlaced, 0);
    TakeHomeFromModel();
    SlowUpdate(System::Time());
}

void AnimalComponent::TakeHomeFromModel() {
    const Map* map = TownServices::GetCurrent().map;
    const ModelComponent* model = GetModel();
    if (!map || !model) return;
    const int32 size = map->GetSize();
    m_cell = Town::CellOfPoint(model->transform.GetTranslation(), size);
    const AnimalDescription* d = GetAnimal();
    m_window = ComputeWindow(m_cell, d ? d->windowSize : 1, size);
}

void AnimalComponent::PlaceAt(const Math::Vector3& position, float yaw, bool female) {
    ModelComponent* model = GetModel();
    if (model) model->SetPositionYaw(position, yaw);
    m_female = female;
    if (model && female && model->GetCurrentMeshCount() > 1) model->SetMesh(1, false);
    m_wanderTimer = System::Time();
    SetFlags(WildlifeLimits::AnimalPlaced, 0);
    UpdateModelScale();
}

bool AnimalComponent::PlaceNew(ComponentEntity& entity, const Math::Vector3& position, float yaw, bool female,
                               float age) {
    auto* animal = entity.GetComponent<AnimalComponent>();
    if (!animal) return false;
    animal->PlaceAt(position, yaw, female);
    animal->SetAge(age);
    animal->UpdateModelScale();
    return true;
}

void AnimalComponent::UpdateModelScale() { ScaleModel(GetModel(), GetAnimal()); }

void AnimalComponent::ScaleModel(ModelComponent* model, const AnimalDescription* d) {
    if (!model) return;
    const float maturity = d && d->maturityAge > 0.0f ? d->maturityAge : 1.0f;
    const float s = std::min(1.0f, m_age / maturity * WildlifeLimits::GrowingScale + WildlifeLimits::YoungScale);
    // Mostly the scale it already has (a grown animal's, every slow update): the model, seldom in
    // the cache, is not looked at for it.
    if (std::bit_cast<uint32>(s) == std::bit_cast<uint32>(m_shownScale) && model == m_scaledModel) return;
    model->meshInstance.SetScale(Math::Vector4(s, s, s, s));
    m_shownScale = s;
    m_scaledModel = model;
}

void AnimalComponent::MarkTargeted() {
    SetFlags(WildlifeLimits::AnimalTargeted, 0);
    CharacterComponent* character = GetCharacter();
    if (character && !character->actions.IsEmpty()) {
        character->actions.Clear();
        SlowUpdate(System::Time());
    }
}

void AnimalComponent::ClearTargeted() { SetFlags(0, WildlifeLimits::AnimalTargeted); }

void AnimalComponent::SetMayBreed(bool on) {
    if (on) SetFlags(WildlifeLimits::AnimalMayBreed, 0);
    else SetFlags(0, WildlifeLimits::AnimalMayBreed);
}

void AnimalComponent::ClearBirthDue() { SetFlags(0, WildlifeLimits::AnimalBirthDue); }

bool AnimalComponent::IsInWindow() const {
    const Map* map = TownServices::GetCurrent().map;
    const ModelComponent* model = GetModel();
    if (!map || !model) return false;
    const int32 size = map->GetSize();
    const int32 cell = Town::CellOfPoint(model->transform.GetTranslation(), size);
    return m_window.Contains(cell % size, cell / size);
}

AnimalWindow AnimalComponent::ComputeWindow(int32 cell, int32 size, int32 mapSize) {
    AnimalWindow w;
    if (mapSize <= 0 || cell < 0) return w;
    const int32 x = std::max(0, cell % mapSize - size / 2);
    const int32 y = std::max(0, cell / mapSize - size / 2);
    int32 width = size, height = size;
    if (x + width >= mapSize) width = mapSize - x - 1;
    if (y + height >= mapSize) height = mapSize - y - 1;
    w.x = static_cast<int16>(x);
    w.y = static_cast<int16>(y);
    w.width = static_cast<int16>(std::max(0, width));
    w.height = static_cast<int16>(std::max(0, height));
    return w;
}

int32 AnimalComponent::FindNearestFreeCell(const Map& map) const {
    if (!map.IsValidCell(m_cell)) return m_cell;
    // The answer reads only the rings around the home: it holds while none of their cells changed
    // (an animal with no free ground in reach asks again at every turn).
    const int32 size = map.GetSize();
    const int32 cx = m_cell % size, cy = m_cell / size, reach = WildlifeLimits::FreeRingLastSide / 2;
    const uint64 changed = map.GetLastCellChangeIn(cx - reach, cy - reach, cx + reach, cy + reach);
    if (m_lastFree.map == &map && m_lastFree.home == m_cell && changed <= m_lastFree.changes) return m_lastFree.answer;
    const int32 answer = SearchNearestFreeCell(map);
    m_lastFree = FreeCellAnswer{&map, m_cell, CellChanges::Get(), answer};
    return answer;
}

int32 AnimalComponent::SearchNearestFreeCell(const Map& map) const {
    const int32 size = map.GetSize();
    if (!map.IsValidCell(m_cell)) return m_cell;
    const int32 cx = m_cell % size, cy = m_cell / size;
    for (int32 side = WildlifeLimits::FreeRingFirstSide; side <= WildlifeLimits::FreeRingLastSide; side += 2) {
        const int32 half = side / 2;
        const int32 left = std::max(0, cx - half), top = std::max(0, cy - half);
        const int32 right = std::min(size - 2, cx + half), bottom = std::min(size - 2, cy + half);
        if (left > right || top > bottom) continue;
        for (int32 c = left; c <= right; ++c) {
            if (IsFreeGround(map, map.CellIndex(c, top))) return map.CellIndex(c, top);
            if (IsFreeGround(map, map.CellIndex(c, bottom))) return map.CellIndex(c, bottom);
        }
        for (int32 r = top + 1; r < bottom; ++r) {
            if (IsFreeGround(map, map.CellIndex(left, r))) return map.CellIndex(left, r);
            if (IsFreeGround(map, map.CellIndex(right, r))) return map.CellIndex(right, r);
        }
    }
    return m_cell;
}

void AnimalComponent::Idle(int32 animation, float seconds) {
    CharacterComponent* character = GetCharacter();
    ModelComponent* model = GetModel();
    const CharacterDescription* cd = character ? character->GetCharacterDescription() : nullptr;
    if (model) model->PlayAnimation(animation, 0.0f, cd ? cd->animationBlendTime : 0.1f, 1.0f);
    m_wanderTimer = System::Time::FromSeconds(seconds);
    const AnimalDescription* d = GetAnimal();
    if (!d || !d->turnWhenIdle || !character) return;
    const float first = RandFloatTol();
    const float second = RandFloatTol();
    const Math::Vector3 v(second, first, 0.0f);
    // A zero draw gives no heading to turn to.
    if (v.x != 0.0f || v.y != 0.0f) character->FaceDirection(v.Normalized());
}

void AnimalComponent::SlowUpdate(const System::Time& elapsed) {
    const AnimalDescription* d = GetAnimal();
    ComponentEntity* owner = GetOwner();
    m_age += elapsed.AsSeconds() * (1.0f / WildlifeLimits::SecondsPerYear);
    if (m_age > m_lifespan) {
        if (owner && owner->GetManager()) owner->GetManager()->Remove(owner);
        return;
    }
    if (d && m_female && MayBreed() && !IsBirthDue()) {
        if (m_breedingTimer.IsZero()) {
            if (m_age > d->maturityAge)
                m_breedingTimer = System::Time::FromSeconds(
                    static_cast<double>(RandFloat() * d->breedingPeriod + d->breedingPeriod) * WildlifeLimits::SecondsPerYear);
        } else {
            GameClock::RunDown(m_breedingTimer, elapsed);
            if (m_breedingTimer <= System::Time()) {
                SetFlags(WildlifeLimits::AnimalBirthDue, 0);
                m_breedingTimer = System::Time();
            }
        }
    }
    // The model and the description are looked up once for the whole turn.
    ModelComponent* model = GetModel();
    ScaleModel(model, d);
    CharacterComponent* character = GetCharacter();
    if (character && !character->actions.IsEmpty()) return;
    GameClock::RunDown(m_wanderTimer, elapsed);
    if (m_wanderTimer > System::Time()) return;
    if (IsTargeted()) {
        Idle(WildlifeLimits::IdleTargetedAnimation, IdleSeconds());
        return;
    }
    Map* map = TownServices::GetCurrent().map;
    if (!map || !model) return;
    if (IsPlaced() && map->IsValidCell(m_cell)) {
        ComponentEntity* structure = map->GetStructure(m_cell);
        if (map->GetCellType(m_cell) != WildlifeLimits::PlainCellType || (structure && !IsTradingPost(*structure))) {
            m_cell = FindNearestFreeCell(*map);
            m_window = ComputeWindow(m_cell, d ? d->windowSize : 1, map->GetSize());
        }
    }
    const int32 size = map->GetSize();
    const int32 here = Town::CellOfPoint(model->transform.GetTranslation(), size);
    if (m_window.Contains(here % size, here / size)) {
        const int32 draw = Rand(WildlifeLimits::IdleAnimationDraw);
        if (draw != 0) {
            Idle(draw, IdleSeconds());
            return;
        }
    }
    Wander(*map);
}

void AnimalComponent::Wander(Map& map) {
    const AnimalDescription* d = GetAnimal();
    const int32 size = map.GetSize();
    Math::Vector3 target;
    bool found = false;
    int32 fails = 0;
    for (int32 tries = 0; tries < WildlifeLimits::WanderTries && !found; ++tries) {
        // An empty window (a map too small for it) has no cell to walk to.
        if (m_window.width <= 0 || m_window.height <= 0) break;
        const int32 row = m_window.y + Rand(m_window.height);
        const int32 column = m_window.x + Rand(m_window.width);
        const float jitterY = RandFloatTol() * WildlifeLimits::WanderJitter;
        const float jitterX = RandFloatTol() * WildlifeLimits::WanderJitter;
        const Math::Vector3 centre = map.GetCellCentrePoint(map.CellIndex(column, row), false);
        target = map.GetSurfacePoint(centre.x + jitterX, centre.y + jitterY, false);
        const int32 cell = Town::CellOfPoint(target, size);
        found = map.GetCellType(cell) == WildlifeLimits::PlainCellType;
        // Only an animal with a home moves it: one kept in a pasture or waiting in a post's pen
        // has none (its cell is where it stood before, in another pasture perhaps), and keeps to
        // the window it was given.
        if (!found && IsPlaced() && map.IsValidCell(m_cell) && ++fails > WildlifeLimits::WanderTriesBeforeRehome) {
            m_cell = FindNearestFreeCell(map);
            m_window = ComputeWindow(m_cell, d ? d->windowSize : 1, size);
            fails = 0;
        }
    }
    CharacterComponent* character = GetCharacter();
    if (found && character) {
        character->actions.Clear();
        WalkOrder order;
        order.walkAnimation = WildlifeLimits::WalkAnimation;
        order.arrivalAnimation = WildlifeLimits::ArrivalAnimation;
        order.target = target;
        order.cellMask = WildlifeLimits::WanderCellMask;
        order.costProfile = WildlifeLimits::AnimalCostProfile;
        order.speedFactor = -1.0f;
        character->actions.Push(std::make_unique<MoveTo>(character, order));
        m_wanderTimer = System::Time();
        return;
    }
    Idle(Rand(3) + 1, IdleSeconds());
}

void AnimalComponent::Persist(IO::Stream& stream) {
    Component::Persist(stream);
    IO::Serializer s(stream, WildlifeLimits::AnimalVersion);
    m_wanderTimer.Serialize(s, "wanderTimer");
    s.Serialize(m_cell, "cell");
    s.Serialize(m_age, "age");
    s.Serialize(m_lifespan, "lifespan");
    s.Serialize(m_female, "female");
    m_breedingTimer.Serialize(s, "breedingTimer");
    s.Serialize(m_window.x, "windowX");
    s.Serialize(m_window.y, "windowY");
    s.Serialize(m_window.width, "windowWidth");
    s.Serialize(m_window.height, "windowHeight");
    // The same record was written for a while after ages moved to game years: a lifespan past
    // twice the longest the kind gives tells an animal's years from the game's.
    const AnimalDescription* kind = s.IsReading() ? GetAnimal() : nullptr;
    if (s.IsReading() && !s.IsDependencyPass() && s.GetVersion() < WildlifeLimits::AnimalGameYearsSince &&
        (!kind || m_lifespan > 2.0f * (kind->lifespan + kind->lifespanTolerance))) {
        // Saved while the game's year was an animal's: old cattle would outlive the townsfolk.
        m_age /= static_cast<float>(WildlifeLimits::AnimalYearsPerGameYear);
        m_lifespan /= static_cast<float>(WildlifeLimits::AnimalYearsPerGameYear);
        m_breedingTimer = System::Time::FromTicks(m_breedingTimer.Ticks() / WildlifeLimits::AnimalYearsPerGameYear);
    }
    // The model's scale came back with it: the next look sets it again.
    if (s.IsReading()) m_scaledModel = nullptr;
    // A version-0 block ends in one more reference, which nothing reads: closing the block skips it.
}
