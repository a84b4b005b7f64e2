// Templates and descriptions read from resource text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestData.h"
#include "game/entity/ComponentDescription.h"
#include "game/entity/ComponentEntity.h"
#include "game/entity/StateMachineComponent.h"
#include "game/entity/presentation/DecalComponent.h"
#include "game/entity/presentation/ModelComponent.h"
#include "game/entity/presentation/ParticleComponent.h"
#include "game/entity/presentation/UIComponent.h"
#include "object/ExternalFactory.h"
#include "ui/ContainerElements.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"
#include "ui/UserInterface.h"

// A tab controller that remembers where it was put and for whom.
class EntityTabUI : public UI::DialogController {
    // The type identity is the only thing this class adds to its base; the window test uses it to
    // pick the controller out of the window.
    OBJECT_TYPE(EntityTabUI)
};
// The window test never constructs this controller itself. It expects AddTabsToDialog to bring one
// about, so the type is registered together with its creation functions.
OBJECT_REGISTER_WITH(EntityTabUI, "UI::DialogController", nullptr, &::Object::Factory::HeapCreate<EntityTabUI>,
                     &UI::DialogController::CreateInPlaceObject<EntityTabUI>);

namespace {
// The factory is one object shared by the whole process, so each test borrows it: SetUp points it
// at the test data and TearDown hands it back. Only the search directories are saved and restored;
// quiet mode goes to false and the error list is emptied, whatever they were before.
struct ResourceTest : ::testing::Test {
    void SetUp() override {
        auto* factory = Object::ExternalFactory::_singleton;
        // Must come before the directories are replaced, or TearDown would restore the test's own
        // directory.
        m_saved = factory->GetSearchDirectories();
        factory->SetSearchDirectories({System::String(TestData::Dir())});
        factory->SetQuiet(true);
        // The tests read the newest error or count them all, so nothing may be left over from
        // earlier loads.
        factory->ClearErrors();
    }
    void TearDown() override {
        auto* factory = Object::ExternalFactory::_singleton;
        factory->SetSearchDirectories(m_saved);
        factory->SetQuiet(false);
        factory->ClearErrors();
    }
    std::vector<System::String> m_saved;
};
}  // namespace

TEST_F(ResourceTest, TemplateLoadsWithItsDescriptionsInOrder) {
    auto* t = Object::Cast<ComponentDescription>(
        static_cast<Object::Base*>(Object::ExternalFactory::_singleton->FindOrLoad("entity/Cottage.rsc")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetUpdateGroup(), 2);
    // The count includes the null entry at index 3: a reference that fails to load keeps its place
    // and does not sink the whole template.
    ASSERT_EQ(t->GetDescriptionCount(), 4);
    EXPECT_NE(t->FindDescription<StateMachineDescription>(), nullptr);
    const ModelDescription* model = t->FindDescription<ModelDescription>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetVariantCount(), 2);
    EXPECT_EQ(model->GetMeshCount(0), 2);
    EXPECT_EQ(model->defaultVariant, 1);
    EXPECT_EQ(t->FindDescription<UIDescription>()->defaultPage, 2);
    // A null entry (a reference that did not load); the UI description (no settings) makes nothing.
    EXPECT_EQ(t->GetDescription(3), nullptr);
    ComponentEntity e(t);
    // Four entries, less the null one and the UI one, leave two components.
    ASSERT_EQ(e.GetComponentCount(), 2);
    EXPECT_NE(e.GetComponent<StateMachineComponent>(), nullptr);
    // The description's defaultVariant, 1 above, becomes the new component's starting variant.
    EXPECT_EQ(e.GetComponent<ModelComponent>()->meshVariant, 1);
}

TEST_F(ResourceTest, MisspeltFieldNamesFileAndLine) {
    auto* factory = Object::ExternalFactory::_singleton;
    EXPECT_EQ(factory->FindOrLoad("entity/BrokenTemplate.rsc"), nullptr);
    // Fatal on purpose, since calling back() on an empty list is undefined.
    ASSERT_FALSE(factory->GetErrors().empty());
    const std::string error = factory->GetErrors().back().str();
    EXPECT_NE(error.find("BrokenTemplate.rsc:3"), std::string::npos) << error;
}

