// Drawing a figure for an area of the terminal: the form Chafa's detection picks, art of
// the size asked for with the picture's shape kept, and the failures that name the file.
#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "figures/draw.h"
#include "tests/figures/fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "text/width.h"

namespace {

const std::string kSource = SOURCE_DIR;
const std::string kSamplePool = kSource + "/examples/electricity.txt";
const std::string kSampleFigure = kSource + "/examples/figures/circuit-1.png";

int threads_of_this_process() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

DrawnFigure draw_sample(const FigureArea& area, const FigureStyle& style) {
    DrawnFigure figure;
    std::string err;
    EXPECT_TRUE(draw_figure(kSamplePool, "circuit-1.png", area, style, figure, &err)) << err;
    return figure;
}

TEST(DrawFigure, TheSampleIsFoundInTheFiguresFolderBesideItsPool) {
    const DrawnFigure figure = draw_sample({40, 12}, {FigureForm::Symbols, FigureColours::None});
    EXPECT_EQ(figure.path, kSampleFigure);
}

// The sample figure is 200 x 120 pixels: 5:3, so 10:3 in cells of 1:2.
TEST(DrawFigure, CharacterArtFillsTheAreaWithTheShapeKept) {
    struct Case {
        FigureArea area;
        int columns, rows;  // the part the art takes
    };
    const std::vector<Case> cases = {
        {{80, 24}, 80, 24},
        {{100, 20}, 67, 20},  // a wide area: as tall as it is
        {{30, 30}, 30, 9},    // a tall one: as wide as it is
        {{20, 4}, 13, 4},
    };
    for (const FigureForm form : {FigureForm::Symbols, FigureForm::Ascii}) {
        for (const FigureColours colours : {FigureColours::None, FigureColours::Indexed, FigureColours::Direct}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::to_string(c.area.columns) + "x" + std::to_string(c.area.rows) + " form " +
                             std::to_string(static_cast<int>(form)) + " colours " +
                             std::to_string(static_cast<int>(colours)));
                const DrawnFigure figure = draw_sample(c.area, {form, colours});
                EXPECT_NEAR(figure.columns, c.columns, 1);
                EXPECT_NEAR(figure.rows, c.rows, 1);
                EXPECT_TRUE(figure.columns == c.area.columns || figure.rows == c.area.rows);
                ASSERT_EQ(figure.lines.size(), static_cast<std::size_t>(figure.rows));
                for (const std::string& line : figure.lines) {
                    const std::string text = visible_text(line);
                    EXPECT_TRUE(is_valid_utf8(text));
                    EXPECT_EQ(text_columns(text), figure.columns) << text;
                    if (form == FigureForm::Ascii) {
                        for (const unsigned char byte : text) EXPECT_TRUE(is_plain_ascii(byte)) << int(byte);
                    }
                    // Each row leaves the colours as it found them, so it can stand anywhere.
                    if (colours != FigureColours::None) {
                        EXPECT_EQ(line.substr(line.size() - 4), "\x1B[0m");
                    } else {
                        EXPECT_EQ(line.find('\x1B'), std::string::npos);
                    }
                }
            }
        }
    }
}

// Without colours the paper is blank and the wires are drawn: the corners of the picture
// are empty, and every row across its middle crosses the two side wires at least.
TEST(DrawFigure, CharacterArtShowsTheLinesOnBlankPaper) {
    for (const FigureForm form : {FigureForm::Symbols, FigureForm::Ascii}) {
        for (const FigureArea area : {FigureArea{80, 24}, FigureArea{40, 12}, FigureArea{120, 40}}) {
            SCOPED_TRACE(std::to_string(area.columns) + " columns, form " + std::to_string(static_cast<int>(form)));
            const DrawnFigure figure = draw_sample(area, {form, FigureColours::None});
            ASSERT_EQ(figure.lines.size(), static_cast<std::size_t>(figure.rows));
            std::vector<std::vector<std::string>> grid;
            for (const std::string& line : figure.lines) grid.push_back(cells_of(line));
            EXPECT_EQ(grid.front().front(), " ");
            EXPECT_EQ(grid.front().back(), " ");
            EXPECT_EQ(grid.back().front(), " ");
            EXPECT_EQ(grid.back().back(), " ");
            for (int row = figure.rows * 2 / 5; row < figure.rows * 3 / 5; ++row) {
                int inked = 0;
                for (const std::string& cell : grid[row]) inked += cell != " ";
                EXPECT_GE(inked, 2) << figure.lines[row];
            }
        }
    }
}

TEST(DrawFigure, ImageFormsAreOneSequenceForTheWholeArea) {
    struct Case {
        FigureForm form;
        std::string starts;
    };
    for (const Case& c : {Case{FigureForm::Sixel, "\x1BP"}, Case{FigureForm::Kitty, "\x1B_G"},
                          Case{FigureForm::Iterm2, "\x1B]1337;File="}}) {
        const DrawnFigure figure = draw_sample({80, 24}, {c.form, FigureColours::Direct});
        EXPECT_EQ(figure.columns, 80);
        EXPECT_EQ(figure.rows, 24);
        ASSERT_EQ(figure.lines.size(), 1u);
        EXPECT_EQ(figure.lines[0].rfind(c.starts, 0), 0u) << static_cast<int>(c.form);
        EXPECT_EQ(figure.lines[0].find('\n'), std::string::npos);
    }
}

