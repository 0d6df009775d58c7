#include "console/screen_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string pool(const std::string& bytes) {
    PoolText text;
    std::string out;
    text.convert(bytes.data(), bytes.size(), out);
    text.finish(out);
    return out;
}

// The same through one PoolText, handed over in the pieces that end at `cuts`.
std::string pool_in_pieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    PoolText text;
    std::string out;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        text.convert(bytes.data() + from, cut - from, out);
        from = cut;
    }
    text.convert(bytes.data() + from, bytes.size() - from, out);
    text.finish(out);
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

TEST(ScreenText, PoolBytesPassAsUtf8OrShowAsCodePage437) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ohm's law: U = R * I\r\n\ta)", "Ohm's law: U = R * I\r\n\ta)"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "café € 😀"},
        {"caf\x82", "café"},                // a code page 437 pool
        {"\xc4\xc4\xc4", "───"},            // lead bytes that are no UTF-8
        {"\xda\xc4\xc4", "┌──"},
        {"\xc4\xbf", "Ŀ"},                 // valid UTF-8 wins over code page 437
        {"\xc0\xaf", "└»"},                 // overlong form
        {"\xed\xa0\x80", "φáÇ"},            // surrogate
        {"\xf4\x90\x80\x80", "⌠ÉÇÇ"},       // beyond U+10FFFF
        {"\xc2\x9b", "┬¢"},                 // C1 control, the 8-bit CSI
        {"\x1b[2J\x1b]0;title\a", "←[2J←]0;title\a"},  // no escape sequence reaches the terminal
        {std::string("a\0b\x7f", 4), "a b⌂"},
        {"\x10 \x11", "► ◄"},
        {"end \xe2\x82", "end Γé"},         // cut off at the end of the text
    };
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(pool(bytes), shown) << testing::PrintToString(bytes);
}

TEST(ScreenText, ASequenceSplitBetweenCallsIsStillOneCharacter) {
    const std::string bytes = "A\xc3\xa9\xe2\x82\xac\x82\xf0\x9f\x98\x80\xc4z";
    const std::string whole = pool(bytes);
    for (std::size_t split = 0; split <= bytes.size(); ++split) {
        PoolText text;
        std::string out;
        text.convert(bytes.data(), split, out);
        text.convert(bytes.data() + split, bytes.size() - split, out);
        text.finish(out);
        EXPECT_EQ(out, whole) << "split at " << split;
    }

    PoolText text;
    std::string out;
    text.convert("\xe2\x82", 2, out);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(text.holding());
    text.convert("\xac!", 2, out);
    EXPECT_EQ(out, "€!");
    EXPECT_FALSE(text.holding());
}

TEST(ScreenText, PoolBytesFedInAnyPiecesShowAsTheWhole) {
    // Sequences broken off, C1 controls and code page 437 bytes around the border.
    const std::vector<std::string> texts = {
        "ab\xc2\x9b\xc2\xa0" "cd",    "\xf0\x9f\x41\xf0\x9f\x98\x80",
        "\xe2\x82\xe2\x82\xac\xe2",      "\xc4\xc4\xb3\xed\xa0\x80\xf4\x90\x80\x80x",
        "\xe2\x82\xac\x1b[0m\t\xce\xa9\n", "\xf0\x9f\x98\xf0\x9f\x98\x80\xc3",
    };
    for (const std::string& bytes : texts) {
        const std::string whole = pool(bytes);
        for (std::size_t split = 0; split <= bytes.size(); ++split)
            EXPECT_EQ(pool_in_pieces(bytes, {split}), whole) << testing::PrintToString(bytes) << " split at " << split;
        std::vector<std::size_t> every_byte;
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) every_byte.push_back(cut);
        EXPECT_EQ(pool_in_pieces(bytes, every_byte), whole) << testing::PrintToString(bytes) << " a byte at a time";
    }
}

TEST(ScreenText, WidthsAreColumnsNotBytes) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"abc", 3},     {"┌──┐", 4},      {"► 12 open questions ◄", 21},
        {"café", 4},    {"e\xcc\x81", 1},  {"漢字", 4},
        {"a\nb\r\a", 2}, {"\xff\xfe", 2},
    };
    for (const auto& [text, columns] : cases) EXPECT_EQ(text_columns(text), columns) << text;
}

TEST(ScreenText, AFullRowContinuesOnTheNextRowAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> sent;
        unsigned column_after;
    };
    const std::vector<Case> cases = {
        {"line feed after a full row", {"0123456789\n"}, {"0123456789\r\n\n"}, 0},
        {"carriage return after a full row", {"0123456789\rZ"}, {"0123456789\r\n\rZ"}, 1},
        {"row filled across two writes", {"01234", "56789", "\n"}, {"01234", "56789\r\n", "\n"}, 0},
        {"text running over", {"0123456789ab"}, {"0123456789\r\nab"}, 2},
        {"glyphs count one column each", {"──────────x"}, {"──────────\r\nx"}, 1},
        {"short row untouched", {"abc\n", "de"}, {"abc\n", "de"}, 2},
        {"tab stops at the last column", {"123\t\tX"}, {"123\t\tX\r\n"}, 0},
        {"wide character wraps by itself", {"123456789漢"}, {"123456789漢"}, 2},
    };
    for (const Case& c : cases) {
        ScreenColumn at{10, 0};
        std::vector<std::string> sent;
        for (const std::string& piece : c.pieces) sent.push_back(place_text(at, piece));
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(at.column, c.column_after) << c.what;
    }

    // Runs of plain text that cross row ends land where they would one character at a
    // time.
    const std::vector<std::string> characters = {
        "a", "b", "c", "漢", "字", "\t", "d", "e", "f", "\r", "\n", "g", "h", "i", "j", "k", "l",
        "m", "n", "o", "p", "q", "r", "s", "\b", "t", "€", "u", "v", "w", "x", "─", "y", "z", "\n",
    };
    std::string text, one_by_one;
    ScreenColumn by_character{7, 3};
    for (const std::string& character : characters) {
        text += character;
        one_by_one += place_text(by_character, character);
    }
    ScreenColumn in_one_go{7, 3};
    EXPECT_EQ(place_text(in_one_go, text), one_by_one);
    EXPECT_EQ(in_one_go.column, by_character.column);

    ScreenColumn not_a_screen;
    EXPECT_EQ(place_text(not_a_screen, std::string(200, 'x')), std::string(200, 'x'));
}

}  // namespace