TEST_F(ResourceTest, EntityWindowTabsGetTheirControllers) {
    auto* factory = Object::ExternalFactory::_singleton;
    auto* ui = Object::Cast<UIDescription>(static_cast<Object::Base*>(factory->FindOrLoad("entity/Window.rsc:tabs")));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetComponentType(), UIComponent::GetStaticType());
    ASSERT_NE(ui->dialog.Get(), nullptr);
    ASSERT_EQ(ui->tabs.GetCount(), 4);

    // The window is built on this interface's address. Locals are destroyed in reverse order, so
    // declaring the interface first keeps it alive until the window is gone.
    UI::UserInterface userInterface;
    UI::DialogInstance window(&userInterface, ui->dialog.Get());
    ComponentEntity owner;
    ui->AddTabsToDialog(window, &owner);
    // Two tabs on the tab strip, one controller on the panel, one placed by name though the name
    // is not in the dialog.
    auto* tabs = window.FindElement<UI::TabElement>("tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetTabCount(), 2);
    // Every tab yields a controller, though only two become pages on the strip: 2 + 1 + 1 = 4.
    EXPECT_EQ(window.GetControllerCount(), 4);
    auto* first = static_cast<UI::DialogController*>(window.GetController(EntityTabUI::GetStaticType()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUserObject(), &owner);
    // The container is the page made for the tab, not the strip element around it.
    EXPECT_EQ(first->GetContainer(), tabs->GetTabPage(0));
}

TEST_F(ResourceTest, MalformedDescriptionsNameFileAndLine) {
    // Each case is one file written afresh; the factory must refuse it with one error that names
    // the file and the line of the bad field.
    std::string manyRefs;
    for (int32 i = 0; i < 300; ++i) manyRefs += " null";
    const struct {
        const char* file;
        // An owning string, because the last case's text is put together at run time.
        std::string text;
        int32 line;
    } cases[] = {
        {"WrongType.rsc", "ModelDescription {\n variants = [ ]\n defaultVariant = \"one\"\n defaultMeshIndex = 0\n"
                          " randomVariant = false\n}\n", 3},
        {"DoubledField.rsc", "ParticleDescription {\n emitters = [\n  { particle = null node = \"\" follow = false\n"
                             "    follow = true startOnAdd = true eventDriven = true ignoreModel = false fadeTime = 1 }\n ]\n"
                             " pointList = null\n}\n", 4},
        {"ExtraField.rsc", "DecalDescription {\n alpha = 1.0\n materials = [ ]\n frameScale = 1.0\n frames = [ ]\n"
                           " tiled = false\n lateLayer = false\n colour = 3\n}\n", 8},
        {"HugeWindow.rsc", "UIDescription {\n dialog = null\n defaultPage = 0\n tabs = [ ]\n settingsSize = 100000000\n}\n",
         5},
        {"TooManyDescriptions.rsc", "ComponentDescription {\n updateGroup = 0\n descriptions = [" + manyRefs + " ]\n}\n",
         3},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "steading-entity-malformed";
    std::filesystem::create_directories(dir / "bad");
    auto* factory = Object::ExternalFactory::_singleton;
    // Replaces the directory set by the fixture; TearDown still restores the one from before
    // SetUp.
    factory->SetSearchDirectories({System::String(dir.string().c_str())});
    for (const auto& c : cases) {
        {
            // The inner block closes the stream, and so flushes the text to disk, before the
            // factory opens the file.
            std::ofstream out(dir / "bad" / c.file);
            out << c.text;
        }
        // Without this the second case would find the first one's error too, and the count of one
        // would fail.
        factory->ClearErrors();
        const std::string path = std::string("bad/") + c.file;
        EXPECT_EQ(factory->FindOrLoad(path.c_str()), nullptr) << c.file;
        ASSERT_EQ(factory->GetErrors().size(), 1u) << c.file;
        const std::string error = factory->GetErrors().back().str();
        EXPECT_NE(error.find(std::string(c.file) + ":" + std::to_string(c.line)), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}
