#pragma once
// Loading test fixtures from tests/data through the resource factory.
#include <cstdlib>
#include <string>

#include "object/ExternalFactory.h"

namespace TestResources {

inline Object::ExternalFactory& Factory() {
    static bool ready = [] {
        const char* dir = std::getenv("STEADING_TEST_DATA");
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String(dir ? dir : "../tests/data")});
        Object::ExternalFactory::_singleton->SetQuiet(true);
        return true;
    }();
    (void)ready;
    return *Object::ExternalFactory::_singleton;
}

template <class T>
T* Load(const char* path) {
    return dynamic_cast<T*>(Factory().FindOrLoad(path));
}

// The error reported for a resource that fails to load ("" when it loaded).
inline std::string LoadError(const char* path) {
    Factory().ClearErrors();
    if (Factory().FindOrLoad(path)) return "";
    const auto& errors = Factory().GetErrors();
    return errors.empty() ? std::string("(no message)") : errors.back().str();
}

}  // namespace TestResources
