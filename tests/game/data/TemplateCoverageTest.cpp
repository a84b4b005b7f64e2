// Every kind of entity description the game knows is used by at least one template under data/,
// except those whose trades have not come to the town yet (listed here, so the list can only
// shrink: a class that gains a template must leave it). And the templates hold together where
// one description leans on another: what burns can be ruined, multi-part things give every part
// a footprint, piles are taken in before the clearing looks, and outlines and picking follow the
// model's meshes.
#include <gtest/gtest.h>

// GCC, optimising, warns falsely about std::regex's own states being used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestData.h"
#include "TestResources.h"
#include "game/disaster/FireComponent.h"
#include "game/economy/RawMaterialDescription.h"
#include "game/economy/StorageComponent.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ControllerComponent.h"
#include "game/entity/Description.h"
#include "game/entity/presentation/FloorComponent.h"
#include "game/entity/presentation/HighlightComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/PickingComponent.h"
#include "game/entity/presentation/StorageDisplayComponent.h"
#include "game/tools/AbsorbResourceComponent.h"
#include "game/tools/BuildComponent.h"
#include "game/tools/ClearAreaComponent.h"
#include "game/tools/DestroyComponent.h"
#include "game/tools/RoadTool.h"
#include "game/town/MapComponent.h"
#include "game/town/MultiObjectComponent.h"
#include "game/work/WorkComponent.h"
#include "object/TypeInfo.h"

namespace {

// Descriptions whose templates wait for their trades (none wait now).
const std::set<std::string> kAwaitingTemplates = {};

std::filesystem::path ContentRoot() { return std::filesystem::path(TestData::Dir()) / ".." / ".." / "data"; }

// The class of every object written in the content's resource text ("Class [name] {").
std::set<std::string> ClassesInContent(const std::filesystem::path& root) {
    std::set<std::string> used;
    const std::regex header(R"(^([A-Za-z_][A-Za-z0-9_:]*)(\s+[A-Za-z_][A-Za-z0-9_]*)?\s*\{)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".rsc") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, header)) used.insert(Object::BaseTypeInfo::CutName(m[1].str().c_str()));
    }
    return used;
}

}  // namespace

TEST(TemplateCoverage, EveryDescriptionClassHasATemplateOrAwaitsItsTrade) {
    const std::filesystem::path root = ContentRoot();
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    const std::set<std::string> used = ClassesInContent(root);
    ASSERT_TRUE(used.count("ComponentDescription")) << "no templates found under " << root;

    Object::Factory::EnsureTypeIds();
    const uint32 description = Description::GetStaticType();
    std::string missing, stale;
    for (const Object::BaseTypeInfo* info = Object::BaseTypeInfo::_firstTypeInfo; info; info = info->next) {
        if (!info->heapFactory || info->GetTypeId() == description || !info->IsDerivedFrom(description)) continue;
        const std::string name = info->name;
        const bool awaited = kAwaitingTemplates.count(name) != 0;
        if (!used.count(name) && !awaited) missing += " " + name;
        if (used.count(name) && awaited) stale += " " + name;
    }
    EXPECT_TRUE(missing.empty()) << "description classes no template uses:" << missing;
    EXPECT_TRUE(stale.empty()) << "now used by a template, take off the waiting list:" << stale;
}

namespace {

// Every entity template under data/Template, by resource path ("file.rsc" or "file.rsc:name").
std::vector<std::string> TemplatePaths() {
    std::vector<std::string> paths;
    const std::filesystem::path root = ContentRoot();
    const std::regex header(R"(^ComponentDescription(\s+([A-Za-z_][A-Za-z0-9_]*))?\s*\{)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Template")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".rsc") continue;
        const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, header)) paths.push_back(m[2].matched ? file + ":" + m[2].str() : file);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The index of the first description of class T in the template, or -1.
template <class T>
int32 IndexOf(const ComponentDescription& t) {
    for (int32 i = 0; i < t.GetDescriptionCount(); ++i)
        if (t.GetDescription(i) && t.GetDescription(i)->Type() == T::GetStaticType()) return i;
    return -1;
}

class ContentTemplates : public TestResources::FreshResources {
protected:
    void SetUp() override {
        FreshResources::SetUp();
        F().SetSearchDirectories({System::String(ContentRoot().string().c_str())});
    }
    // Loads every template; a template that does not load is a failure of its own.
    std::vector<std::pair<std::string, const ComponentDescription*>> All() {
        std::vector<std::pair<std::string, const ComponentDescription*>> all;
        for (const std::string& path : TemplatePaths()) {
            const auto* t = Load<ComponentDescription>(path.c_str());
            EXPECT_NE(t, nullptr) << path << "\n" << Errors();
            if (t) all.emplace_back(path, t);
        }
        EXPECT_GT(all.size(), 50u);
        return all;
    }
};

