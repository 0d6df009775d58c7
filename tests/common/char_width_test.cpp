#include "common/char_width.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(CharColumns, NarrowWideAndZeroWidthCharacters) {
    const std::pair<char32_t, int> cases[] = {
        {U'A', 1},     {U'\u00E9', 1},  {U'\u2500', 1},  {U'\u25BA', 1},  // Latin, box, triangle
        {U'\u0301', 0}, {U'\u200B', 0}, {U'\uFEFF', 0},                  // combining, zero width
        {U'\u4E2D', 2}, {U'\uAC00', 2}, {U'\uFF21', 2},                  // CJK, Hangul, fullwidth
        {U'\u26A1', 2}, {U'\U0001F600', 2},                              // emoji
        {U'\u2E7F', 1}, {U'\U0001F650', 1},                              // just outside a range
    };
    for (const auto& [c, columns] : cases) EXPECT_EQ(char_columns(c), columns) << std::hex << static_cast<std::uint32_t>(c);
}

}  // namespace
