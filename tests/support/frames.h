// A screen's rows as the console would draw them for a window, as plain strings: for
// tests of whole screens.
#pragma once

#include <string>
#include <vector>

#include "console/frame.h"

// Each row's text.
std::vector<std::string> row_texts(const Frame& frame);

// The rows that a window of `size` shows of the screen `draw` writes for `model`, from
// its first page (or from the paged part's row `top`).
template <typename Model>
std::vector<std::string> screen_rows(const Model& model, void (*draw)(const Model&, Size, FrameWriter&), Size size,
                                     int top = 0, Charset charset = Charset::utf8) {
    Frame content;
    FrameWriter out(content, size.cols, charset);
    draw(model, size, out);
    Frame shown;
    lay_out(content, size, top, charset, shown);
    return row_texts(shown);
}
