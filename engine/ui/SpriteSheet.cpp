/*
 * Holds the rectangles of a sheet's sprites and answers lookups by name, by index and as texture
 * coordinates. m_sprites is the data and m_byName an index derived from it, so whatever changes
 * the vector has to call Reindex afterwards. Reindex also marks the layouts, because elements take
 * their size from sprites. The stream gives the sheet's size before the sprites, and reading
 * relies on that to check them.
 */
#include "ui/SpriteSheet.h"

#include "ui/Element.h"

#include "io/Serializer.h"
#include "ui/FieldError.h"
#include "object/ExternalPtr.h"

namespace UI {

OBJECT_REGISTER(SpriteSheet, "Object::External");

// --- SpriteSheet ---------------------------------------------------------------------------

SpriteSheet::SpriteSheet(void* materialInstance, int32 width, int32 height, const System::String& name,
                         const System::String& fileName)
    : m_materialInstance(materialInstance), m_width(width), m_height(height), m_name(name), m_fileName(fileName) {}

bool SpriteSheet::Serialize(IO::Stream& stream) {
    IO::Serializer s(stream, GetFileVersion());
    Object::ExternalPtr<Object::External>::Serialize(s, m_material, "material");
    s.Serialize(m_width, "width");
    s.Serialize(m_height, "height");
    if (s.IsReading() && !s.HasFailed() && (m_width < 0 || m_height < 0))
        Detail::FailField(s, "height", "a sprite sheet's size cannot be negative");
    int32 count = GetSpriteCount();
    if (s.BeginArray(count, "sprites", 17)) {
        if (s.IsReading()) m_sprites.assign(count, SpriteInfo());
        for (int32 i = 0; i < count && !s.HasFailed(); ++i) {
            SpriteInfo& info = m_sprites[i];
            s.BeginRecord();
            s.Serialize(info.name, "name");
            s.Serialize(info.x, "x");
            s.Serialize(info.y, "y");
            s.Serialize(info.width, "w");
            s.Serialize(info.height, "h");
            s.EndRecord();
            // A sprite may touch the border: x 252 and width 4 fit a width of 256. The sums are
            // 64-bit so that large values cannot wrap round and pass.
            if (s.IsReading() && !s.HasFailed() &&
                (info.x < 0 || info.y < 0 || info.width < 0 || info.height < 0 ||
                 int64(info.x) + info.width > m_width || int64(info.y) + info.height > m_height))
                Detail::FailField(s, "h", "sprite \"" + info.name + "\" lies outside the sheet");
        }
    }
    s.EndArray();
    // Done after a failed read as well, so the names always match whatever records are in the
    // vector.
    if (s.IsReading()) Reindex();
    return !s.HasFailed();
}

void SpriteSheet::Reindex() {
    Element::MarkAllLayouts();   // a sprite of another size resizes whatever shows it
    m_byName.clear();
    for (int32 i = 0; i < GetSpriteCount(); ++i)
        if (!m_sprites[i].name.IsEmpty()) m_byName.emplace(m_sprites[i].name.str(), i);   // first one wins
}

int32 SpriteSheet::FindSprite(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? -1 : it->second;
}

// The pointer refers into m_sprites, so adding a sprite or growing the list can invalidate it.
const SpriteSheet::SpriteInfo* SpriteSheet::GetSpriteInfo(int32 index) const {
    if (index < 0 || index >= GetSpriteCount()) return nullptr;
    return &m_sprites[index];
}

SpriteSheet::UVs SpriteSheet::GetUVs(int32 index) const {
    UVs uv;
    const SpriteInfo* info = GetSpriteInfo(index);
    if (!info || m_width <= 0 || m_height <= 0) return uv;
    // On a sheet 256 wide, a sprite at x 64 with width 32 runs from 0.25 to 0.375.
    uv.u0 = float(info->x) / float(m_width);
    uv.v0 = float(info->y) / float(m_height);
    uv.u1 = float(info->x + info->width) / float(m_width);
    uv.v1 = float(info->y + info->height) / float(m_height);
    return uv;
}

namespace {
// How far (in texels) a drawn edge moves inwards so that the first and last pixel centres land
// on the first and last texel centres: then a linear filter reads only the sprite's own texels.
float SampleInset(int32 texels, float pixels) {
    // Also keeps the divisor below above zero.
    if (pixels <= float(texels) || pixels <= 1.0f) return 0.0f;
    // For 4 texels over 7 pixels this is 0.5 * 3 / 6 = 0.25. The edges run from 0.25 to 3.75, half
    // a texel per pixel, so the outer pixel centres fall on 0.5 and 3.5.
    return 0.5f * (pixels - float(texels)) / (pixels - 1.0f);
}
}  // namespace

SpriteSheet::UVs SpriteSheet::GetUVs(int32 index, float width, float height) const {
    UVs uv = GetUVs(index);
    const SpriteInfo* info = GetSpriteInfo(index);
    if (!info || m_width <= 0 || m_height <= 0) return uv;
    // The axes are handled apart: a sprite stretched only in width keeps its v edges.
    const float du = SampleInset(info->width, width) / float(m_width);
    const float dv = SampleInset(info->height, height) / float(m_height);
    uv.u0 += du, uv.u1 -= du;
    uv.v0 += dv, uv.v1 -= dv;
    return uv;
}

int32 SpriteSheet::AddSpriteInfo(const SpriteInfo& info) {
    m_sprites.push_back(info);
    Reindex();
    return GetSpriteCount() - 1;
}

bool SpriteSheet::SetSpriteInfo(int32 index, const SpriteInfo& info) {
    if (index < 0) return false;
    // Setting index 5 in a list of 2 makes 6 entries; 2 to 4 have no name and no size, and Reindex
    // leaves them out of the names.
    if (index >= GetSpriteCount()) m_sprites.resize(index + 1);
    m_sprites[index] = info;
    Reindex();
    return true;
}

}  // namespace UI