TEST(DrawFigure, DrawsOnTheCallingThreadAlone) {
    const int before = threads_of_this_process();
    for (const FigureForm form : {FigureForm::Symbols, FigureForm::Sixel}) draw_sample({120, 40}, {form, FigureColours::Direct});
    EXPECT_EQ(threads_of_this_process(), before);
}

TEST(DrawFigure, FailuresNameTheFigureAndWhereItWasLookedFor) {
    TempDir dir;
    mkdir(dir.file("pools").c_str(), 0755);
    mkdir(dir.file("pools/figures").c_str(), 0755);
    const std::string pool = dir.file("pools/pool.txt");
    write_file(dir.file("pools/figures/text.png"), "not a picture at all\n");
    write_file(dir.file("pools/figures/cut.png"), read_file(kSampleFigure).substr(0, 100));
    // Beside the pool's folder: a name that climbs out of it must not reach this one.
    write_file(dir.file("secret.png"), read_file(kSampleFigure));

    struct Case {
        std::string name, message;
    };
    const std::vector<Case> cases = {
        {"OHM01.png", "figure `OHM01.png' not found: looked for `" + dir.file("pools/OHM01.png") + "' and `" +
                          dir.file("pools/figures/OHM01.png") + "'"},
        {"text.png", "figure `" + dir.file("pools/figures/text.png") + "' cannot be read: not a PNG or JPEG image"},
        {"cut.png", "figure `" + dir.file("pools/figures/cut.png") + "' cannot be read: not a readable PNG image: "},
        {"../secret.png", "figure `../secret.png' is not shown: its name is no plain file name"},
        {"figures", "figure `" + dir.file("pools/figures") + "' cannot be read: not a plain file"},
    };
    for (const Case& c : cases) {
        DrawnFigure figure;
        std::string err;
        EXPECT_FALSE(draw_figure(pool, c.name, {80, 24}, {FigureForm::Symbols, FigureColours::None}, figure, &err));
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << c.name;
        EXPECT_TRUE(figure.lines.empty());
    }
}

TEST(DrawFigure, NoRoomIsAFailureToo) {
    for (const FigureArea area : {FigureArea{0, 10}, FigureArea{10, 0}, FigureArea{-1, -1}}) {
        DrawnFigure figure;
        std::string err;
        EXPECT_FALSE(draw_figure(kSamplePool, "circuit-1.png", area, {}, figure, &err));
        EXPECT_EQ(err, "no room on the screen for figure `circuit-1.png'");
    }
}

TEST(DetectFigureStyle, ImagesWhereTheTerminalHasThemNeverInsideTmux) {
    const std::string tmux = "TMUX=/tmp/tmux-1000/default,4242,0";
    struct Case {
        std::vector<std::string> environment;
        bool utf8;
        FigureForm form;
    };
    const std::vector<Case> cases = {
        {{"TERM=xterm-kitty", "KITTY_WINDOW_ID=1"}, true, FigureForm::Kitty},
        {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, true, FigureForm::Iterm2},
        {{"TERM=mlterm"}, true, FigureForm::Sixel},
        {{"TERM=foot"}, false, FigureForm::Sixel},  // an image needs no character set
        {{"TERM=xterm-256color"}, true, FigureForm::Symbols},
        {{"TERM=xterm-256color"}, false, FigureForm::Ascii},
        {{}, true, FigureForm::Symbols},
        // tmux and screen pass no image on, whatever terminal they run in.
        {{"TERM=tmux-256color", tmux}, true, FigureForm::Symbols},
        {{"TERM=tmux-256color", tmux}, false, FigureForm::Ascii},
        {{"TERM=xterm-kitty", "KITTY_WINDOW_ID=1", tmux}, true, FigureForm::Symbols},
        {{"TERM=screen-256color", "KITTY_WINDOW_ID=1"}, true, FigureForm::Symbols},
        {{"TERM=mlterm", "STY=1234.pts-0.host"}, true, FigureForm::Symbols},
    };
    for (const Case& c : cases) {
        std::string described;
        for (const std::string& entry : c.environment) described += entry + " ";
        EXPECT_EQ(detect_figure_style(c.environment, c.utf8).form, c.form) << described << c.utf8;
    }
}

TEST(DetectFigureStyle, ColoursAsTheTerminalHasThem) {
    EXPECT_EQ(detect_figure_style({"TERM=tmux-256color", "TMUX=/tmp/t,1,0"}, true).colours, FigureColours::Indexed);
    EXPECT_EQ(detect_figure_style({"TERM=xterm-256color", "COLORTERM=truecolor"}, true).colours,
              FigureColours::Direct);
}

// The sample figure in the repository is the one its program draws.
TEST(SampleFigure, IsWhatMakeCircuitDraws) {
    TempDir dir;
    const RunResult made = run_program({MAKE_CIRCUIT_PATH, dir.file("circuit.png")});
    ASSERT_EQ(made.status, 0) << made.err;
    FigureImage drawn, committed;
    std::string err;
    ASSERT_TRUE(load_image(dir.file("circuit.png"), drawn, &err)) << err;
    ASSERT_TRUE(load_image(kSampleFigure, committed, &err)) << err;
    EXPECT_EQ(committed.width, 200);
    EXPECT_EQ(committed.height, 120);
    EXPECT_EQ(drawn.width, committed.width);
    EXPECT_EQ(drawn.height, committed.height);
    EXPECT_TRUE(drawn.rgb == committed.rgb) << "examples/figures/circuit-1.png differs from what make-circuit draws";
}

}  // namespace