// A fire starts through the building's removal states, calls its fighters through its job offer
// and spreads over its footprint: a template that lists the fire without them never burns.
TEST_F(ContentTemplates, WhatCanBurnCanBeRuinedFoughtAndSpreadTo) {
    int32 burning = 0;
    for (const auto& [path, t] : All()) {
        if (!t->FindDescription<FireDescription>()) continue;
        ++burning;
        EXPECT_NE(t->FindDescription<DestroyDescription>(), nullptr) << path;
        EXPECT_NE(t->FindDescription<WorkDescription>(), nullptr) << path;
        EXPECT_NE(t->FindDescription<MapDescription>(), nullptr) << path;
    }
    EXPECT_GT(burning, 0);
}

// Removal starts in the last controller of the chain, whose start lets the earlier ones run too;
// a controller after it that ends its own removal start keeps the building from ever coming down.
TEST_F(ContentTemplates, RemovalIsTheLastControllerOfWhatCanBeRemoved) {
    const uint32 controller = ControllerComponent::GetStaticType();
    for (const auto& [path, t] : All()) {
        const int32 destroy = IndexOf<DestroyDescription>(*t);
        if (destroy < 0) continue;
        for (int32 i = destroy + 1; i < t->GetDescriptionCount(); ++i) {
            const Object::Type type = t->GetComponentType(i);
            for (const Object::BaseTypeInfo* info = Object::BaseTypeInfo::_firstTypeInfo; info; info = info->next) {
                if (!type.IsNone() && info->GetTypeId() == type.GetId()) {
                    EXPECT_FALSE(info->IsDerivedFrom(controller)) << path << ": " << info->name << " after the removal";
                }
            }
        }
    }
}

// Picking meshes, outlines and a damaged building's lowest mesh all index the model's meshes.
TEST_F(ContentTemplates, PickingOutlinesAndRuinsFollowTheModelsMeshes) {
    for (const auto& [path, t] : All()) {
        const auto* model = t->FindDescription<ModelDescription>();
        if (!model) continue;
        const auto* pick = t->FindDescription<PickingDescription>();
        const auto* outline = t->FindDescription<HighlightDescription>();
        for (int32 v = 0; v < model->GetVariantCount(); ++v) {
            if (pick) {
                ASSERT_LT(v, pick->meshes.GetCount()) << path;
                EXPECT_EQ(pick->meshes[v].GetCount(), model->GetMeshCount(v)) << path << " variant " << v;
            }
            if (outline && outline->outlines.GetCount() > 0) {
                ASSERT_LT(v, outline->outlines.GetCount()) << path;
                EXPECT_EQ(outline->outlines[v].GetCount(), model->GetMeshCount(v)) << path << " variant " << v;
                for (int32 m = 0; m < model->GetMeshCount(v); ++m) {
                    EXPECT_NE(outline->GetOutline(v, m), nullptr) << path << " mesh " << m;
                }
            }
            if (const auto* destroy = t->FindDescription<DestroyDescription>()) {
                EXPECT_LT(destroy->lowestDamageMesh, model->GetMeshCount(v)) << path;
            }
        }
    }
}

