#pragma once
// Materials: a Material says how things are drawn (shader, blending, the pass flag bit);
// a MaterialInstance puts textures and a colour on a Material. Drawables pick their geometry
// flag bit from the instance (1 << GetFlagBit()).
//
//     Material { shader = "standard" blend = 0 flagBit = 0 twoSided = false }
//     MaterialInstance { material = ref "Material/Standard.rsc" colour = 0xFFFFFFFF
//                        textures = [ { name = "diffuse" path = "Textures/Wood.bmp" } ] }
#include <vector>

#include "math/Vector4.h"
#include "object/External.h"
#include "object/ExternalPtr.h"
#include "system/Color.h"
#include "system/String.h"

namespace Video {
class Context;
class ImageBuffer;
}

namespace Graphics {

class Material : public Object::External {
    OBJECT_RESOURCE_TYPE(Material)

    enum Blend : int32 { BlendNone = 0, BlendAlpha = 1, BlendAdd = 2 };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    const System::String& GetShader() const { return m_shader; }
    // The program the shader name stands for (Video::ShaderProgram).
    int32 GetProgram() const { return m_program; }
    int32 GetBlend() const { return m_blend; }
    int32 GetFlagBit() const { return m_flagBit; }
    bool IsTwoSided() const { return m_twoSided; }

    // False (nothing changed) for a name the registry does not know.
    bool SetShader(const System::String& shader);
    void SetTwoSided(bool twoSided) { m_twoSided = twoSided; }
    void SetBlend(int32 blend) { m_blend = blend; }
    void SetFlagBit(int32 bit) { m_flagBit = bit; }

private:
    System::String m_shader = "standard";
    int32 m_program = 0;
    int32 m_blend = BlendNone;
    int32 m_flagBit = 0;
    bool m_twoSided = false;
};

class MaterialInstance : public Object::External {
    OBJECT_RESOURCE_TYPE(MaterialInstance)

    struct Texture {
        System::String name;
        System::String path;                  // from the resource; empty for one set in code
        Video::ImageBuffer* image = nullptr;  // set in code; not owned
    };

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    void SetMaterial(const Material* material) { m_material = const_cast<Material*>(material); }
    const Material* GetMaterial() const { return m_material; }
    // Adds or replaces the texture of that name.
    void AddTexture(const System::String& name, Video::ImageBuffer* image);
    const Texture* FindTexture(const System::String& name) const;
    // The image of texture index, loaded from its path on first use; null when there is none.
    Video::ImageBuffer* GetImage(int32 index) const;
    int32 GetTextureCount() const { return static_cast<int32>(m_textures.size()); }
    const Texture& GetTexture(int32 index) const { return m_textures[index]; }
    void SetColour(System::Color colour) { m_colour = colour; }
    System::Color GetColour() const { return m_colour; }

    // Recomputes what the draws hand the shaders from the colour and the material.
    void BuildParameters();
    const Math::Vector4& GetParameters() const { return m_parameters; }
    // The pass bit drawables take their geometry flags from (the material's; 0 without one).
    int32 GetFlagBit() const { return m_material ? m_material->GetFlagBit() : 0; }

    // Puts the instance's program, blending, textures and colour on the context for the draws
    // that follow. Textures named by path are loaded (once, through the texture cache) here.
    void Setup(Video::Context& context) const;
    // Setup of the instance, or without one the plain state of a drawable kind: the program
    // given, opaque, one-sided, no textures, white.
    static void Setup(const MaterialInstance* instance, Video::Context& context, int32 defaultProgram);

private:
    Object::ExternalPtr<Material> m_material;
    System::Color m_colour{0xFFFFFFFFu};
    mutable std::vector<Texture> m_textures;   // images of paths are filled in when first drawn
    Math::Vector4 m_parameters{1, 1, 1, 1};
};

}  // namespace Graphics
