/*
 * Reads and writes a dialog resource through one routine, and owns the element descriptions it
 * loads. Serialize fills the root, the templates and the references in a fixed order, while Free
 * clears them for the destructor, for a reload and after a failed read. CreateElement turns a
 * description into live elements for one window.
 */
#include "ui/Dialog.h"

#include "io/Serializer.h"
#include "object/ExternalPtr.h"
#include "ui/SpriteSheet.h"
#include "ui/StringTable.h"

namespace UI {

OBJECT_REGISTER(Dialog, "Object::External");

Dialog::~Dialog() { Free(); }

void Dialog::Free() {
    delete m_root;
    m_root = nullptr;
    for (ElementDescription* t : m_templates) delete t;
    m_templates.clear();
    // The references are not owned, so they are dropped without being deleted.
    m_references.clear();
}

bool Dialog::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    if (s.IsReading()) Free();
    Object::ExternalPtr<StringTable>::Serialize(s, m_strings, "strings");
    Object::ExternalPtr<SpriteSheet>::Serialize(s, m_sheet, "sheet");
    s.Serialize(m_pausesGame, "pausesGame");
    ElementDescription::SerializeRecord(s, m_root, "root");

    int32 count = GetTemplateCount();
    if (s.BeginArray(count, "templates", 4)) {
        // The slots start null so that Free can delete the whole vector even when reading stops
        // partway.
        if (s.IsReading()) m_templates.assign(count, nullptr);
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) ElementDescription::SerializeRecord(s, m_templates[i], nullptr);
    }
    s.EndArray();

    count = GetReferenceCount();
    if (s.BeginArray(count, "references", 2)) {
        if (s.IsReading()) m_references.assign(count, nullptr);
        for (int32 i = 0; i < count && !s.HasFailed(); ++i)
            Object::ExternalPtr<Object::External>::Serialize(s, m_references[i], nullptr);
    }
    s.EndArray();

    // A failed read leaves no partial tree or lists behind; a failed write keeps the loaded
    // content.
    if (s.IsReading() && s.HasFailed()) Free();
    return !s.HasFailed();
}

const ElementDescription* Dialog::GetTemplate(int32 index) const {
    if (index < 0 || index >= GetTemplateCount()) return nullptr;
    return m_templates[index];
}

Object::External* Dialog::GetReference(int32 index) const {
    if (index < 0 || index >= GetReferenceCount()) return nullptr;
    return m_references[index];
}

Element* Dialog::CreateElement(DialogInstance* dialog, const ElementDescription* description) {
    return description ? description->CreateInstance(dialog) : nullptr;
}

}  // namespace UI
