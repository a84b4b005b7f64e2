#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/Font.h"

namespace UI {

void BreakLines(std::string_view text, float size, float maxWidth, std::vector<TextLine>& lines) {
    lines.clear();
    const Font& font = Font::Get();
    TextLine line;
    // Where the line may end: after a space (which the line drops) or after a slash (which it
    // keeps, so that a path breaks between its folders rather than inside a name).
    size_t lastBreak = std::string_view::npos;   // byte where the next line would begin
    size_t endAtBreak = 0;                       // byte where this line would end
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
                // Back to the last break: the word moves down whole.
                TextLine done{line.begin, endAtBreak, widthAtBreak};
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
            endAtBreak = at;
            widthAtBreak = line.width;
        }
        line.width += advance;
        if (c == '/' && i < text.size() && text[i] != ' ' && text[i] != '\n') {
            lastBreak = i;
            endAtBreak = i;
            widthAtBreak = line.width;
        }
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

bool CutToWidth(std::string_view text, float size, float maxWidth, std::string& out) {
    const size_t feed = text.find('\n');
    const std::string_view line = feed == std::string_view::npos ? text : text.substr(0, feed);
    const Font& font = Font::Get();
    if (font.MeasureLine(line, size) <= maxWidth) {
        out.assign(line);
        return feed != std::string_view::npos;
    }
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6";
    const float room = maxWidth - font.MeasureLine(Ellipsis, size);
    size_t keep = 0;
    float width = 0;
    uint32 previous = 0;
    for (size_t i = 0; i < line.size();) {
        const uint32 c = Font::DecodeUtf8(line, i);
        width += font.GetAdvance(c, previous, size);
        if (width > room) break;
        keep = i;
        previous = c;
    }
    // No space left dangling before the ellipsis.
    while (keep > 0 && line[keep - 1] == ' ') --keep;
    out.assign(line.substr(0, keep));
    out.append(Ellipsis);
    return true;
}

}  // namespace UI
