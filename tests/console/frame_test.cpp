// Rows for the window's size: text laid out on rows the way a PC console lays it out,
// wrapped between words where it is wider than the row, and the part of the rows a window
// shows.
#include "console/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "tests/support/frames.h"
#include "tests/support/text.h"

namespace {

using Rows = std::vector<std::string>;

struct Piece {
    enum Kind { program, pool, error } kind;
    std::string text;
};

Frame written(int cols, const std::vector<Piece>& pieces) {
    Frame frame;
    FrameWriter out(frame, cols, Charset::utf8);
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::pool) out.pool_text(piece.text);
        else out.text(piece.text, piece.kind == Piece::error ? Stream::err : Stream::out);
    }
    return frame;
}

TEST(FrameWriter, RowsAsAPcConsoleLaysThemOutWithWordsWrapped) {
    struct Case {
        const char* what;
        int cols;
        std::vector<Piece> pieces;
        Rows rows;  // the last one is where the cursor stands
    };
    const std::string forty(40, 'w');
    const Case cases[] = {
        {"lines that fit stay as they are, tabs and blanks too", 20,
         {{Piece::pool, "a\tb  c   \n  indented\n"}}, {"a\tb  c   ", "  indented", ""}},
        {"a line as wide as the row ends it, and its line end leaves an empty row", 10,
         {{Piece::pool, "0123456789\nnext"}}, {"0123456789", "", "next"}},
        {"a line end after a row filled across two writes", 10,
         {{Piece::program, "01234"}, {Piece::program, "56789"}, {Piece::program, "\n"}}, {"0123456789", "", ""}},
        {"a carriage return after a full row moves nothing", 10,
         {{Piece::program, "0123456789\rZ"}}, {"0123456789", "Z"}},
        {"text running over without a blank is cut at the row's end", 10,
         {{Piece::program, "0123456789ab"}}, {"0123456789", "ab"}},
        {"glyphs count one column each", 10,
         {{Piece::program, "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500x"}},
         {"\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500", "x"}},
        {"a tab stops at the last column", 10, {{Piece::program, "123\t\tX"}}, {"123\t\tX", ""}},
        {"a wide character that does not fit moves on by itself", 10,
         {{Piece::pool, "123456789\xe6\xbc\xa2"}}, {"123456789", "\xe6\xbc\xa2"}},
        {"a full row without a line end goes on on the next", 10,
         {{Piece::program, "0123456789"}, {Piece::program, "abc"}}, {"0123456789", "abc"}},
        {"a text after a full row keeps its leading blanks", 10,
         {{Piece::program, "0123456789"}, {Piece::program, "  abc"}}, {"0123456789", "  abc"}},
        {"a wider line wraps between words, the blanks at the break not shown", 20,
         {{Piece::pool, "The current through a resistor of 47 ohm\n"}},
         {"The current through", "a resistor of 47 ohm", "", ""}},
        {"a word that ends at the edge breaks there", 10,
         {{Piece::pool, "aaaa bbbbb cc\n"}}, {"aaaa bbbbb", "cc", ""}},
        {"a word longer than the row is cut", 16,
         {{Piece::pool, "see " + forty + " end"}},
         {"see", std::string(16, 'w'), std::string(16, 'w'), std::string(8, 'w') + " end"}},
        {"an indented line wraps and keeps its indent", 12,
         {{Piece::pool, "    one two three\n"}}, {"    one two", "three", ""}},
        {"a prompt wider than the row wraps, the key's echo follows it", 12,
         {{Piece::program, "Answer? (X to exit): "}, {Piece::program, "A\n\nCorrect!"}},
         {"Answer? (X", "to exit): A", "", "Correct!"}},
        {"line ends of CR LF; a CR alone shows as its glyph", 20,
         {{Piece::pool, "one\r\ntwo\rthree\r\n"}}, {"one", "two\u266Athree", ""}},
        {"a CR alone in the program's own text starts a row", 20,
         {{Piece::program, "one\rtwo"}}, {"one", "two"}},
        {"UTF-8 counts in columns, wide characters take two", 6,
         {{Piece::pool, "\xc2\xb5" "F \xe5\xad\x97\xe5\xad\x97\xe5\xad\x97\xe5\xad\x97"}},
         {"\xc2\xb5" "F", "\xe5\xad\x97\xe5\xad\x97\xe5\xad\x97", "\xe5\xad\x97"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame frame = written(c.cols, c.pieces);
        EXPECT_EQ(row_texts(frame), c.rows);
        for (std::size_t i = 0; i < frame.size(); ++i)
            EXPECT_LE(frame[i].columns, c.cols) << i;
    }
}

TEST(FrameWriter, BlankRowsOfTheProgramAreSpareAndMessagesGoToStandardError) {
    const Frame frame = written(40, {{Piece::program, "one\n\n"},
                                     {Piece::pool, "pool\n\nline\n"},
                                     {Piece::error, "\n\aCan't read.\n"},
                                     {Piece::program, "prompt"}});
    ASSERT_EQ(row_texts(frame), (Rows{"one", "", "pool", "", "line", "", "\aCan't read.", "prompt"}));
    const bool spare[] = {false, true, false, false, false, true, false, false};
    const Stream stream[] = {Stream::out, Stream::out, Stream::out, Stream::out,
                             Stream::out, Stream::err, Stream::err, Stream::out};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_EQ(frame[i].spare, spare[i]) << i;
        EXPECT_EQ(frame[i].stream, stream[i]) << i;
    }
    EXPECT_EQ(frame[6].columns, 11) << "a bell takes no column";
}

// A screen of `body` numbered rows, a spare row, and a prompt at the bottom.
Frame tall_screen(int body, int cols, const std::string& prompt = "Answer? (X to exit): ") {
    Frame frame;
    FrameWriter out(frame, cols, Charset::utf8);
    out.text("Header\n\n");
    for (int i = 1; i <= body; ++i) out.pool_text("line " + std::to_string(i) + "\n");
    out.text("\n");
    out.begin_bottom();
    out.text(prompt);
    return frame;
}

Rows shown(const Frame& content, Size size, int top, Page* page = nullptr) {
    Frame rows;
    const Page p = lay_out(content, size, top, Charset::utf8, rows);
    if (page != nullptr) *page = p;
    return row_texts(rows);
}

TEST(LayOut, RowsThatFitAreShownAsTheyAre) {
    const Frame content = tall_screen(3, 80);
    Page page;
    EXPECT_EQ(shown(content, Size{80, 25}, 0, &page),
              (Rows{"Header", "", "line 1", "line 2", "line 3", "", "Answer? (X to exit): "}));
    EXPECT_FALSE(page.pages);
    EXPECT_EQ(shown(content, Size{80, 0}, 0).size(), 7u) << "lines of text have no height";
}

TEST(LayOut, AShortWindowLosesTheSpareRowsFirst) {
    EXPECT_EQ(shown(tall_screen(3, 80), Size{80, 6}, 0),
              (Rows{"Header", "line 1", "line 2", "line 3", "Answer? (X to exit): "}));
}

TEST(LayOut, ATallScreenPagesAboveItsPromptWithAMarkOfWhatIsAboveAndBelow) {
    const Frame content = tall_screen(30, 80);
    const std::string pad(80 - 21 - 3, ' ');
    Page page;
    // 31 rows above the prompt, 9 of them shown at once.
    Rows first = {"Header"};
    for (int i = 1; i <= 8; ++i) first.push_back("line " + std::to_string(i));
    first.push_back("Answer? (X to exit): " + pad + "\u219322");
    EXPECT_EQ(shown(content, Size{80, 10}, 0, &page), first);
    EXPECT_TRUE(page.pages);
    EXPECT_EQ(page.height, 9);
    EXPECT_EQ(page.last_top, 22);

    Rows middle;
    for (int i = 9; i <= 17; ++i) middle.push_back("line " + std::to_string(i));
    middle.push_back("Answer? (X to exit): " + std::string(80 - 21 - 6, ' ') + "\u21919 \u219313");
    EXPECT_EQ(shown(content, Size{80, 10}, 9), middle);

    const Rows last = shown(content, Size{80, 10}, 1000, &page);
    EXPECT_EQ(page.top, 22) << "the top is held to the last page";
    EXPECT_EQ(last[0], "line 22");
    EXPECT_EQ(last[8], "line 30");
    EXPECT_EQ(last[9], "Answer? (X to exit): " + pad + "\u219122");
}

TEST(LayOut, AMarkThatDoesNotFitBesideThePromptTakesARowAboveIt) {
    // The prompt fills its last row: the mark goes above it.
    const Frame content = tall_screen(30, 20, "Answer? (X or A-D):");
    EXPECT_EQ(shown(content, Size{20, 6}, 0), (Rows{"Header", "line 1", "line 2", "line 3",
                                                     std::string(17, ' ') + "\u219327", "Answer? (X or A-D):"}));
    // A prompt of two rows, the mark above them.
    const Frame wrapped = tall_screen(30, 20, "Answer? (X to exit) with A, B, C or D:");
    EXPECT_EQ(shown(wrapped, Size{20, 7}, 0), (Rows{"Header", "line 1", "line 2", "line 3",
                                                     std::string(17, ' ') + "\u219327", "Answer? (X to exit)",
                                                     "with A, B, C or D:"}));
}

TEST(LayOut, BelowTwentyBySixOnlyALineSaysTheWindowIsTooSmall) {
    const Frame content = tall_screen(3, 19);
    EXPECT_EQ(shown(content, Size{19, 25}, 0), (Rows{"The window is too s"}));
    EXPECT_EQ(shown(content, Size{80, 5}, 0), (Rows{"The window is too small (20x6 at least)."}));
    EXPECT_EQ(shown(content, Size{20, 6}, 0).size(), 6u) << "a window of 20x6 shows the rows";
}

TEST(ProgramKey, EachScreensKeysFromThePcCodes) {
    struct Case {
        int first, second;
        bool pages;
        Key key;
        bool took_second;
    };
    const Case cases[] = {
        {'a', 0, false, Key::a, false},        {'D', 0, false, Key::d, false},
        {'y', 0, false, Key::y, false},        {'N', 0, false, Key::n, false},
        {'x', 0, false, Key::x, false},        {13, 0, false, Key::enter, false},
        {10, 0, false, Key::enter, false},     {'e', 0, false, Key::other, false},
        {0xE9, 0, false, Key::other, false},   {-1, 0, false, Key::end_of_input, false},
        // F7 is 0 and 65 (A's code): one key that never answers.
        {0, 65, false, Key::other, true},
        // The cursor block's keys: judged by their 224 alone where nothing pages.
        {224, 81, false, Key::other, false},   {224, 72, false, Key::other, false},
        {224, 81, true, Key::page_down, true}, {224, 73, true, Key::page_up, true},
        {224, 72, true, Key::line_up, true},   {224, 80, true, Key::line_down, true},
        {224, 75, true, Key::other, false},    {0, 81, true, Key::page_down, true},
    };
    for (const Case& c : cases) {
        bool took = false;
        EXPECT_EQ(program_key(c.first, c.second, c.pages, &took), c.key) << c.first << " " << c.second;
        EXPECT_EQ(took, c.took_second) << c.first << " " << c.second;
    }
    constexpr KeyTable answers = key_table({Key::a, Key::b, Key::x});
    EXPECT_TRUE(answers.takes(Key::a));
    EXPECT_FALSE(answers.takes(Key::c));
    EXPECT_FALSE(answers.takes(Key::other));
    EXPECT_TRUE(key_table({}, true).takes(Key::other));
}

}  // namespace
