/*
 * Points the shared resource factory at the test data before each test and restores its search
 * directories afterwards, failing a test that ends with factory errors still recorded. A derived
 * fixture that overrides SetUp or TearDown has to call these too.
 */
#pragma once
// Every integration test: resources from tests/data, the headless platform for sound, and a
// factory left as it was found.
#include <gtest/gtest.h>

#include "Session.h"
#include "TestData.h"
#include "backend/headless/HeadlessBackend.h"
#include "object/ExternalFactory.h"

namespace Integration {

// Twenty steps make one second, so a loop capped at 600 steps covers 30 seconds.
inline const System::Time kStep = System::Time::FromSeconds(0.05);
inline constexpr const char* kWorkshop = "integration/Workshop.rsc";
inline constexpr const char* kWalker = "integration/Walker.rsc";

class IntegrationTest : public ::testing::Test {
protected:
    static Object::ExternalFactory& Factory() { return *Object::ExternalFactory::_singleton; }
    void SetUp() override {
        backend.Install();
        // Saved before the next line replaces them, since TearDown puts this list back.
        m_searched = Factory().GetSearchDirectories();
        Factory().SetSearchDirectories({System::String(TestData::Dir())});
        Factory().ClearErrors();
    }
    void TearDown() override {
        // The streamed message is evaluated only on failure, so front() never runs on an empty
        // list.
        EXPECT_TRUE(Factory().GetErrors().empty()) << Factory().GetErrors().front().str();
        Factory().SetQuiet(false);
        Factory().ClearErrors();
        Factory().SetSearchDirectories(m_searched);
    }
    template <class T>
    static T* Load(const char* path) {
        return Object::Cast<T>(static_cast<Object::Base*>(Factory().FindOrLoad(path)));
    }

    Headless::HeadlessBackend backend;

private:
    std::vector<System::String> m_searched;
};

}  // namespace Integration
