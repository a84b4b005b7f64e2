#include "object/External.h"

#include "object/ExternalFactory.h"

OBJECT_REGISTER_ABSTRACT(Object::External, "Object::Base");

namespace Object {

External::CompileResult External::Compile(const System::Filename& path) {
    return ExternalFactory::_singleton->CompileInto(*this, path.GetPath());
}

bool External::Serialize(IO::Stream&) { return true; }

void External::RestoreIdentity() { ExternalFactory::_singleton->RestoreIdentity(*this); }

}  // namespace Object
