#include "console/banner.h"

#include "console/screen_text.h"

namespace {

constexpr const char* kTitle = "Pemry License Exam Study Assistant";
constexpr unsigned kBoxWidth = 38;  // two edges around 36 inner characters

// Code page 437 single-line box drawing.
constexpr unsigned char kLine = 196, kTopLeft = 218, kTopRight = 191, kBottomLeft = 192,
                        kBottomRight = 217, kBranchLeft = 180, kBranchRight = 195;


}  // namespace

std::string banner_text(unsigned cols, Charset charset) {
    const unsigned left = cols >= kBoxWidth ? (cols - kBoxWidth) / 2 : 0;
    const unsigned right = cols >= left + kBoxWidth ? cols - left - kBoxWidth : 0;
    std::string out;
    out.append(left, ' ');
    append_glyphs(out, kTopLeft, 1, charset);
    append_glyphs(out, kLine, kBoxWidth - 2, charset);
    append_glyphs(out, kTopRight, 1, charset);
    out += '\n';

    append_glyphs(out, kLine, left, charset);
    append_glyphs(out, kBranchLeft, 1, charset);
    out += ' ';
    out += kTitle;
    out += ' ';
    append_glyphs(out, kBranchRight, 1, charset);
    append_glyphs(out, kLine, right, charset);

    out.append(left, ' ');
    append_glyphs(out, kBottomLeft, 1, charset);
    append_glyphs(out, kLine, kBoxWidth - 2, charset);
    append_glyphs(out, kBottomRight, 1, charset);
    out += "\n\n";
    return out;
}
