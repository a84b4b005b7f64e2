/*
 * Reads a TrueType file through stb_truetype, measures text in pixels and rasterises glyphs on
 * demand into one atlas image. Layout goes through MeasureLine, which decodes UTF-8 and adds up
 * the advances from GetAdvance. Drawing goes through GetGlyph, which puts a new bitmap into the
 * atlas pixels in memory and marks them dirty; they reach the texture at the next GetAtlas call. A
 * full atlas is only flagged by GetGlyph, and GetAtlas then clears it. Without a loaded font the
 * same calls answer from fixed metrics.
 */
#include "ui/Font.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <stb_truetype.h>

#include "io/FileSystem.h"
#include "ui/UIConstants.h"

namespace UI {

namespace {
stbtt_fontinfo* Info(void* p) { return static_cast<stbtt_fontinfo*>(p); }
}

Font::Font() = default;

Font::~Font() { delete Info(m_info); }

Font& Font::Get() {
    // Never destroyed: its atlas lives on the device, which outlives every interface.
    static Font* font = [] {
        auto* f = new Font();
        // A variable that is set but empty counts as unset. A failed load still yields a usable
        // object, since the measuring methods test IsLoaded themselves.
        const char* path = std::getenv("STEADING_FONT");
        if (!f->Load(path && *path ? path : DefaultFontPath))
            std::fprintf(stderr, "steading: font %s not readable; text uses fixed metrics\n",
                         path && *path ? path : DefaultFontPath);
        return f;
    }();
    return *font;
}

bool Font::Load(const char* path) {
    std::vector<uint8> bytes;
    if (!path || !IO::FileSystem::ReadFile(System::String(path), IO::FileKinds::Font, bytes)) return false;
    auto* info = new stbtt_fontinfo();
    // The length test comes first because the calls after it read the header straight from the
    // buffer.
    if (bytes.size() < 12 || !stbtt_InitFont(info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        delete info;
        return false;
    }
    // The old font is released only once the new one has parsed, so a failed Load leaves an
    // earlier font working.
    delete Info(m_info);
    m_data = std::move(bytes);
    // stbtt keeps a pointer into the data: moving a vector keeps its buffer.
    info->data = m_data.data();
    m_info = info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    m_ascent = float(ascent);
    m_descent = float(descent);
    m_lineGap = float(gap);
    // Cached glyphs belong to the old face. The atlas pixels stay as they are and the pen goes on
    // from where it was, so the old bitmaps take up room until the next ClearAtlas.
    m_glyphs.clear();
    ++m_generation;
    return true;
}

// Factor from font units to pixels. The descent is negative below the baseline, so the subtraction
// adds the two: ascent 1900 and descent -500 at size 24 give 24 / 2400 = 0.01. The line gap takes
// no part.
float Font::Scale(float size) const {
    // The size is the line height: ascent to descent fills it.
    return IsLoaded() ? size / (m_ascent - m_descent) : 0.0f;
}

float Font::GetLineHeight(float size) const { return size; }

float Font::GetAscent(float size) const {
    if (!IsLoaded()) return size * 0.75f;
    return m_ascent * Scale(size);
}

float Font::GetAdvance(uint32 codepoint, uint32 previous, float size) const {
    if (!IsLoaded()) return float(CharacterWidth) * size / float(LineHeight);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(Info(m_info), int(codepoint), &advance, &bearing);
    // stb_truetype gives kerning in font units, as it does the advance, so both are added before
    // scaling.
    float kern = previous ? float(stbtt_GetCodepointKernAdvance(Info(m_info), int(previous), int(codepoint))) : 0.0f;
    return (float(advance) + kern) * Scale(size);
}

float Font::MeasureLine(std::string_view text, float size) const {
    float width = 0;
    uint32 previous = 0;
    for (size_t i = 0; i < text.size();) {
        uint32 c = DecodeUtf8(text, i);
        width += GetAdvance(c, previous, size);
        previous = c;
    }
    return width;
}

// Needs i below the text's size, and moves it on by at least one byte, so a loop over the text
// ends. A stray continuation byte or a sequence cut off by the end of the text costs one byte and
// gives U+FFFD.
uint32 Font::DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8>(text[k]); };
    uint8 b = byte(i);
    int32 extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The lead byte keeps 5, 4 or 3 value bits for 1, 2 or 3 continuation bytes. For C3 A9: C3 &
    // 1F = 3, then 3 << 6 | 29 (hex) = E9.
    uint32 c = extra == 0 ? b : b & (0x3F >> extra);
    for (int32 k = 1; k <= extra; ++k) {
        uint8 next = byte(i + size_t(k));
        if ((next & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence without consuming it, so it is decoded as
            // a character of its own next time.
            i += size_t(k);
            return 0xFFFD;
        }
        c = c << 6 | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

void Font::ClearAtlas() {
    if (!m_atlas.IsCreated())
        m_atlas.Create(0, Video::ImageBuffer::UsageDynamic, Video::ImageBuffer::FormatColour32, 1, FontAtlasSize,
                       FontAtlasSize, 1, 0, 0, 0);
    // Coverage lives in alpha over white, so glyphs take the colour of their vertices.
    m_atlas.Fill(0x00FFFFFFu);
    // A solid texel in the corner: untextured quads can share the atlas' batches.
    m_atlas.GetPixels()[0] = 0xFFFFFFFFu;
    m_glyphs.clear();
    // Starting at 2 keeps glyphs off the solid corner texel and leaves a blank texel beside it.
    m_penX = 2;
    m_penY = 2;
    m_rowHeight = 0;
    m_atlasDirty = true;
}

// The pointer leads into the glyph map. It survives later insertions, but not a Load or a
// ClearAtlas, which empty the map.
const Font::Glyph* Font::GetGlyph(uint32 codepoint, int32 size) {
    if (size <= 0 || size > MaxFontPixels) return nullptr;
    uint64 key = uint64(size) << 32 | codepoint;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return &found->second;
    if (!m_atlas.IsCreated()) ClearAtlas();
    Glyph glyph;
    // Cached without kerning, because the entry serves whatever character comes before it.
    glyph.advance = GetAdvance(codepoint, 0, float(size));
    if (IsLoaded()) {
        float scale = Scale(float(size));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(Info(m_info), int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
        int32 w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            // Glyphs are packed in rows with a free texel between them. A row is as tall as its
            // tallest glyph, and the next one starts below that.
            if (m_penX + w + 1 > FontAtlasSize) {
                m_penX = 2;
                m_penY += m_rowHeight + 1;
                m_rowHeight = 0;
            }
            if (m_penY + h + 1 > FontAtlasSize) {
                // Full: start again next frame rather than draw wrong glyphs now.
                m_overflowed = true;
                return nullptr;
            }
            m_coverage.assign(size_t(w) * size_t(h), 0);
            stbtt_MakeCodepointBitmap(Info(m_info), m_coverage.data(), w, h, w, scale, scale, int(codepoint));
            uint32* pixels = m_atlas.GetPixels();
            for (int32 row = 0; row < h; ++row)
                for (int32 col = 0; col < w; ++col)
                    pixels[size_t(m_penY + row) * FontAtlasSize + size_t(m_penX + col)] =
                        uint32(m_coverage[size_t(row) * size_t(w) + size_t(col)]) << 24 | 0x00FFFFFFu;
            glyph.x = x0;
            glyph.y = y0;
            glyph.width = w;
            glyph.height = h;
            const float texel = 1.0f / float(FontAtlasSize);
            glyph.u0 = float(m_penX) * texel;
            glyph.v0 = float(m_penY) * texel;
            glyph.u1 = float(m_penX + w) * texel;
            glyph.v1 = float(m_penY + h) * texel;
            m_penX += w + 1;
            if (h > m_rowHeight) m_rowHeight = h;
            m_atlasDirty = true;
        }
    } else if (codepoint > ' ') {
        // Fixed metrics: a solid box in the cell, so text still shows where it lies.
        glyph.x = 1;
        // At size 16 the ascent is 12, so the box starts 10 pixels above the baseline and is 10
        // tall, ending on it.
        glyph.y = -int32(GetAscent(float(size))) + 2;
        glyph.width = std::max(1, int32(glyph.advance) - 2);
        glyph.height = std::max(1, int32(GetAscent(float(size))) - 2);
        // All corners sample the centre of the solid texel that ClearAtlas sets, so the box is
        // filled evenly.
        glyph.u0 = glyph.v0 = glyph.u1 = glyph.v1 = 0.5f / float(FontAtlasSize);
    }
    return &m_glyphs.emplace(key, glyph).first->second;
}

Video::ImageBuffer* Font::GetAtlas() {
    // Clearing here drops the cached glyphs too, so pointers from earlier GetGlyph calls are no
    // longer valid after this.
    if (m_overflowed) {
        m_overflowed = false;
        ClearAtlas();
    }
    if (!m_atlas.IsCreated()) ClearAtlas();
    if (m_atlasDirty) {
        m_atlas.UploadPixels();
        m_atlasDirty = false;
    }
    return &m_atlas;
}

}  // namespace UI
