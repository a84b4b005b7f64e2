#pragma once
// Loading test fixtures from tests/data through the resource factory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestData.h"
#include "object/ExternalFactory.h"

namespace TestResources {

// The factory searching tests/data, quiet (the tests read its errors instead).
inline Object::ExternalFactory& Factory() {
    static bool ready = [] {
        Object::ExternalFactory::_singleton->SetSearchDirectories({System::String(TestData::Dir())});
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

// A test that starts and ends with nothing loaded and the factory searching tests/data only.
// Load errors stay quiet unless SHOW_ERRORS is set; Errors() gives them to a failed check.
class FreshResources : public ::testing::Test {
protected:
    static Object::ExternalFactory& F() { return *Object::ExternalFactory::_singleton; }
    void SetUp() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetSearchDirectories({System::String(TestData::Dir())});
        F().SetQuiet(std::getenv("SHOW_ERRORS") == nullptr);
        F().ClearErrors();
    }
    void TearDown() override {
        F().SetLoadBit(-1);
        F().Clean();
        F().SetQuiet(false);
    }
    template <class T>
    static T* Load(const char* path) {
        return Object::Cast<T>(F().FindOrLoad(path));
    }
    static std::string Errors() {
        std::string all;
        for (auto& e : F().GetErrors()) all += e.str() + "\n";
        return all;
    }
};

}  // namespace TestResources
