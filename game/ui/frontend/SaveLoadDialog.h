#pragma once
// The save and load window (a table of save slots with thumbnails; save, load, delete, each
// asked first where it could lose something) and the autosave window of a running game, which
// saves on a timer and turns a small image while any save is written.
#include <memory>
#include <vector>

#include "system/String.h"
#include "ui/DialogInstance.h"

namespace Graphics { class MaterialInstance; }
namespace Save { class SaveLoad; }
namespace UI {
class BorderElement;
class ButtonElement;
class ImageElement;
class PageElement;
class SpriteSheet;
class TableElement;
class TextElement;
}
class GameLoop;
class MenuLoop;

class SaveLoadDialog : public UI::DialogInstance {
    OBJECT_TYPE(SaveLoadDialog)

    enum Mode : uint8 { ModeSave = 0, ModeLoad = 1 };
    enum ElementId : int32 { IdCancel = 0, IdSave = 1, IdLoad = 2, IdDelete = 3, IdFirstRow = 4 };
    // A game's own save number (GameStart::ownSaveNumber) when it is read from a save file that is
    // no slot of the store (a file of a name of its own, --load): no save to go over, but the town
    // is as that file holds it until something changes.
    static constexpr int32 OwnSaveFromFile = -2;

    SaveLoadDialog() = default;
    SaveLoadDialog(UI::UserInterface* ui, const UI::Dialog* dialog, Mode mode, MenuLoop* menu, GameLoop* game);
    ~SaveLoadDialog() override;

    void OnOpened() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // At least six cells, else the count rounded up to whole rows of three.
    static int32 CellCount(int32 saves);

    int32 GetSelected() const { return m_selected; }
    int32 GetSaveCount() const { return m_saveCount; }
    float GetRotation() const { return m_rotation; }
    // Why the last save or load of this window failed (empty: it did not).
    const System::String& GetFailure() const { return m_failure; }

private:
    struct Row {
        UI::TextElement* name = nullptr;
        UI::TextElement* date = nullptr;
        UI::ImageElement* icon = nullptr;
        UI::BorderElement* border = nullptr;
        UI::Element* corrupt = nullptr;
        UI::BorderElement* select = nullptr;
        System::String why;   // why the file cannot be loaded; empty when it can
        std::unique_ptr<Graphics::MaterialInstance> material;
        std::unique_ptr<UI::SpriteSheet> sheet;
    };

    Save::SaveLoad* Store() const;
    void StartList();
    void RebuildRows();
    void FreeRows();
    void Select(int32 index);
    void Delete();
    void SaveGame();
    void LoadSelected();
    // A finished save or load that failed: the window stays, says why and lists again.
    void Failed(const char* message, const System::String& why);
    void SwitchToLoaded();

    Mode m_mode = ModeLoad;
    bool m_saveStarted = false;
    bool m_loadStarted = false;
    int32 m_loadNumber = -1;   // the number of the save being loaded
    bool m_listPending = false;
    bool m_deleteStarted = false;
    int32 m_deleteNumber = -1;   // the number of the save being deleted
    int32 m_selected = 0;
    int32 m_saveCount = 0;
    float m_rotation = 0.0f;
    MenuLoop* m_menu = nullptr;
    GameLoop* m_game = nullptr;
    UI::PageElement* m_page = nullptr;
    UI::Element* m_labelLoad = nullptr;
    UI::Element* m_labelSave = nullptr;
    UI::TableElement* m_table = nullptr;
    std::vector<Row> m_rows;
    UI::Element* m_textLoading = nullptr;
    UI::Element* m_textSaving = nullptr;
    UI::Element* m_textWait = nullptr;
    UI::ImageElement* m_busyImage = nullptr;
    UI::ButtonElement* m_buttons[4] = {};
    System::String m_failure;
};

class AutoSaveDialog : public UI::DialogInstance {
    OBJECT_TYPE(AutoSaveDialog)

    AutoSaveDialog() = default;
    AutoSaveDialog(UI::UserInterface* ui, const UI::Dialog* dialog);

    // The window of a game's interface over "Dialog/AutoSave.rsc".
    static AutoSaveDialog* Open(UI::UserInterface& ui);
    // Restarts every open autosave window's timer from the current setting (the options).
    static void RestartAll(UI::UserInterface& ui);

    // (Re)starts the timer from "AutosaveInterval"; off leaves it stopped.
    void RestartTimer();
    void OnOpened() override;
    void OnUpdate(float seconds) override;
    void OnUpdateLayout() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;

    // Minutes between autosaves for a setting; 0 for off.
    static int32 MinutesFor(int32 setting);
    // True when the timer event started a save.
    bool Autosave();
    float GetRotation() const { return m_rotation; }
    int32 GetFailureReports() const { return m_failureReports; }

private:
    UI::ImageElement* m_savingImage = nullptr;
    UI::Element* m_animatedImage = nullptr;
    float m_rotation = 0.0f;
    bool m_autosaving = false;
    bool m_failureShown = false;
    int32 m_failureReports = 0;
};
