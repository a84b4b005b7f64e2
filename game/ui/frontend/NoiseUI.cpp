/*
 * Draws a Perlin noise picture from five typed numbers and shows it in an image element. OnCreated
 * builds the chain of texture, material, sheet and sprite once. A click on the generate button
 * then reads the fields and runs Generate, which fills m_pixels and copies them into that same
 * texture. The picture is computed on the processor, so Generate also works before a texture
 * exists.
 */
#include "game/ui/frontend/NoiseUI.h"

#include <algorithm>
#include <cmath>

#include "game/ui/frontend/FrontEndIds.h"
#include "graphics/Material.h"
#include "object/ExternalFactory.h"
#include "system/Random.h"
#include "ui/ControlElements.h"
#include "ui/SpriteSheet.h"
#include "ui/TextElements.h"
#include "utility/PerlinNoise.h"
#include "video/Device.h"
#include "video/ImageBuffer.h"

// A developer's tool: only debug builds carry it.
#ifndef NDEBUG
OBJECT_REGISTER(NoiseUI, "UI::DialogController");

namespace {
constexpr uint32 OpaqueBlack = 0xFF000000u;
// In the order of the Settings members: OnElementEvent fills the struct by position from these
// fields.
constexpr const char* EditNames[5] = {"noisePersistance", "noiseOctaves", "noiseScale", "noiseCutOff", "noiseGradient"};
}

NoiseUI::NoiseUI() : m_pixels(static_cast<size_t>(Side * Side), OpaqueBlack) {}

// Users go before what they use: the sheet was made from the material's raw pointer, the material
// was given the texture's.
NoiseUI::~NoiseUI() {
    m_sheet.reset();
    m_material.reset();
    m_texture.reset();
}

// Each test is the negation of what is wanted, so a NaN is refused as well.
System::String NoiseUI::Check(const Settings& s) {
    if (!(s.scale > 0.0f)) return "the scale must be above 0";
    if (!(s.cutOff < 1.0f)) return "the cut-off must be below 1";
    if (!(s.gradient > 0.0f)) return "the gradient must be above 0";
    return System::String();
}

// Moves -1..1 to 0..1, stretches what lies above the cut-off back to 0..1 and cuts it into steps.
// Noise 0.5, cut-off 0.5, gradient 4: 0.75 - 0.5 = 0.25, doubled to 0.5, step 2 of 4, grey 127.
uint8 NoiseUI::Level(float noise, float cutOff, float gradient) {
    float n = noise * 0.5f + 0.5f - cutOff;
    if (n < 0.0f) n = 0.0f;
    n = std::clamp(n / (1.0f - cutOff), 0.0f, 1.0f);
    return static_cast<uint8>(static_cast<int32>(std::trunc(std::trunc(n * gradient) * (255.0f / gradient))) & 0xFF);
}

void NoiseUI::OnCreated() {
    m_texture = std::make_unique<Video::ImageBuffer>();
    m_texture->Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 0, Side, Side, 1, 1, 1, 1,
                      nullptr);
    Video::Device& device = Video::Device::Get();
    device.Lock();
    m_texture->CopyToTexture(m_pixels.data(), Side, Side);
    device.Unlock();
    m_material = std::make_unique<Graphics::MaterialInstance>();
    if (Object::ExternalFactory* factory = Object::ExternalFactory::_singleton)
        m_material->SetMaterial(
            Object::Cast<Graphics::Material>(factory->FindOrLoadQuietly("Material/UI/UIMaterialNoBlend.rsc")));
    m_material->AddTexture("diffuse", m_texture.get());
    m_sheet = std::make_unique<UI::SpriteSheet>(m_material.get(), Side, Side, System::String(), System::String());
    m_sheet->SetSpriteInfo(0, UI::SpriteSheet::SpriteInfo{System::String(), 0, 0, Side, Side});
    UI::Element* root = GetContainer();
    if (!root) return;
    if (auto* image = Object::Cast<UI::ImageElement>(root->FindElement("noiseImage"))) image->SetSprite(UI::Sprite(m_sheet.get(), 0));
    for (int32 i = 0; i < 5; ++i) m_edits[i] = Object::Cast<UI::EditElement>(root->FindElement(EditNames[i]));
    if (UI::Element* button = root->FindElement("buttonGenerate")) button->SetElementId(IdGenerate);
}

bool NoiseUI::Generate(const Settings& s) {
    m_error = Check(s);
    if (!m_error.IsEmpty()) return false;
    System::Random random;
    const int32 a = random.RandTol(0x7FFFFFF);
    const int32 b = random.RandTol(0x7FFFFFF);
    Utility::PerlinNoise noise(s.persistence, s.octaves, b, a);
    for (int32 y = 0; y < Side; ++y)
        for (int32 x = 0; x < Side; ++x) {
            const uint8 level = Level(noise.Generate(x / s.scale, y / s.scale), s.cutOff, s.gradient);
            // The product copies the level into the three colour bytes (127 gives 0x7F7F7F) and
            // cannot carry into the alpha byte.
            m_pixels[static_cast<size_t>(y * Side + x)] = OpaqueBlack + level * 0x010101u;
        }
    if (m_texture) {
        Video::Device& device = Video::Device::Get();
        device.Lock();
        m_texture->CopyToTexture(m_pixels.data(), Side, Side);
        device.Unlock();
    }
    return true;
}

void NoiseUI::OnElementEvent(UI::Element*, int32 type, int32 id, int32, int32, int32, void*) {
    if (type != FrontEnd::EventClick || id != IdGenerate) return;
    float values[5] = {};
    // A field the dialog lacks counts as 0; for the scale or the gradient Check then refuses.
    for (int32 i = 0; i < 5; ++i) values[i] = m_edits[i] ? m_edits[i]->GetText().ToFloat() : 0.0f;
    Generate(Settings{values[0], values[1], values[2], values[3], values[4]});
}

#endif  // NDEBUG
