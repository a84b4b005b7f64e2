// Every kind of entity description the game knows is used by at least one template under data/,
// except those whose trades have not come to the town yet (listed here, so the list can only
// shrink: a class that gains a template must leave it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "TestData.h"
#include "game/entity/Description.h"
#include "object/TypeInfo.h"

namespace {

// Descriptions whose templates wait for their trades (nature, animals, fields, disasters, the
// player's tools and panels).
const std::set<std::string> kAwaitingTemplates = {
    "AbsorbResourceDescription", 
    "ClearResourceDescription",  "DecalDescription",              "DestroyDescription",
    "FloorDescription",          "HighlightDescription",          "MultiObjectDescription",
          "StorageDisplayDescription",     
    "UIDescription",
};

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
    const std::filesystem::path root = std::filesystem::path(TestData::Dir()) / ".." / ".." / "data";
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
