/*
 * Reads and writes materials and their instances, one Serialize serving both directions, and hands
 * an instance's images to the video context. Range checks run only on reading and only while
 * nothing has failed, so a bad value is not reported on top of an earlier error. The shader
 * parameters are not stored: they are derived from the colour and rebuilt after a read.
 */
#include "graphics/Material.h"

#include "graphics/ResourceText.h"
#include "io/Serializer.h"
#include "video/Context.h"
#include "video/VideoLimits.h"

OBJECT_REGISTER(Graphics::Material, "Object::External");
OBJECT_REGISTER(Graphics::MaterialInstance, "Object::External");

namespace Graphics {

bool Material::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_shader.Serialize(s, "shader");
    s.Serialize(m_blend, "blend");
    if (s.IsReading() && !s.HasFailed() && (m_blend < BlendNone || m_blend > BlendAdd))
        FailField(s, "blend", "blend must be 0 (none), 1 (alpha) or 2 (add)");
    s.Serialize(m_flagBit, "flagBit");
    if (s.IsReading() && !s.HasFailed() && (m_flagBit < 0 || m_flagBit > 31))
        FailField(s, "flagBit", "flagBit must be 0 to 31");
    s.Serialize(m_twoSided, "twoSided");
    return !s.HasFailed();
}

bool MaterialInstance::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    m_material.Serialize(s, "material");
    m_colour.Serialize(s, "colour");
    int32 count = GetTextureCount();
    if (s.BeginArray(count, "textures")) {
        if (s.IsReading()) {
            // The count comes from the stream, so it is checked before the list is sized. Setting
            // it to 0 leaves an empty list and keeps the loop below from running.
            if (count > Video::Limits::TextureStages) {
                FailField(s, "textures", System::String::Format("more than %i textures", Video::Limits::TextureStages));
                count = 0;
            }
            m_textures.assign(size_t(count), Texture());
        }
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            s.BeginRecord(nullptr);
            m_textures[size_t(i)].name.Serialize(s, "name");
            m_textures[size_t(i)].path.Serialize(s, "path");
            s.EndRecord();
        }
        s.EndArray();
    }
    if (s.IsReading()) BuildParameters();
    return !s.HasFailed();
}

// A replaced texture keeps its index, and with it the stage Setup binds it to. A new name is
// ignored once every stage is taken.
void MaterialInstance::AddTexture(const System::String& name, Video::ImageBuffer* image) {
    for (Texture& t : m_textures)
        if (t.name == name) {
            t.image = image;
            return;
        }
    if (int32(m_textures.size()) >= Video::Limits::TextureStages) return;
    Texture t;
    t.name = name;
    t.image = image;
    m_textures.push_back(t);
}

const MaterialInstance::Texture* MaterialInstance::FindTexture(const System::String& name) const {
    for (const Texture& t : m_textures)
        if (t.name == name) return &t;
    return nullptr;
}

void MaterialInstance::BuildParameters() {
    m_parameters = Math::Vector4(m_colour.RedF(), m_colour.GreenF(), m_colour.BlueF(), m_colour.AlphaF());
}

void MaterialInstance::Setup(Video::Context& context) const {
    // Stages past the last texture are set to null, so an image from an earlier draw does not stay
    // bound.
    for (int32 i = 0; i < Video::Limits::TextureStages; ++i)
        context.SetImageBuffer(i, i < GetTextureCount() ? m_textures[size_t(i)].image : nullptr);
}

}  // namespace Graphics
