// A figure in a real terminal: inside tmux the form is character art (Unicode symbols
// under a UTF-8 locale, ASCII under another), and every row shows on the screen exactly
// as drawn, each in its own row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "figures/draw.h"
#include "tests/figures/fixtures.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

const std::string kPool = std::string(SOURCE_DIR) + "/examples/electricity.txt";

struct Drawn {
    int form = -1, colours = -1, columns = 0, rows = 0;
};

// The probe's last line: "form F colours K columns C rows R".
Drawn parse_report(const std::string& screen) {
    Drawn d;
    const std::size_t at = screen.rfind("form ");
    if (at != std::string::npos)
        std::sscanf(screen.c_str() + at, "form %d colours %d columns %d rows %d", &d.form, &d.colours, &d.columns,
                    &d.rows);
    return d;
}

TEST(FigureInTerminal, CharacterArtInTmuxShowsRowByRowAsDrawn) {
    struct Case {
        std::vector<std::string> env;
        FigureForm form;
    };
    for (const Case& c : {Case{{}, FigureForm::Symbols}, Case{{"LC_ALL=C"}, FigureForm::Ascii}}) {
        SCOPED_TRACE(static_cast<int>(c.form));
        Tmux t(80, 24, shell_quoted(FIGURE_PROBE_PATH) + " " + shell_quoted(kPool) + " circuit-1.png 70 20", c.env);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.wait_for(" rows ")) << t.screen();
        const Drawn drawn = parse_report(t.screen());
        EXPECT_EQ(drawn.form, static_cast<int>(c.form)) << t.screen();
        ASSERT_GT(drawn.rows, 0);

        // The same drawing made here, compared with what the terminal shows.
        DrawnFigure figure;
        std::string err;
        const FigureStyle style{c.form, static_cast<FigureColours>(drawn.colours)};
        ASSERT_TRUE(draw_figure(kPool, "circuit-1.png", {70, 20}, style, figure, &err)) << err;
        EXPECT_EQ(figure.columns, drawn.columns);
        ASSERT_EQ(figure.rows, drawn.rows);
        const std::vector<std::string> screen = t.rows();
        ASSERT_GT(screen.size(), static_cast<std::size_t>(figure.rows));
        int inked = 0;
        for (int row = 0; row < figure.rows; ++row) {
            EXPECT_EQ(rtrim(screen[row]), rtrim(visible_text(figure.lines[row]))) << "row " << row;
            inked += !rtrim(screen[row]).empty();
        }
        EXPECT_GT(inked, figure.rows / 2);
        EXPECT_EQ(screen[figure.rows].rfind("form ", 0), 0u) << screen[figure.rows];
    }
}

}  // namespace
