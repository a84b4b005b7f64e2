// The trading post's automatic exchange, the disease a trade brings in, and animals bought from a
// merchant let out by the post.
#include <algorithm>
#include <map>

#include "game/economy/AnimalDescription.h"
#include "game/economy/LivestockComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/economy/TradeComponent.h"
#include "game/economy/TradeServices.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/EntityManager.h"
#include "game/town/ContentReport.h"
#include "game/town/InteractComponent.h"
#include "game/town/TownRegistry.h"
#include "game/town/TownServices.h"
#include "game/work/WorkServices.h"
#include "game/world/Map.h"
#include "system/Random.h"

void TradeComponent::ApplyDiseaseExposure() {
    const TradeDescription* trade = GetTrade();
    TownRegistry* registry = TownServices::GetCurrent().registry;
    if (trade && registry) registry->RaiseTradeDiseaseFactor(trade->diseaseFactor, trade->diseaseMonths);
}

// Standing orders are bought from the offers one unit at a time, the offers served in turn, and
// paid for with the post's goods at the merchant's prices. The purchase rule lets the last unit
// be bought while something is still owed below the budget; when the payment then falls short
// the units not paid for go back to the merchant, last bought first, so no goods arrive unpaid.
// Goods the merchant does not value (price 0) are never handed over.
void TradeComponent::AutoTrade() {
    StorageComponent* storage = GetStorage();
    if (!storage) return;
    ApplyDiseaseExposure();
    TownRegistry* registry = TownServices::GetCurrent().registry;
    int32 used = storage->GetUsedSpace();
    const int32 capacity = storage->GetCapacity();
    std::map<const ComponentDescription*, int32, ItemTypeOrder> tally;
    m_lastExchange = Exchange();

    for (const StandingOrder& order : m_standingOrders) {
        if (order.limit == 0) continue;
        int32 budget = 0;
        for (const StorageEntry& e : storage->GetEntries()) budget += e.Available() * GetPrice(e.itemType);
        std::vector<size_t> matching;
        int32 total = 0;
        for (size_t i = 0; i < m_offers.size(); ++i)
            if (GetGoodsFlags(m_offers[i].itemType) & order.categoryMask) {
                matching.push_back(i);
                total += std::max(0, m_offers[i].count);
            }
        // Purchase: which offer each unit came from, in order.
        std::vector<size_t> bought;
        int32 owed = 0;
        size_t position = 0;
        while (static_cast<int32>(bought.size()) < total) {
            if (static_cast<int32>(bought.size()) >= order.limit || owed >= budget) break;
            Offer& offer = m_offers[matching[position]];
            if (offer.count > 0) {
                const int32 space = GetSpacePerUnit(offer.itemType);
                if (used + space > capacity) break;
                used += space;
                owed += offer.price;
                ++tally[offer.itemType];
                --offer.count;
                bought.push_back(matching[position]);
            }
            position = (position + 1) % matching.size();
        }
        // Payment, in storage order; an entry emptied goes and the next moves into its place.
        int32 paid = 0;
        for (int32 index = 0; index < storage->GetEntryCount() && paid < owed;) {
            const StorageEntry entry = storage->GetEntry(index);
            const int32 price = GetPrice(entry.itemType);
            const int32 available = entry.Available();
            if (price <= 0 || available <= 0) {
                ++index;
                continue;
            }
            int32 handed = 0;
            while (paid < owed && handed < available) {
                paid += price;
                ++handed;
                if (registry) {
                    registry->AddTradeValue(price);
                    registry->CountUsed(entry.itemType, 1);
                }
                storage->Remove(entry.itemType, 1);
                ++m_lastExchange.paid[entry.itemType];
                used -= GetSpacePerUnit(entry.itemType);
            }
            if (handed < available) ++index;
            else if (storage->FindEntry(entry.itemType) == index) ++index;
        }
        while (paid < owed && !bought.empty()) {
            Offer& offer = m_offers[bought.back()];
            bought.pop_back();
            ++offer.count;
            owed -= offer.price;
            used -= GetSpacePerUnit(offer.itemType);
            if (--tally[offer.itemType] == 0) tally.erase(offer.itemType);
        }
    }
    for (const auto& [kind, n] : tally) {
        if (n <= 0) continue;
        if (registry) {
            registry->RegisterRawMaterial(kind);
            registry->CountHarvest(kind, n);
        }
        storage->Add(kind, n);
        m_lastExchange.bought[kind] = n;
    }
}

