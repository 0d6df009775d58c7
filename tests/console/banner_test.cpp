#include "console/banner.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_text.h"
#include "tests/support/text.h"

namespace {

struct Width {
    int cols, left, right;
};

void banner_only(const int&, Size, FrameWriter& out) { write_banner(out); }

std::vector<std::string> banner_rows(int cols, Charset charset = Charset::utf8) {
    Frame frame;
    FrameWriter out(frame, cols, charset);
    write_banner(out);
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < frame.size(); ++i) rows.push_back(frame[i].text);
    return rows;
}

TEST(Banner, RowsForEveryWidthTheBoxFits) {
    const Width widths[] = {{80, 21, 21}, {40, 1, 1}, {132, 47, 47}, {81, 21, 22}, {38, 0, 0}, {39, 0, 1}};
    for (const Width& w : widths) {
        const std::string row1 = std::string(static_cast<std::size_t>(w.left), ' ') + "┌" + repeat("─", 36) + "┐";
        const std::string row2 = repeat("─", static_cast<std::size_t>(w.left)) +
                                 "┤ Pemry License Exam Study Assistant ├" + repeat("─", static_cast<std::size_t>(w.right));
        const std::string row3 = std::string(static_cast<std::size_t>(w.left), ' ') + "└" + repeat("─", 36) + "┘";
        // Row 2 fills the width exactly and so ends without a line end; an empty row
        // follows the box, and the next text starts on the fifth row.
        EXPECT_EQ(banner_rows(w.cols), (std::vector<std::string>{row1, row2, row3, "", ""})) << w.cols << " columns";
        EXPECT_EQ(text_columns(row2), w.cols);
    }
}

TEST(Banner, NarrowerThanTheBoxTheTitleStandsOverARule) {
    EXPECT_EQ(banner_rows(30), (std::vector<std::string>{"Pemry License Exam Study", "Assistant", repeat("─", 30), "", ""}));
    EXPECT_EQ(banner_rows(20), (std::vector<std::string>{"Pemry License Exam", "Study Assistant", repeat("─", 20), "", ""}));
}

TEST(Banner, AsciiKeepsTheColumns) {
    EXPECT_EQ(banner_rows(40, Charset::ascii), (std::vector<std::string>{
                                                   " +------------------------------------+",
                                                   "-+ Pemry License Exam Study Assistant +-",
                                                   " +------------------------------------+",
                                                   "",
                                                   "",
                                               }));
}

TEST(Banner, TheEdgesAndTheEmptyRowAreLeftOutOfAShortWindow) {
    const int unused = 0;
    Frame content;
    FrameWriter out(content, 40, Charset::ascii);
    banner_only(unused, Size{40, 3}, out);
    out.text("one\ntwo\nthree\nfour");
    Frame shown;
    lay_out(content, Size{40, 6}, 0, Charset::ascii, shown);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "-+ Pemry License Exam Study Assistant +-");
    EXPECT_EQ(shown[1].text, "one");
    EXPECT_EQ(shown[4].text, "four");
}

}  // namespace
