#pragma once
// A texture divided into named sprites. In resource text:
//
//     SpriteSheet {
//         material = ref "Material/UI/UIMaterial.rsc"     # or null
//         width = 256  height = 256
//         sprites = [ { name = "White" x = 0 y = 0 w = 4 h = 4 } ... ]
//     }
//
// A sheet can also be made in code over a material instance (a save's thumbnail).
#include <unordered_map>
#include <vector>

#include "object/External.h"
#include "system/String.h"

namespace UI {

class SpriteSheet : public Object::External {
    OBJECT_RESOURCE_TYPE(SpriteSheet)

    struct SpriteInfo {
        System::String name;
        int32 x = 0, y = 0, width = 0, height = 0;   // texels
    };
    struct UVs {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    SpriteSheet() = default;
    // A sheet over a material instance made at run time, of the texture's size.
    SpriteSheet(void* materialInstance, int32 width, int32 height, const System::String& name,
                const System::String& fileName);

    int32 GetFileVersion() const override { return 1; }
    bool Serialize(IO::Stream& stream) override;

    int32 GetWidth() const { return m_width; }
    int32 GetHeight() const { return m_height; }
    int32 GetSpriteCount() const { return static_cast<int32>(m_sprites.size()); }
    // -1 when the sheet has no sprite of that name.
    int32 FindSprite(std::string_view name) const;
    // Null outside the range.
    const SpriteInfo* GetSpriteInfo(int32 index) const;
    // Texture coordinates of a sprite (all 0 outside the range or on an empty texture).
    UVs GetUVs(int32 index) const;
    // The same for a sprite drawn over width x height pixels: when drawn larger than its texels
    // the edges move inwards just enough that the filter never reaches past the sprite into
    // its neighbour on the sheet; at its own size or smaller they stay where they are.
    UVs GetUVs(int32 index, float width, float height) const;

    // The drawing material: a resource, or the instance given at run time (owned by the caller).
    Object::External* GetMaterial() const { return m_material; }
    void* GetMaterialInstance() const { return m_materialInstance; }
    const System::String& GetName() const { return m_name; }
    const System::String& GetFileName() const { return m_fileName; }

    // Appends a sprite; answers its index.
    int32 AddSpriteInfo(const SpriteInfo& info);
    // Replaces sprite index (growing the list with empty sprites up to it); false when negative.
    bool SetSpriteInfo(int32 index, const SpriteInfo& info);

private:
    void Reindex();

    Object::External* m_material = nullptr;
    void* m_materialInstance = nullptr;
    int32 m_width = 0;
    int32 m_height = 0;
    System::String m_name;
    System::String m_fileName;
    std::vector<SpriteInfo> m_sprites;
    std::unordered_map<std::string, int32> m_byName;
};

}  // namespace UI
