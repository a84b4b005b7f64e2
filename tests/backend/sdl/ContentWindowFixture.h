#pragma once
// A window test over the game's own content (data/): the factory searches there, and the texture
// cache starts empty; both go back to tests/data for the program's other tests.
#include <gtest/gtest.h>

#include <string>

#include "TestData.h"
#include "WindowFixture.h"
#include "graphics/TextureCache.h"
#include "object/ExternalFactory.h"

namespace WindowTest {

class ContentWindow : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_WINDOW();
        m_data = TestData::Dir() + "/../../data";
        auto& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories({System::String(m_data)});
        Graphics::TextureCache::Get().Clear();
    }
    void TearDown() override {
        auto& factory = *Object::ExternalFactory::_singleton;
        factory.SetLoadBit(-1);
        factory.Clean();
        factory.SetSearchDirectories({System::String(TestData::Dir())});
        factory.SetQuiet(true);
        Graphics::TextureCache::Get().Clear();
    }
    std::string m_data;
};

}  // namespace WindowTest
