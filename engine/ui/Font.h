#pragma once
// The interface's typeface: DejaVu Sans read with stb_truetype. Layout measures real glyph
// advances (with kerning) in the headless build as in the window, so the same text gives the
// same sizes everywhere; glyphs are drawn into one atlas texture the first time a size of them
// is needed. Without the font file text falls back to fixed metrics (one message says so), so
// a machine without fonts still lays out and runs. Main thread only.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "system/Types.h"
#include "video/ImageBuffer.h"

namespace UI {

class Font {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;   // in the atlas
        int32 x = 0, y = 0;                      // offset of the bitmap from the pen, y from the baseline
        int32 width = 0, height = 0;             // bitmap pixels (0 for a blank glyph)
        float advance = 0;                       // pixels
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The interface font, loaded on first use.
    static Font& Get();

    // Loads a TrueType file; false (fixed metrics from then on) when it cannot be read.
    bool Load(const char* path);
    bool IsLoaded() const { return !m_data.empty(); }
    // Counts the fonts loaded into this one: a text measured under another count is measured again.
    uint32 GetGeneration() const { return m_generation; }

    // Pixels from one baseline to the next, and from the top of a line to its baseline, at a size
    // (the line height in pixels).
    float GetLineHeight(float size) const;
    float GetAscent(float size) const;
    // Pen advance of a character, kerning against the one before it (0 for none).
    float GetAdvance(uint32 codepoint, uint32 previous, float size) const;
    // Width of one line of UTF-8 text (no line breaks inside), in pixels.
    float MeasureLine(std::string_view text, float size) const;

    // The glyph of a character at an integer pixel size, drawn into the atlas if new. Null
    // when the atlas cannot take it (it is then cleared for the next frame).
    const Glyph* GetGlyph(uint32 codepoint, int32 size);
    // The atlas texture (coverage in alpha, white colour); uploads what was added since the last call.
    Video::ImageBuffer* GetAtlas();

    // The next character of UTF-8 text at position i (advanced past it); U+FFFD for a bad byte.
    static uint32 DecodeUtf8(std::string_view text, size_t& i);

private:
    float Scale(float size) const;
    void ClearAtlas();

    std::vector<uint8> m_data;   // the font file; stb_truetype reads it in place
    void* m_info = nullptr;      // stbtt_fontinfo
    uint32 m_generation = 1;
    float m_ascent = 0, m_descent = 0, m_lineGap = 0;   // font units
    std::unordered_map<uint64, Glyph> m_glyphs;         // (size << 32 | codepoint)
    Video::ImageBuffer m_atlas;
    std::vector<uint8> m_coverage;   // scratch for one glyph
    int32 m_penX = 0, m_penY = 0, m_rowHeight = 0;
    bool m_atlasDirty = false;
    bool m_overflowed = false;
};

}  // namespace UI
