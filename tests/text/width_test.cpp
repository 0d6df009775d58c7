#include "text/width.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

TEST(TextColumns, CountsCharactersAsTheTerminalShowsThem) {
    const struct {
        std::string text;
        int columns;
    } cases[] = {
        {"", 0},
        {"Watt", 4},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 3},                 // äöü: two bytes, one column each
        {"\xCE\xA9 \xC2\xB5" "F", 4},                      // Ω µF
        {"e\xCC\x81", 1},                                  // e and a combining acute accent
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},                   // 日本: wide
        {"\xF0\x9F\x94\x8C", 2},                           // an emoji (electric plug)
        {"\xEF\xBB\xBF" "a", 1},                           // a byte order mark takes none
        {"\xFF\xFE" "a", 3},                               // not UTF-8: a column a byte
        {"\xE6\x97", 2},                                   // a cut sequence: a column a byte
        {"\xC0\xAF", 2},                                   // an overlong form is no character
        {"a\tb\r\n\x1b\x7f", 2},                           // control characters take none
    };
    for (const auto& c : cases) EXPECT_EQ(text_columns(c.text), c.columns) << c.text;
}

}  // namespace
