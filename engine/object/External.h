#pragma once
// Resources: objects loaded once from resource files by the ExternalFactory and shared.
//
// Construct, Destruct and Reconstruct work in place: Destruct runs the destructor without
// freeing, Construct builds the object again in that (destroyed) memory with its defaults,
// Reconstruct does both. The factory keeps a resource's path and load serial across them.
#include "io/Stream.h"
#include "object/TypeInfo.h"
#include "system/Filename.h"
#include "system/String.h"

namespace Object {

class External : public Base {
    OBJECT_TYPE(External)

    enum class CompileResult : int32 {
        Ok = 0,
        NotFound = 1,   // no file at that path
        Failed = 2,     // the file or the object in it is broken (reported on stderr)
    };

    External() = default;
    ~External() override = default;

    // The version of the class's resource format.
    virtual int32 GetFileVersion() const { return 0; }
    // Reads this object's fields from the resource text at path ("file.rsc" for the file's
    // first unnamed object, "file.rsc:name" for a named one).
    virtual CompileResult Compile(const System::Filename& path);
    // Writes or reads the resource's fields; false when they could not be read.
    virtual bool Serialize(IO::Stream& stream);
    virtual External* Reconstruct() { return this; }
    virtual void Destruct() {}
    virtual External* Construct() { return this; }

    // Writes the resource as text to a file (the sprite-capture tool's output): one object of
    // the class, named name in the file (empty: the file's unnamed object). False, with the
    // reason on stderr, when it cannot be written.
    bool SaveText(const System::String& path, std::string_view name);

    // The path the factory knows the resource by; empty for one made in code.
    const System::String& GetPath() const { return m_path; }

    // The factory's identity bookkeeping, kept across an in-place rebuild.
    void SetPath(const System::String& path) { m_path = path; }
    void RestoreIdentity();

private:
    System::String m_path;
};

}  // namespace Object

// The header line of a concrete resource class (see object/TypeInfo.h).
#define OBJECT_RESOURCE_TYPE(ClassName)                   \
    OBJECT_TYPE(ClassName)                                \
    ::Object::External* Construct() override {            \
        ClassName* rebuilt = new (this) ClassName();      \
        rebuilt->RestoreIdentity();                       \
        return rebuilt;                                   \
    }                                                     \
    void Destruct() override { this->~ClassName(); }      \
    ::Object::External* Reconstruct() override {          \
        void* memory = this;                              \
        this->~ClassName();                               \
        ClassName* rebuilt = new (memory) ClassName();    \
        rebuilt->RestoreIdentity();                       \
        return rebuilt;                                   \
    }
