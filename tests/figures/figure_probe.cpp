// Draws a figure the way a screen will: the form from this process's environment and
// locale, the rows written one under the other. Arguments: POOL NAME COLUMNS ROWS. After
// the rows, one line "form F colours K columns C rows R" tells the test what was drawn; a failure
// prints its message instead and ends with status 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/terminal.h"
#include "figures/draw.h"

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    const FigureStyle style = detect_figure_style(environment, terminal_charset_is_utf8());
    DrawnFigure figure;
    std::string err;
    if (!draw_figure(argv[1], argv[2], {std::atoi(argv[3]), std::atoi(argv[4])}, style, figure, &err)) {
        std::printf("%s\n", err.c_str());
        return 1;
    }
    for (const std::string& line : figure.lines) std::printf("%s\n", line.c_str());
    std::printf("form %d colours %d columns %d rows %d\n", static_cast<int>(style.form),
                static_cast<int>(style.colours), figure.columns, figure.rows);
    return 0;
}
