#include "console/banner.h"

#include "console/screen_text.h"

namespace {

constexpr const char* kTitle = "Pemry License Exam Study Assistant";
constexpr unsigned kBoxWidth = 38;  // two edges around 36 inner characters

// Code page 437 single-line box drawing.
constexpr unsigned char kLine = 196, kTopLeft = 218, kTopRight = 191, kBottomLeft = 192,
                        kBottomRight = 217, kBranchLeft = 180, kBranchRight = 195;

void repeat(std::string& out, unsigned char cp437, unsigned count, Charset charset) {
    const std::string glyph = cp437_glyph(cp437, charset);
    for (unsigned i = 0; i < count; ++i) out += glyph;
}

}  // namespace

std::string banner_text(unsigned cols, Charset charset) {
    const unsigned left = cols >= kBoxWidth ? (cols - kBoxWidth) / 2 : 0;
    const unsigned right = cols >= left + kBoxWidth ? cols - left - kBoxWidth : 0;
    std::string out;
    out.append(left, ' ');
    repeat(out, kTopLeft, 1, charset);
    repeat(out, kLine, kBoxWidth - 2, charset);
    repeat(out, kTopRight, 1, charset);
    out += '\n';

    repeat(out, kLine, left, charset);
    repeat(out, kBranchLeft, 1, charset);
    out += ' ';
    out += kTitle;
    out += ' ';
    repeat(out, kBranchRight, 1, charset);
    repeat(out, kLine, right, charset);

    out.append(left, ' ');
    repeat(out, kBottomLeft, 1, charset);
    repeat(out, kLine, kBoxWidth - 2, charset);
    repeat(out, kBottomRight, 1, charset);
    out += "\n\n";
    return out;
}
