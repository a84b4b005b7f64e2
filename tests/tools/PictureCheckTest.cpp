// The content checker's pictures: a sprite name missing from its sheet and a texture file that is
// not there are each reported with the file and line that name them; the game's own content has
// none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "PictureChecks.h"
#include "object/ExternalFactory.h"

namespace fs = std::filesystem;

namespace {

// Writes small resource trees into a temporary directory, loads them through the shared
// ExternalFactory and compares what PictureChecks::Check reports with the exact expected message.
// Files must be written first, then Reset called, then the resource loaded and Check run, because
// Check is given the factory and not a path. The last test points the same steps at the real data/
// and expects no message at all.
class PictureChecks_ : public ::testing::Test {
protected:
    static Object::ExternalFactory& F() { return *Object::ExternalFactory::_singleton; }
    void SetUp() override {
        m_dir = (fs::temp_directory_path() / ("steading_pictures_" + std::to_string(::getpid()))).string();
        Reset(m_dir);
    }
    void TearDown() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetQuiet(false);
        fs::remove_all(m_dir);
    }
    // Takes the directory as a parameter because the tests also call it midway, to forget loaded
    // objects or to switch to the real data.
    static void Reset(const std::string& dir) {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetSearchDirectories({System::String(dir.c_str())});
        F().SetQuiet(true);
        F().ClearErrors();
    }
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories(fs::path(m_dir + "/" + path).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the factory reads it.
        std::ofstream(m_dir + "/" + path) << text;
    }
    std::string m_dir;
};

// The sheet has just two sprites, Homes and Logs. Its null material brings in no texture, so a
// case's message can come from that case's own files alone.
const char* const Sheet = R"(SpriteSheet {
    material = null
    width = 64  height = 32
    sprites = [
        { name = "Homes" x = 0 y = 0 w = 16 h = 16 }
        { name = "Logs" x = 16 y = 0 w = 16 h = 16 }
    ]
}
)";

TEST_F(PictureChecks_, AMissingSpriteOrTextureIsReportedWithItsFileAndLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;   // besides sheet.rsc
        // The one resource to load; the rest follows through its references, as All.rsc pulls in
        // both objects of Trade/Values.rsc.
        const char* load;
        std::string expected;   // "" for no message
    } cases[] = {
        {"a toolbar entry's icon",
         {{"Toolbar/Homes.rsc", "# the homes\nToolbar {\n    spriteSheet = ref \"sheet.rsc\"\n"
                                "    spriteName = \"Houses\"\n    order = 1\n}\n"}},
         "Toolbar/Homes.rsc", "Toolbar/Homes.rsc:4: spriteName \"Houses\" is not a sprite of \"sheet.rsc\""},
        {"an icon the sheet has", {{"Toolbar/Homes.rsc", "Toolbar {\n    spriteSheet = ref \"sheet.rsc\"\n"
                                                          "    spriteName = \"Homes\"\n    order = 1\n}\n"}},
         "Toolbar/Homes.rsc", ""},
        {"an element of a dialog, deep in its tree",
         {{"Dialog/Bar.rsc", "Dialog {\n    sheet = ref \"sheet.rsc\"\n    root = { kind = \"group\" name = \"root\"\n"
                             "      children = [\n        { kind = \"image\" name = \"a\" sprite = \"Homes\" }\n"
                             "        { kind = \"group\" name = \"b\" children = [\n"
                             "          { kind = \"image\" name = \"c\" sprite = \"Roof\" } ] }\n      ] }\n}\n"}},
         "Dialog/Bar.rsc", "Dialog/Bar.rsc:7: sprite \"Roof\" is not a sprite of \"sheet.rsc\""},
        {"a template of a dialog without a sheet",
         {{"Dialog/Bar.rsc", "Dialog {\n    root = { kind = \"group\" name = \"root\" }\n    templates = [\n"
                             "        { kind = \"image\" name = \"icon\" sprite = \"Homes\" }\n    ]\n}\n"}},
         "Dialog/Bar.rsc", "Dialog/Bar.rsc:4: sprite \"Homes\" names a sprite but no sprite sheet is given"},
        {"the goods' value icon, in the second object of its file",
         {{"Trade/Values.rsc", "ValueDescription logs {\n    iconSheet = ref \"sheet.rsc\"\n    iconName = \"Logs\"\n}\n"
                               "ValueDescription stone {\n    iconSheet = ref \"sheet.rsc\"\n"
                               "    iconName = \"Stone\"\n}\n"},
          {"All.rsc", "ExternalList {\n    resources = [ ref \"Trade/Values.rsc:logs\" ref \"Trade/Values.rsc:stone\" ]\n}\n"}},
         "All.rsc", "Trade/Values.rsc:7: iconName \"Stone\" is not a sprite of \"sheet.rsc\""},
        {"a material's texture",
         {{"Terrain/Overlay.rsc", "# the overlay\nMaterialInstance {\n    material = null\n"
                                  "    textures = [ { name = \"diffuse\" path = \"Terrain/Overlay.png\" } ]\n}\n"}},
         "Terrain/Overlay.rsc", "Terrain/Overlay.rsc:4: texture \"Terrain/Overlay.png\" is not a file of the data"},
    };
    for (const Case& c : cases) {
        // Several cases reuse a path such as Dialog/Bar.rsc, so the directory is emptied before
        // the next one is written.
        fs::remove_all(m_dir);
        Write("sheet.rsc", Sheet);
        for (const auto& [path, text] : c.files) Write(path, text);
        // Without this, FindOrLoad could hand back the object an earlier case loaded under the
        // same path.
        Reset(m_dir);
        ASSERT_NE(F().FindOrLoad(System::String(c.load)), nullptr) << c.what;
        // Loading has to succeed without errors even with a missing picture, which shows that the
        // message below comes from Check.
        ASSERT_TRUE(F().GetErrors().empty()) << c.what << ": " << F().GetErrors().front().c_str();
        const std::vector<System::String> errors = PictureChecks::Check(F());
        if (c.expected.empty()) {
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front().c_str();
        } else {
            // An ASSERT, because front() on an empty vector is undefined.
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_EQ(std::string(errors.front().c_str()), c.expected) << c.what;
        }
    }
    // The texture once it is there.
    std::ofstream(m_dir + "/Terrain/Overlay.png") << "png";
    Reset(m_dir);
    ASSERT_NE(F().FindOrLoad("Terrain/Overlay.rsc"), nullptr);
    EXPECT_TRUE(PictureChecks::Check(F()).empty());
}

// Every picture the game's content names, with everything under data/ loaded as rsccheck loads it.
TEST_F(PictureChecks_, TheGamesContentNamesOnlyPicturesItHas) {
    const std::string data = STEADING_SOURCE_DIR "/data";
    Reset(data);
    // Paths are made relative to data/ and given forward slashes, the form in which resources
    // refer to each other.
    for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".rsc")
            F().LoadFile(System::String(fs::relative(it->path(), data).generic_string().c_str()));
    // Messages are joined into one string so that a failure prints all of them at once.
    std::string all;
    for (const System::String& error : PictureChecks::Check(F())) all += std::string(error.c_str()) + "\n";
    EXPECT_EQ(all, "");
}

}  // namespace
