#pragma once
// A dialog resource: its element tree, the templates its code instantiates, the resources it
// needs loaded, and the string table and sprite sheet its elements use.
//
//     Dialog {
//         strings = ref "Dialog/StringTable.rsc:mainMenu"    # or null
//         sheet = ref "Dialog/SpriteSheet.rsc"                # or null
//         pausesGame = false
//         root = { kind = "group" ... }                       # see ElementDescription.h
//         templates = [ { kind = "group" ... } ]
//         references = [ ref "Dialog/Follow.rsc" ]
//     }
//
// Further dialogs of the same file are named objects ("Dialog/SaveLoad.rsc:confirmSave").
#include <vector>

#include "object/External.h"
#include "ui/ElementDescription.h"

namespace UI {

class DialogInstance;
class SpriteSheet;
class StringTable;

class Dialog : public Object::External {
    OBJECT_RESOURCE_TYPE(Dialog)

    Dialog() = default;
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    const ElementDescription* GetRoot() const { return m_root; }
    int32 GetTemplateCount() const { return static_cast<int32>(m_templates.size()); }
    // Null outside the range.
    const ElementDescription* GetTemplate(int32 index) const;
    int32 GetReferenceCount() const { return static_cast<int32>(m_references.size()); }
    Object::External* GetReference(int32 index) const;
    StringTable* GetStringTable() const { return m_strings; }
    SpriteSheet* GetSpriteSheet() const { return m_sheet; }
    bool PausesGame() const { return m_pausesGame; }

    // Builds an element tree from a description (a template of this dialog or any other) for
    // a dialog instance; null when the description is null.
    static Element* CreateElement(DialogInstance* dialog, const ElementDescription* description);

private:
    void Free();

    StringTable* m_strings = nullptr;
    SpriteSheet* m_sheet = nullptr;
    bool m_pausesGame = false;
    ElementDescription* m_root = nullptr;                 // owned
    std::vector<ElementDescription*> m_templates;         // owned
    std::vector<Object::External*> m_references;
};

}  // namespace UI
