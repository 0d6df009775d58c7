#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A piece of input as it arrives; `then_pause`: the wait for more bytes runs out
// after it, as when a person stops typing.
struct Piece {
    std::string bytes;
    bool then_pause = false;
};

// Feeds the pieces the way read_key does and returns every code handed out.
std::vector<int> decode(const std::vector<Piece>& pieces) {
    KeyDecoder decoder;
    std::vector<int> codes;
    auto take = [&](bool settle) {
        for (;;) {
            const DecodedKey key = decoder.next(settle);
            if (key.wait != KeyWait::ready) return;
            for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
        }
    };
    for (const Piece& piece : pieces) {
        std::size_t at = 0;
        while (at < piece.bytes.size()) {  // more than the buffer holds arrives in reads
            const std::size_t n = std::min(decoder.space(), piece.bytes.size() - at);
            decoder.feed(reinterpret_cast<const unsigned char*>(piece.bytes.data() + at), n);
            at += n;
            take(false);
        }
        if (piece.then_pause) take(true);
    }
    take(true);
    return codes;
}

std::vector<int> decode(const std::string& bytes) { return decode(std::vector<Piece>{{bytes}}); }

struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
};

TEST(KeyDecoder, TurnsTerminalBytesIntoPcKeyCodes) {
    const std::vector<Case> cases = {
        {"letter", "a", {97}},
        {"capital", "B", {66}},
        {"Enter", "\r", {13}},
        {"Ctrl+J", "\n", {10}},
        {"Backspace", "\x7f", {127}},
        {"Ctrl+@ is an extended key, never a lone 0", std::string(1, '\0'), {0, 3}},
        {"Esc alone", "\x1b", {27}},
        {"Esc twice", "\x1b\x1b", {27, 27}},
        {"up, xterm", "\x1b[A", {224, 72}},
        {"up, application mode", "\x1bOA", {224, 72}},
        {"Ctrl+Up is still Up", "\x1b[1;5A", {224, 72}},
        {"down", "\x1b[B", {224, 80}},
        {"Shift+Right", "\x1b[1;2C", {224, 77}},
        {"left, application mode", "\x1bOD", {224, 75}},
        {"Home, xterm", "\x1b[H", {224, 71}},
        {"Home, VT220", "\x1b[1~", {224, 71}},
        {"End, xterm", "\x1b[F", {224, 79}},
        {"End, VT220", "\x1b[4~", {224, 79}},
        {"Page Up", "\x1b[5~", {224, 73}},
        {"Alt+Page Down", "\x1b[6;3~", {224, 81}},
        {"Insert", "\x1b[2~", {224, 82}},
        {"Delete", "\x1b[3~", {224, 83}},
        {"F1, xterm", "\x1bOP", {0, 59}},
        {"F1, VT220", "\x1b[11~", {0, 59}},
        {"F1, Linux console", "\x1b[[A", {0, 59}},
        {"Shift+F1, xterm", "\x1b[1;2P", {0, 59}},
        {"F5, Linux console", "\x1b[[E", {0, 63}},
        {"F7: its second code is the code of A", "\x1b[18~", {0, 65}},
        {"F10", "\x1b[21~", {0, 68}},
        {"F11", "\x1b[23~", {0, 133}},
        {"Ctrl+F12", "\x1b[24;5~", {0, 134}},
        {"Shift+Insert, rxvt", "\x1b[2$", {224, 82}},
        {"Ctrl+Page Up, rxvt", "\x1b[5^", {224, 73}},
        {"Ctrl+Shift+F1, rxvt", "\x1b[11@", {0, 59}},
        {"rxvt Shift form, then a letter of its own", "\x1b[3$a", {224, 83, 97}},
        {"Shift+Tab", "\x1b[Z", {0, 15}},
        {"keypad Enter in application mode", "\x1bOM", {0, 28}},
        {"Alt+a", "\x1b" "a", {0, 30}},
        {"Alt+x is no X", "\x1bx", {0, 45}},
        {"Alt+Shift+Y is no Y", "\x1bY", {0, 21}},
        {"Alt+1", "\x1b" "1", {0, 120}},
        {"Alt+Enter does not skip", "\x1b\r", {0, 28}},
        {"Alt+[ when nothing follows", "\x1b[", {0, 26}},
        {"Alt+Shift+O when nothing follows", "\x1bO", {0, 24}},
        {"unknown tilde key", "\x1b[99~", {0, kUnknownKeyScan}},
        {"unknown final A with a count", "\x1b[5A", {0, kUnknownKeyScan}},
        {"unknown final X", "\x1b[2X", {0, kUnknownKeyScan}},
        {"unknown final N with intermediates", "\x1b[1 N", {0, kUnknownKeyScan}},
        {"private parameters, final c", "\x1b[?1;2c", {0, kUnknownKeyScan}},
        {"SGR mouse report ending in M", "\x1b[<0;10;5M", {0, kUnknownKeyScan}},
        {"X10 mouse report: its three bytes belong to it", "\x1b[M AB", {0, kUnknownKeyScan}},
        {"unknown SS3 final y", "\x1bOY", {0, kUnknownKeyScan}},
        {"broken sequence, then a whole one", "\x1b[1;\x1b[B", {0, kUnknownKeyScan, 224, 80}},
        {"Esc, then a sequence", "\x1b\x1b[D", {27, 224, 75}},
        {"keys right after a sequence", "\x1b[Aab", {224, 72, 97, 98}},
        {"UTF-8 letter with a code page 437 code", "\xc3\xa9", {130}},
        {"alpha, as on the PC, 224 alone", "\xce\xb1", {224}},
        {"UTF-8 character without a code page 437 code", "\xe2\x82\xac", {255}},
        {"four-byte UTF-8 character", "\xf0\x9f\x98\x80", {255}},
        {"lone lead byte, then a letter of its own", "\xc3" "A", {195, 65}},
        {"stray continuation byte", "\x80", {128}},
        {"byte that is never UTF-8", "\xff", {255}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.codes) << c.what;
}

TEST(KeyDecoder, EscapeAloneAndAltAreToldApartByTheWait) {
    EXPECT_EQ(decode(std::vector<Piece>{{"\x1b", true}, {"a"}}), (std::vector<int>{27, 97}));
    EXPECT_EQ(decode(std::vector<Piece>{{"\x1b"}, {"a"}}), (std::vector<int>{0, 30}));

    KeyDecoder decoder;
    EXPECT_EQ(decoder.next(false).wait, KeyWait::empty);
    decoder.feed(reinterpret_cast<const unsigned char*>("\x1b"), 1);
    EXPECT_EQ(decoder.next(false).wait, KeyWait::brief);
    decoder.feed(reinterpret_cast<const unsigned char*>("[1;"), 3);
    EXPECT_EQ(decoder.next(false).wait, KeyWait::sequence);
    decoder.feed(reinterpret_cast<const unsigned char*>("5B"), 2);
    const DecodedKey key = decoder.next(false);
    ASSERT_EQ(key.wait, KeyWait::ready);
    EXPECT_EQ(key.codes[0], 224);
    EXPECT_EQ(key.codes[1], 80);
    EXPECT_TRUE(decoder.empty());
}

TEST(KeyDecoder, SplitSequencesMakeTheSameKeys) {
    std::vector<std::string> inputs = {"\x1b[1;5A", "\x1b[24;5~", "\x1b[<0;10;5M", "\x1b[M AB",
                                       "\xe2\x82\xac", "\xf0\x9f\x98\x80", "a\x1b[Bb"};
    for (const KeySequence& entry : key_sequences()) inputs.push_back(entry.bytes);
    for (const std::string& bytes : inputs) {
        const std::vector<int> whole = decode(bytes);
        for (std::size_t split = 1; split < bytes.size(); ++split)
            EXPECT_EQ(decode(std::vector<Piece>{{bytes.substr(0, split)}, {bytes.substr(split)}}), whole)
                << "split after " << split << " bytes of " << testing::PrintToString(bytes);
    }
}

TEST(KeyDecoder, EveryKnownSequenceGivesItsCodes) {
    for (const KeySequence& entry : key_sequences()) {
        const std::vector<int> expected =
            entry.second == 0 ? std::vector<int>{entry.first} : std::vector<int>{entry.first, entry.second};
        EXPECT_EQ(decode(entry.bytes), expected) << testing::PrintToString(std::string(entry.bytes));
    }
}

// The drill reads the code after a 0 and throws it away, but judges the code after
// a 224 as a key of its own: that one must never be an answer, Enter or X.
TEST(KeyDecoder, NoExtendedKeyLeavesAnAcceptedCodeBehind) {
    const std::string accepted = "ABCDXYNabcdxyn\r\n";
    for (const KeySequence& entry : key_sequences()) {
        if (entry.second == 0) continue;
        EXPECT_TRUE(entry.first == 0 || entry.first == 224) << entry.bytes + 1;
        if (entry.first == 224) {
            EXPECT_EQ(accepted.find(static_cast<char>(entry.second)), std::string::npos) << entry.bytes + 1;
        }
    }
}

TEST(KeyDecoder, AnOverlongSequenceIsSkippedToItsEnd) {
    std::string bytes = "\x1b[";
    for (int i = 0; i < 40; ++i) bytes += "1;";
    bytes += "A";
    EXPECT_EQ(decode(bytes + "b"), (std::vector<int>{0, kUnknownKeyScan, 98}));
    // Arriving in pieces does not change that.
    EXPECT_EQ(decode(std::vector<Piece>{{bytes.substr(0, 50)}, {bytes.substr(50)}, {"b"}}),
              (std::vector<int>{0, kUnknownKeyScan, 98}));
}

}  // namespace
