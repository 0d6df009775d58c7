// Draws the sample pool's figure circuit-1.png: a battery B1, a switch S1 (open) and two
// resistors R1 and R2 in one loop, black on white, 200 x 120 pixels, grey edges.
//
//   make-circuit OUTPUT.png
//
// make builds it as build/tests/figures/make_circuit (a test holds circuit-1.png to what
// it draws); by hand: g++ -std=c++20 make-circuit.cpp $(pkg-config --cflags --libs libpng)
//
// The figure is drawn four times larger on a grid of ink and paper, and each pixel of the
// picture is the share of ink in its 4 x 4 cells, so that slanted lines come out smooth.
// The same program always writes the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 120;
constexpr int kScale = 4;
constexpr double kLine = 2.0;  // the width of a wire, in pixels of the picture

struct Canvas {
    int width = kWidth * kScale;
    int height = kHeight * kScale;
    std::vector<unsigned char> ink = std::vector<unsigned char>(width * height, 0);

    // Every cell whose centre, in pixels of the picture, satisfies `inside`.
    template <typename Inside>
    void paint(Inside inside) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inside((x + 0.5) / kScale, (y + 0.5) / kScale)) ink[y * width + x] = 1;
    }
};

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void line(Canvas& c, double ax, double ay, double bx, double by, double width = kLine) {
    c.paint([&](double x, double y) { return distance_to_segment(x, y, ax, ay, bx, by) <= width / 2; });
}

void ring(Canvas& c, double cx, double cy, double radius) {
    c.paint([&](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) <= kLine / 2; });
}

// The outline of a rectangle whose wires run through its middle.
void box(Canvas& c, double left, double top, double right, double bottom) {
    line(c, left, top, right, top);
    line(c, right, top, right, bottom);
    line(c, right, bottom, left, bottom);
    line(c, left, bottom, left, top);
}

// A 5 x 7 dot font for the labels, each dot 2 x 2 pixels of the picture.
struct Glyph {
    char c;
    const char* rows[7];
};
constexpr Glyph kFont[] = {
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'+', {"00000", "00100", "00100", "11111", "00100", "00100", "00000"}},
};
constexpr int kDot = 2;

void label(Canvas& c, double left, double top, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const Glyph& glyph : kFont) {
            if (glyph.c != text[i]) continue;
            const double x0 = left + static_cast<double>(i) * 6 * kDot;
            c.paint([&](double x, double y) {
                const int col = static_cast<int>(std::floor((x - x0) / kDot));
                const int row = static_cast<int>(std::floor((y - top) / kDot));
                return col >= 0 && col < 5 && row >= 0 && row < 7 && glyph.rows[row][col] == '1';
            });
        }
    }
}

void draw_circuit(Canvas& c) {
    const double left = 41, right = 177, top = 38, bottom = 104;

    // B1 on the left wire: the long plate is the positive one.
    const double cell = (top + bottom) / 2;
    line(c, left, top, left, cell - 6);
    line(c, left, cell + 6, left, bottom);
    line(c, left - 13, cell - 6, left + 13, cell - 6);
    line(c, left - 7, cell + 6, left + 7, cell + 6, 2 * kLine);
    label(c, left - 26, cell - 21, "+");
    label(c, left + 14, cell - 3, "B1");

    // S1 on the top wire, open: the lever rises from its left contact.
    const double s_left = left + 26, s_right = left + 54;
    line(c, left, top, s_left - 3, top);
    ring(c, s_left, top, 3);
    ring(c, s_right, top, 3);
    line(c, s_left + 2, top - 2, s_right - 2, top - 15);
    label(c, s_left + 3, top + 8, "S1");

    // R1 further along the top wire.
    const double r1_left = left + 78, r1_right = left + 110;
    line(c, s_right + 3, top, r1_left, top);
    box(c, r1_left, top - 7, r1_right, top + 7);
    line(c, r1_right, top, right, top);
    label(c, r1_left + 5, top - 23, "R1");

    // R2 on the right wire.
    const double r2_top = top + 16, r2_bottom = top + 50;
    line(c, right, top, right, r2_top);
    box(c, right - 7, r2_top, right + 7, r2_bottom);
    line(c, right, r2_bottom, right, bottom);
    label(c, right - 34, (r2_top + r2_bottom) / 2 - 7, "R2");

    line(c, right, bottom, left, bottom);
}

// Grey levels, 255 for paper and 0 for ink.
std::vector<unsigned char> picture(const Canvas& c) {
    std::vector<unsigned char> grey(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int inked = 0;
            for (int sy = 0; sy < kScale; ++sy)
                for (int sx = 0; sx < kScale; ++sx) inked += c.ink[(y * kScale + sy) * c.width + x * kScale + sx];
            grey[y * kWidth + x] = static_cast<unsigned char>(255 - (255 * inked + kScale * kScale / 2) / (kScale * kScale));
        }
    return grey;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-circuit OUTPUT.png\n");
        return 2;
    }
    Canvas canvas;
    draw_circuit(canvas);
    const std::vector<unsigned char> grey = picture(canvas);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&image, argv[1], 0, grey.data(), 0, nullptr)) {
        std::fprintf(stderr, "make-circuit: %s: %s\n", argv[1], image.message);
        return 1;
    }
    return 0;
}
