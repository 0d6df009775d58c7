#include "console/banner.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_text.h"
#include "tests/support/text.h"

namespace {

struct Width {
    unsigned cols, left, right;
};

TEST(Banner, RowsForEveryWidth) {
    const Width widths[] = {{80, 21, 21}, {40, 1, 1}, {132, 47, 47}, {81, 21, 22},
                            {38, 0, 0},   {39, 0, 1}, {30, 0, 0},    {0, 0, 0}};
    for (const Width& w : widths) {
        const std::string row1 = std::string(w.left, ' ') + "┌" + repeat("─", 36) + "┐";
        const std::string row2 =
            repeat("─", w.left) + "┤ Pemry License Exam Study Assistant ├" + repeat("─", w.right);
        const std::string row3 = std::string(w.left, ' ') + "└" + repeat("─", 36) + "┘";
        // Row 2 carries no line end: the wrap after the last column ends it.
        EXPECT_EQ(banner_text(w.cols), row1 + "\n" + row2 + row3 + "\n\n") << w.cols << " columns";

        EXPECT_EQ(text_columns(row1), static_cast<int>(w.left + 38));
        EXPECT_EQ(text_columns(row2), static_cast<int>(w.left + 38 + w.right));
        if (w.cols >= 38) {
            EXPECT_EQ(text_columns(row2), static_cast<int>(w.cols));
        }
    }
}

TEST(Banner, AsciiKeepsTheColumns) {
    EXPECT_EQ(banner_text(40, Charset::ascii),
              " +------------------------------------+\n"
              "-+ Pemry License Exam Study Assistant +-"
              " +------------------------------------+\n\n");
}

}  // namespace