// A bridge or a fence is one site whose parts are placed on the map and built with it: every
// part needs a footprint, and a bridge's parts a deck to walk on.
TEST_F(ContentTemplates, MultiPartThingsAreBuiltWholeFromPartsWithFootprints) {
    const struct {
        const char* whole;
        std::vector<const char*> parts;
        bool decks;
    } cases[] = {
        {"Template/Building/WoodenBridge.rsc", {"end", "one", "two", "four", "eight"}, true},
        {"Template/Building/StoneBridge.rsc", {"end", "one", "two", "four", "eight"}, true},
        {"Template/Building/Fence.rsc",
         {"gate", "endPiece", "cornerPiece", "singlePiece", "doublePiece", "alternateDoublePiece"}, false},
    };
    for (const auto& c : cases) {
        const auto* whole = Load<ComponentDescription>(c.whole);
        ASSERT_NE(whole, nullptr) << c.whole << "\n" << Errors();
        EXPECT_NE(whole->FindDescription<MultiObjectDescription>(), nullptr) << c.whole;
        EXPECT_NE(whole->FindDescription<DestroyDescription>(), nullptr) << c.whole;
        ASSERT_NE(whole->FindDescription<BuildDescription>(), nullptr) << c.whole;
        // The parts hold the cells, so the whole never writes its own footprint over them.
        const auto* map = whole->FindDescription<MapDescription>();
        ASSERT_NE(map, nullptr) << c.whole;
        EXPECT_FALSE(map->placeOnAttach) << c.whole;
        // From the moment it is planned, the whole holds its parts' cells against other building.
        EXPECT_NE(whole->FindDescription<ZoneDescription>(), nullptr) << c.whole;
        for (const char* name : c.parts) {
            const std::string path = std::string(c.whole) + ":" + name;
            const auto* part = Load<ComponentDescription>(path.c_str());
            ASSERT_NE(part, nullptr) << path << "\n" << Errors();
            EXPECT_NE(part->FindDescription<MapDescription>(), nullptr) << path;
            EXPECT_NE(part->FindDescription<ModelDescription>(), nullptr) << path;
            EXPECT_NE(part->FindDescription<PickingDescription>(), nullptr) << path;
            EXPECT_EQ(part->FindDescription<BuildDescription>(), nullptr) << path << ": the whole is the site";
            const auto* floor = part->FindDescription<FloorDescription>();
            EXPECT_EQ(floor != nullptr && floor->floorMesh.Get() != nullptr, c.decks) << path;
        }
    }
}

// Piles are taken in during the clearing state: the taker must come before the clearing (whose
// wait lets earlier controllers run; one after it would keep the clearing from ever looking), have
// a store, and leave the cells to the piles until its ground is clear.
TEST_F(ContentTemplates, PileTakersComeBeforeTheirClearingAndHaveAStore) {
    int32 takers = 0;
    for (const auto& [path, t] : All()) {
        const int32 absorb = IndexOf<AbsorbResourceDescription>(*t);
        if (absorb < 0) continue;
        ++takers;
        const int32 clear = IndexOf<ClearAreaDescription>(*t);
        EXPECT_GE(clear, 0) << path;
        EXPECT_LT(absorb, clear) << path;
        const auto* storage = t->FindDescription<StorageDescription>();
        ASSERT_NE(storage, nullptr) << path;
        EXPECT_TRUE(storage->fillOnAdd && storage->capacity > 0) << path << ": no room before it is built";
        const auto* map = t->FindDescription<MapDescription>();
        ASSERT_NE(map, nullptr) << path;
        EXPECT_FALSE(map->placeOnAttach) << path;
    }
    EXPECT_GT(takers, 0);
}

// Piles of goods hold their one cell as soon as they are put down, so clearing, taking in and
// the searches for free ground see them; the mark leaves the cell's ground as it was (a road
// stays a road).
TEST_F(ContentTemplates, PilesHoldTheirCellAndLeaveItsGround) {
    int32 piles = 0;
    for (const auto& [path, t] : All()) {
        if (!t->FindDescription<RawMaterialDescription>()) continue;
        ++piles;
        const auto* map = t->FindDescription<MapDescription>();
        ASSERT_NE(map, nullptr) << path;
        EXPECT_TRUE(map->placeOnAttach) << path;
        EXPECT_EQ(map->layout.str(), "x|") << path;
    }
    EXPECT_GT(piles, 0);
}

// A display lays out the store over the footprint in proportion to its room.
TEST_F(ContentTemplates, StoreDisplaysHaveAFootprintAndRoom) {
    int32 displays = 0;
    for (const auto& [path, t] : All()) {
        if (!t->FindDescription<StorageDisplayDescription>()) continue;
        ++displays;
        EXPECT_NE(t->FindDescription<MapDescription>(), nullptr) << path;
        const auto* storage = t->FindDescription<StorageDescription>();
        ASSERT_NE(storage, nullptr) << path;
        EXPECT_GT(storage->capacity, 0) << path;
    }
    EXPECT_GT(displays, 0);
}

}  // namespace

// A site is handed its materials into its own store: a building that costs goods but has no
// store waits for them for ever (a forester's lodge that never stands fells nothing). Roads are
// laid from a plan, their stone carried straight to the cell.
TEST_F(ContentTemplates, SitesThatCostGoodsHaveAStoreForThem) {
    int32 sites = 0;
    for (const auto& [path, t] : All()) {
        const auto* build = t->FindDescription<BuildDescription>();
        if (!build || build->requirements.empty() || t->FindDescription<CreateRoadDescription>()) continue;
        ++sites;
        EXPECT_NE(t->FindDescription<StorageDescription>(), nullptr) << path << ": its builders have nowhere to put the goods";
    }
    EXPECT_GT(sites, 10);
}
