#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/Font.h"

namespace UI {

void BreakLines(std::string_view text, float size, float maxWidth, std::vector<TextLine>& lines) {
    lines.clear();
    const Font& font = Font::Get();
    TextLine line;
    size_t lastBreak = std::string_view::npos;   // byte after the last space of the line
    float widthAtBreak = 0;
    uint32 previous = 0;
    for (size_t i = 0; i < text.size();) {
        size_t at = i;
        uint32 c = Font::DecodeUtf8(text, i);
        if (c == '\n') {
            line.end = at;
            lines.push_back(line);
            line = TextLine{i, i, 0};
            lastBreak = std::string_view::npos;
            previous = 0;
            continue;
        }
        float advance = font.GetAdvance(c, previous, size);
        if (maxWidth > 0 && line.width + advance > maxWidth && at > line.begin && c != ' ') {
            if (lastBreak != std::string_view::npos && lastBreak > line.begin) {
                // Back to the last space: the word moves down whole.
                TextLine done{line.begin, lastBreak - 1, widthAtBreak};
                lines.push_back(done);
                line.begin = lastBreak;
                line.width = font.MeasureLine(text.substr(lastBreak, at - lastBreak), size);
                previous = 0;
                advance = font.GetAdvance(c, at > lastBreak ? static_cast<uint8>(text[at - 1]) : 0, size);
            } else {
                line.end = at;
                lines.push_back(line);
                line = TextLine{at, at, 0};
                advance = font.GetAdvance(c, 0, size);
            }
            lastBreak = std::string_view::npos;
        }
        if (c == ' ') {
            lastBreak = i;
            widthAtBreak = line.width;
        }
        line.width += advance;
        previous = c;
    }
    line.end = text.size();
    lines.push_back(line);
}

void MeasureText(std::string_view text, float size, int32& width, int32& height) {
    width = 0;
    height = 0;
    if (text.empty()) return;
    // Line by line without keeping them: layouts measure text every frame and must not allocate.
    const Font& font = Font::Get();
    float widest = 0;
    int32 lines = 0;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        widest = std::max(widest, font.MeasureLine(text.substr(start, end == std::string_view::npos ? end : end - start), size));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    width = static_cast<int32>(std::ceil(widest - 0.001f));
    height = lines * static_cast<int32>(std::ceil(font.GetLineHeight(size)));
}

}  // namespace UI
