/*
 * Supplies the base behaviour of a resource: compiling and restoring identity go to the
 * ExternalFactory singleton, while SaveText renders the object in memory before it touches a file.
 */
#include "object/External.h"

#include <cstdio>

#include "io/FileSystem.h"
#include "io/TextWriter.h"
#include "object/ExternalFactory.h"

OBJECT_REGISTER_ABSTRACT(Object::External, "Object::Base");

namespace Object {

External::CompileResult External::Compile(const System::Filename& path) {
    return ExternalFactory::_singleton->CompileInto(*this, path.GetPath());
}

// The base has no fields, so there is nothing to fail.
bool External::Serialize(IO::Stream&) { return true; }

bool External::SaveText(const System::String& path, std::string_view name) {
    IO::TextWriteStream text;
    text.BeginObject(GetTypeInfo()->name, name);
    bool written = Serialize(text);
    text.EndObject();
    System::String error;
    // Nothing reaches the disk unless the whole text was built.
    if (!written || text.HasFailed()) error = path + ": the resource could not be written as text";
    else if (IO::FileSystem::WriteFileAtomic(path, text.GetText().data(), text.GetText().size(), &error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

void External::RestoreIdentity() { ExternalFactory::_singleton->RestoreIdentity(*this); }

}  // namespace Object
