// Small pictures made in the test, encoded the way real figure files are.
#pragma once

#include <string>
#include <vector>

// A PNG of `width` x `height` pixels, four bytes each (red, green, blue, alpha).
std::string png_file(int width, int height, const std::vector<unsigned char>& rgba);
// A JPEG of `width` x `height` pixels, three bytes each (red, green, blue), at quality 95.
std::string jpeg_file(int width, int height, const std::vector<unsigned char>& rgb);
// `count` pixels of one colour, `channels` bytes each.
std::vector<unsigned char> solid(int count, std::vector<unsigned char> colour);

// A row of character art as the screen shows it: every escape sequence (CSI, as Chafa
// writes its colours) dropped.
std::string visible_text(const std::string& row);
// The cells of a visible row, one string each (one character, 1 to 4 bytes).
std::vector<std::string> cells_of(const std::string& text);
