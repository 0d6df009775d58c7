// What a message shows of bytes from a pool or a file name.
#include "text/message_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/width.h"

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes inside literals

TEST(MessageText, ShowsEveryControlAsHexAndLeavesTheRestAlone) {
    const struct {
        const char* name;
        std::string text, shown;
    } cases[] = {
        {"plain ASCII and tab", "OHM01\tpool.txt", "OHM01\tpool.txt"},
        {"ESC, BEL and NUL", "x\x1b]2;owned\x07\0y"s, "x\\x1B]2;owned\\x07\\x00y"},
        {"line ends and DEL", "a\r\nb\x7f", "a\\x0D\\x0Ab\\x7F"},
        {"UTF-8 letters stay", "Pr\xc3\xbc" "fung \xe2\x80\x94 \xce\xa9 \xf0\x9f\x94\x8c", "Pr\xc3\xbc" "fung \xe2\x80\x94 \xce\xa9 \xf0\x9f\x94\x8c"},
        // U+0080 to U+009F in UTF-8: both bytes, so the name can be found again.
        {"CSI and NEL in UTF-8", "a\xc2\x9b" "2J\xc2\x85", "a\\xC2\\x9B2J\\xC2\\x85"},
        {"U+00A0 is no control", "a\xc2\xa0" "b", "a\xc2\xa0" "b"},
        // Raw C1 bytes outside any sequence; other bytes of no sequence stay.
        {"raw CSI", "\x9b" "31m", "\\x9B31m"},
        {"raw 0x80 and 0x9F", "\x80\x9f", "\\x80\\x9F"},
        {"code page bytes from 0xA0", "\xa0\xe9\xff", "\xa0\xe9\xff"},
        {"unfinished sequence at the end", "ab\xe2\x80", "ab\xe2\\x80"},
        {"continuation bytes after a broken lead", "\xc0\x9b", "\xc0\\x9B"},
        {"overlong form of a C1 control", "\xe0\x82\x9b", "\xe0\\x82\\x9B"},
        {"surrogate", "\xed\xa0\x80", "\xed\xa0\\x80"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(message_text(c.text), c.shown) << c.name;
}

TEST(MessageText, NoByteThatATerminalActsOnIsLeft) {
    // Every byte value, alone and after a UTF-8 lead byte.
    for (int lead : {-1, 0xC2}) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text;
            if (lead >= 0) text += static_cast<char>(lead);
            text += static_cast<char>(byte);
            const std::string shown = message_text(text);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const auto b = static_cast<unsigned char>(shown[i]);
                EXPECT_FALSE((b < 0x20 && b != '\t') || b == 0x7F) << lead << " " << byte;
                const auto next = i + 1 < shown.size() ? static_cast<unsigned char>(shown[i + 1]) : 0;
                EXPECT_FALSE(b == 0xC2 && next >= 0x80 && next <= 0x9F) << lead << " " << byte;
            }
            // A byte from 0x80 to 0x9F may only stand inside a valid sequence of a letter.
            const auto* p = reinterpret_cast<const unsigned char*>(shown.data());
            for (std::size_t i = 0; i < shown.size();) {
                char32_t c = 0;
                const int length = utf8_sequence(p + i, shown.size() - i, &c);
                if (length <= 0) {
                    EXPECT_FALSE(p[i] >= 0x80 && p[i] <= 0x9F) << lead << " " << byte;
                }
                i += length > 0 ? static_cast<std::size_t>(length) : 1;
            }
        }
    }
}

}  // namespace
