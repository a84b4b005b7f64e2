#pragma once
// The mod window: one row per installed mod (icon, name, author, version, description, whether
// it is on, whether it clashes with another one that is on), reordering, the details of one
// mod, and OK, which keeps the list and reloads the game or the menu with it.
#include <memory>
#include <vector>

#include "system/String.h"
#include "ui/DialogController.h"
#include "ui/DialogInstance.h"

namespace Graphics { class MaterialInstance; }
namespace UI { class CheckElement; class ImageElement; class SpriteSheet; class TextElement; }
namespace Video { class ImageBuffer; }
class MainMenuDialog;

class ModDialog : public UI::DialogInstance {
    OBJECT_TYPE(ModDialog)

    enum ElementId : int32 {
        IdCancel = 100,
        IdOk = 101,
        IdLoaded = 1000,
        IdUp = 2000,
        IdDown = 3000,
        IdTop = 4000,
        IdDetails = 5000,
    };
    static constexpr System::Color ConflictColour = 0x40FF0000u;
    static constexpr System::Color EnabledColour = 0x20C0FFC0u;
    static constexpr System::Color DisabledColour = 0x10FFFFFFu;

    ModDialog() = default;
    ModDialog(UI::UserInterface* ui, const UI::Dialog* dialog, MainMenuDialog* menu);
    ~ModDialog() override;

    void OnOpened() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Mod index clashes with another mod that is on (both on).
    static bool HasConflict(int32 index);
    void RefreshRows();
    int32 GetRowCount() const { return static_cast<int32>(m_rows.size()); }
    // The folders mods.list names that are not installed.
    static std::vector<System::String> FindMissing();
    // Keeps the list and reloads; false (nothing reloaded, the player told why) when a mod's
    // file does not load, or the game or the list could not be written.
    bool SaveAndReload();

private:
    struct Row {
        UI::TextElement* name = nullptr;
        UI::TextElement* author = nullptr;
        UI::TextElement* version = nullptr;
        UI::TextElement* description = nullptr;
        UI::Element* conflict = nullptr;
        UI::CheckElement* loaded = nullptr;
        UI::Element* border = nullptr;
        UI::ImageElement* icon = nullptr;
        std::unique_ptr<Video::ImageBuffer> image;
        std::unique_ptr<Graphics::MaterialInstance> material;
        std::unique_ptr<UI::SpriteSheet> sheet;
    };
    void Apply();
    void NoteMissing();

    std::vector<Row> m_rows;
    UI::Element* m_table = nullptr;
    MainMenuDialog* m_menu = nullptr;
};

class ModDetailsDialog : public UI::DialogInstance {
    OBJECT_TYPE(ModDetailsDialog)

    ModDetailsDialog() = default;
    ModDetailsDialog(UI::UserInterface* ui, const UI::Dialog* dialog, const UI::SpriteSheet* sheet, int32 index);

    void OnOpened() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // The page texts: the clashing mods (on or off, or not installed), and the mod's files
    // coloured by whether an enabled clashing mod has them too and stands before it.
    static System::String ConflictMarkup(int32 index);
    static System::String ResourceMarkup(int32 index);

private:
    const UI::SpriteSheet* m_sheet = nullptr;
    int32 m_index = -1;
};

// Windows and controllers the mod resources name, with no behaviour of their own.
class ModUploadDialog : public UI::DialogInstance {
    OBJECT_TYPE(ModUploadDialog)
};
class ModBrowseUI : public UI::DialogController {
    OBJECT_TYPE(ModBrowseUI)
};