bool TradeComponent::CanSpawnBoughtAnimals(const ComponentEntity& post, const ComponentDescription* animalTemplate) {
    const auto* interact = post.GetComponent<InteractComponent>();
    const TownServices& town = TownServices::GetCurrent();
    if (!animalTemplate || !animalTemplate->FindDescription<AnimalDescription>() ||
        !animalTemplate->FindDescription<LivestockDescription>() || !town.map || !town.random ||
        !WorkServices::GetCurrent().entities)
        return false;
    if (interact && interact->CountPoints(TradeLimits::PenPointKind) >= 2) return true;
    ContentReport::Once(&post, "a trading post has no two create points to let bought animals out between");
    return false;
}

int32 TradeComponent::SpawnBoughtAnimals(ComponentEntity& post, ComponentDescription* animalTemplate, int32 n) {
    if (n <= 0 || !CanSpawnBoughtAnimals(post, animalTemplate)) return 0;
    const auto* interact = post.GetComponent<InteractComponent>();
    Map* map = TownServices::GetCurrent().map;
    System::Random* random = TownServices::GetCurrent().random;
    EntityManager* entities = WorkServices::GetCurrent().entities;
    const Math::Vector3 a = interact->GetPointTransform(TradeLimits::PenPointKind, 0);
    const Math::Vector3 b = interact->GetPointTransform(TradeLimits::PenPointKind, 1);
    const int32 size = map->GetSize();
    const float half = static_cast<float>(size / 2);
    auto cellOf = [size, half](float v) { return std::clamp(static_cast<int32>(v + half), 0, size - 1); };
    const int32 ca = cellOf(a.x), ra = cellOf(a.y), cb = cellOf(b.x), rb = cellOf(b.y);
    const int32 c0 = std::min(ca, cb), r0 = std::min(ra, rb);
    const int32 width = std::max(ca, cb) - c0 + 1, height = std::max(ra, rb) - r0 + 1;
    // A post by the map's edge may have its pen partly beyond it: the animals come out on the
    // part of the pen that is on the map, never off it.
    auto onPen = [half](float v, int32 first, int32 span) {
        const float low = static_cast<float>(first) - half;
        return std::clamp(v, low + TradeLimits::PenEdgeMargin, low + static_cast<float>(span) - TradeLimits::PenEdgeMargin);
    };
    bool female = random->Rand(2) == 0;
    int32 placed = 0;
    TradeServices& services = TradeServices::GetCurrent();
    for (int32 i = 0; i < n; ++i) {
        auto* animal = new ComponentEntity(animalTemplate);
        const float r1 = random->RandFloat();
        const float r2 = random->RandFloat();
        BoughtAnimal bought;
        bought.animal = animal;
        bought.position = Math::Vector3(a.x + r2 * (b.x - a.x), a.y + r1 * (b.y - a.y), a.z);
        if (!map->IsInside(bought.position)) {
            bought.position.x = onPen(bought.position.x, c0, width);
            bought.position.y = onPen(bought.position.y, r0, height);
        }
        bought.heading = random->RandFloatTol() * 180.0f;
        bought.female = female;
        bought.column = c0, bought.row = r0, bought.width = width, bought.height = height;
        bought.ageShare = random->RandFloat();
        if (!services.PlaceBoughtAnimal(bought)) {
            delete animal;
            continue;
        }
        entities->Add(animal, animalTemplate->GetUpdateGroup());
        female = !female;
        ++placed;
    }
    return placed;
}
