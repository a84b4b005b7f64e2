#pragma once
// Lays UTF-8 text out in lines: breaks at line feeds and, when a width is given, between words
// (a word wider than the line breaks between characters). Widths come from the interface font,
// so measuring and drawing agree.
#include <string_view>
#include <vector>

#include "system/Types.h"

namespace UI {

struct TextLine {
    size_t begin = 0;   // byte range in the text
    size_t end = 0;
    float width = 0;    // pixels
};

// maxWidth <= 0: lines break only at line feeds. lines is cleared first.
void BreakLines(std::string_view text, float size, float maxWidth, std::vector<TextLine>& lines);

// Width and height of the text without breaking, at a size, rounded up to whole units.
void MeasureText(std::string_view text, float size, int32& width, int32& height);

// The first line of the text as it fits maxWidth pixels: whole when it fits, else cut between
// characters and ended with an ellipsis (only the ellipsis when not even one character fits
// beside it). Answers whether it was cut.
bool CutToWidth(std::string_view text, float size, float maxWidth, std::string& out);

}  // namespace UI
