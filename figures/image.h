// A figure's file: where it is, and the pixels it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Limits that keep an outsized or hostile file from taking the program's memory: a figure
// is a diagram, far smaller than either.
inline constexpr std::size_t kMaxFigureFileBytes = 32u << 20;
inline constexpr int kMaxFigureSide = 4096;  // pixels, across and down

// Decoded pixels: three bytes (red, green, blue) per pixel, rows from the top, no padding.
// A transparent part of the picture is laid on white, as on the paper a diagram is
// drawn on, so that dark lines on nothing stay visible on a dark terminal.
struct FigureImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Decodes a PNG or a JPEG image, told apart by their first bytes, whatever the file is
// called. False with the reason in `*err` (no file name, no line end) otherwise.
bool decode_image(std::string_view bytes, FigureImage& image, std::string* err);

// The first of `places` that exists, in `path`. False, with a message naming the figure
// and every place looked in, when none does; a place that cannot be looked at (a folder
// that may not be searched) is reported as it is, with the system's reason.
bool locate_figure(const std::vector<std::string>& places, std::string& path, std::string* err);

// Reads and decodes the file at `path`, a plain file of at most kMaxFigureFileBytes. False
// with a message naming the file and the reason.
bool load_image(const std::string& path, FigureImage& image, std::string* err);
