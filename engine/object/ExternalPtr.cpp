#include "object/ExternalPtr.h"

#include "io/TextReader.h"
#include "object/ExternalFactory.h"
#include "object/PersistScope.h"

namespace Object::Detail {

namespace {
const char* NameOf(Type type) {
    const BaseTypeInfo* info = Factory::GetTypeInfo(type);
    return info ? info->name : "resource";
}
}  // namespace

void SerializeExternal(IO::Serializer& s, External*& field, Type type, const char* label) {
    ExternalFactory& factory = *ExternalFactory::_singleton;
    if (s.IsDependencyPass()) {
        if (field) {
            External* loaded = factory.FindOrLoad(field->GetPath());
            if (loaded) (void)loaded->IsDerivedFrom(type);
        }
        return;
    }
    IO::Stream& stream = s.GetStream();
    // Resource text names its references by path even inside a save (a resource may be loaded on
    // demand in the middle of reading a save).
    const bool text = !stream.GetMemory() && (stream.GetTextReader() || stream.GetTextWriter());
    if (PersistScope* scope = text ? nullptr : PersistScope::Find(stream)) {
        if (s.IsWriting()) {
            scope->WriteResource(s, field, label);
            return;
        }
        External* loaded = nullptr;
        if (!scope->ReadResource(s, loaded, label) || s.HasFailed()) return;
        field = loaded && loaded->IsDerivedFrom(type) ? loaded : nullptr;
        return;
    }
    System::String path;
    bool present = field != nullptr;
    if (field && s.IsWriting()) path = field->GetPath();
    // An omitted field in resource text keeps what the object was made with.
    if (!s.SerializeReference(present, path, label) || s.IsWriting()) return;
    if (!present) {
        field = nullptr;
        return;
    }
    External* loaded = text ? factory.FindOrLoadQuietly(path) : factory.FindOrLoad(path);
    field = loaded && loaded->IsDerivedFrom(type) ? loaded : nullptr;
    if (!field) {
        // In resource text a reference that does not resolve is an error of the file that holds it.
        if (IO::TextReader* reader = stream.GetTextReader()) {
            reader->FailValue(label, loaded ? "'" + path + "' is a " + loaded->TypeName() + ", not a " + NameOf(type)
                                            : "missing resource '" + path + "'");
        }
    }
}

}  // namespace Object::Detail
