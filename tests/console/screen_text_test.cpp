#include "console/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string pool(const std::string& bytes, Charset charset = Charset::utf8) {
    std::string out;
    pool_text_to_screen(bytes, charset, out);
    return out;
}

TEST(ScreenText, ProgramGlyphsAreTheirUnicodeCharacters) {
    const std::vector<std::pair<unsigned char, std::string>> glyphs = {
        {196, "─"}, {218, "┌"}, {191, "┐"}, {192, "└"}, {217, "┘"}, {180, "┤"},
        {195, "├"}, {16, "►"},  {17, "◄"},  {'A', "A"}, {127, "⌂"}, {0, " "},
        // The codes that the console acted on stay what they are.
        {7, "\a"}, {8, "\b"}, {9, "\t"}, {10, "\n"}, {13, "\r"},
    };
    for (const auto& [code, utf8] : glyphs) EXPECT_EQ(cp437_glyph(code), utf8) << int(code);
}

TEST(ScreenText, ATextIsUtf8WhenAllOfItIsElseCodePage437) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ohm's law: U = R * I\r\n\ta)", "Ohm's law: U = R * I\r\n\ta)"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "café € 😀"},
        {"10 \xc2\xb5" "F at 20 \xc2\xb0" "C", "10 µF at 20 °C"},  // µ and ° in UTF-8
        {"10 \xe6" "F at 20 \xf8" "C", "10 µF at 20 °C"},          // and in code page 437
        {"caf\x82", "café"},
        // Code page 437 box drawing whose pairs of bytes would read as UTF-8 characters.
        {"\xda\xc4\xc4\xbf  \xc9\xcd\xbb", "┌──┐  ╔═╗"},
        {"\xc4\xbf", "Ŀ"},                  // all of it UTF-8: the UTF-8 reading holds
        {"\xc4\xbf \xff", "─┐ \u00a0"},     // one stray byte: code page 437 throughout
        {"caf\xc3\xa9 \xb0", "caf├⌐ ░"},    // valid UTF-8 and a byte that is not
        {"\xc0\xaf", "└»"},                 // overlong form
        {"\xed\xa0\x80", "φáÇ"},            // surrogate
        {"\xf4\x90\x80\x80", "⌠ÉÇÇ"},       // beyond U+10FFFF
        {"\xc2\x9b", "┬¢"},                 // a C1 control, the 8-bit CSI
        {"\x1b[2J\x1b]0;title\a", "←[2J←]0;title•"},  // no escape sequence reaches the terminal
        // Neither a bell, a backspace nor a carriage return of its own acts; CR LF ends a line.
        {"ring\a back\b over\rwritten\r\r\nnext\r", "ring• back◘ over♪written\r\r\nnext♪"},
        {std::string("a\0b\x7f", 4), "a b⌂"},
        {"\x10 \x11", "► ◄"},
        {"end \xe2\x82", "end Γé"},          // cut off at the end of the text
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(pool(bytes), shown) << testing::PrintToString(bytes);
}

TEST(ScreenText, AnAsciiTerminalGetsLookAlikesAndOneQuestionMarkACharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain text,\r\n\tas it is.\a", "Plain text,\r\n\tas it is.*"},
        {"caf\xc3\xa9 \xe2\x82\xac \xe6\xbc\xa2", "caf? ? ?"},      // UTF-8: a ? each
        {"\xda\xc4\xc4\xbf  \xc9\xcd\xbb \xb3", "+--+  +=+ |"},   // code page 437 boxes
        {"10 \xe6" "F, 20 \xf8" "C, caf\x82, \x9c" "5", "10 uF, 20 oC, cafe, L5"},
        {"\x1b[2J \x10\x11 \x7f", "<[2J >< ?"},
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(pool(bytes, Charset::ascii), shown) << testing::PrintToString(bytes);
    for (unsigned code = 0; code < 256; ++code) {
        const unsigned char c = static_cast<unsigned char>(code);
        EXPECT_GE(cp437_ascii(c), ' ') << code;
        EXPECT_LE(cp437_ascii(c), '~') << code;
    }
    EXPECT_EQ(cp437_glyph(196, Charset::ascii) + cp437_glyph(218, Charset::ascii) + cp437_glyph(179, Charset::ascii),
              "-+|");
}

TEST(ScreenText, WidthsAreColumnsNotBytes) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"abc", 3},     {"┌──┐", 4},      {"► 12 open questions ◄", 21},
        {"café", 4},    {"e\xcc\x81", 1},  {"漢字", 4},
        {"a\nb\r\a", 2}, {"\xff\xfe", 2},
    };
    for (const auto& [text, columns] : cases) EXPECT_EQ(text_columns(text), columns) << text;
}

}  // namespace
