#include "console/banner.h"

namespace {

constexpr char kTitle[] = "Pemry License Exam Study Assistant";
constexpr int kBoxWidth = 38;  // two edges around 36 inner characters

// Code page 437 single-line box drawing.
constexpr unsigned char kLine = 196, kTopLeft = 218, kTopRight = 191, kBottomLeft = 192,
                        kBottomRight = 217, kBranchLeft = 180, kBranchRight = 195;

}  // namespace

void write_banner(FrameWriter& out) {
    const int cols = out.cols();
    if (cols < kBoxWidth) {
        // All of it spare: a window this narrow and short has no row to give to a title.
        const std::size_t first = out.rows() - 1;
        out.text(kTitle);
        out.finish_row();
        out.glyphs(kLine, cols);  // the full rule ends its row
        out.mark_spare(first, out.rows() - 1);
        out.text("\n");
        return;
    }
    const int left = (cols - kBoxWidth) / 2;
    const int right = cols - left - kBoxWidth;
    out.print("%*s", left, "");
    out.glyphs(kTopLeft, 1);
    out.glyphs(kLine, kBoxWidth - 2);
    out.glyphs(kTopRight, 1);
    out.mark_spare(out.rows() - 1, out.rows());
    out.finish_row();  // at 38 columns the box fills the row, which then ends by itself

    out.glyphs(kLine, left);
    out.glyphs(kBranchLeft, 1);
    out.print(" %s ", kTitle);
    out.glyphs(kBranchRight, 1);
    out.glyphs(kLine, right);  // the row is full: the next one begins

    out.print("%*s", left, "");
    out.glyphs(kBottomLeft, 1);
    out.glyphs(kLine, kBoxWidth - 2);
    out.glyphs(kBottomRight, 1);
    out.mark_spare(out.rows() - 1, out.rows());
    out.finish_row();
    out.text("\n");
}
