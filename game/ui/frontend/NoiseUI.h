#pragma once
// A developer panel (debug builds only) that previews Perlin noise as a 256 x 256 grey image,
// for trying noise settings for terrain work by hand.
#include <memory>
#include <vector>

#include "system/String.h"
#include "ui/DialogController.h"

namespace Graphics { class MaterialInstance; }
namespace UI { class EditElement; class SpriteSheet; }
namespace Video { class ImageBuffer; }

class NoiseUI : public UI::DialogController {
    OBJECT_TYPE(NoiseUI)

    static constexpr int32 Side = 256;
    static constexpr int32 IdGenerate = 1000;

    struct Settings {
        float persistence = 0.5f;
        float octaves = 4.0f;
        float scale = 32.0f;
        float cutOff = 0.0f;
        float gradient = 255.0f;
    };

    NoiseUI();
    ~NoiseUI() override;

    void OnCreated() override;
    void OnElementEvent(UI::Element* element, int32 type, int32 id, int32 a, int32 b, int32 c, void* data) override;
    void Persist(IO::Stream&) override {}

    // Why the settings cannot make an image (a scale of 0, a cut-off of 1, a gradient of 0 would
    // divide by zero); empty when they can.
    static System::String Check(const Settings& settings);
    // The grey level of a noise value (-1 .. 1).
    static uint8 Level(float noise, float cutOff, float gradient);
    // A new image from the settings with fresh seeds; false (the old image kept) when Check refuses.
    bool Generate(const Settings& settings);
    const std::vector<uint32>& GetPixels() const { return m_pixels; }
    const System::String& GetError() const { return m_error; }

private:
    std::unique_ptr<Video::ImageBuffer> m_texture;
    std::unique_ptr<Graphics::MaterialInstance> m_material;
    std::unique_ptr<UI::SpriteSheet> m_sheet;
    UI::EditElement* m_edits[5] = {};
    std::vector<uint32> m_pixels;
    System::String m_error;
};
