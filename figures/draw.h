// A figure drawn for an area of the terminal with Chafa: as an image where the terminal
// shows images, as character art elsewhere. The result is the bytes to write; where they
// go on the screen is the console's business.
#pragma once

#include <string>
#include <vector>

#include "figures/image.h"

// What the figure is drawn as.
enum class FigureForm {
    Sixel,    // the DEC sixel image protocol
    Kitty,    // the kitty terminal's image protocol
    Iterm2,   // iTerm2's inline images
    Symbols,  // Unicode character art: blocks, box lines and spaces
    Ascii,    // character art of printable ASCII alone, for a locale that is not UTF-8
};

// The colours that character art is drawn in.
enum class FigureColours {
    None,       // the terminal's own foreground for ink, its background for paper
    Eight,
    Sixteen,
    Indexed,    // the 256-colour palette (less its first 16, which terminals redefine)
    Direct,     // 24-bit colour
};

struct FigureStyle {
    FigureForm form = FigureForm::Symbols;
    FigureColours colours = FigureColours::None;
};

// What Chafa's terminal detection makes of the terminal that `environment` describes
// (NAME=value entries, as in environ: TERM, COLORTERM, TERM_PROGRAM, KITTY_WINDOW_ID and
// the like). An image form when the terminal has one (kitty's first, then iTerm2's, then
// sixels); never one inside tmux or GNU screen, which do not pass images through to the
// terminal they run in. Otherwise Symbols when `utf8` (the locale's character set is
// UTF-8), Ascii when not.
FigureStyle detect_figure_style(const std::vector<std::string>& environment, bool utf8);

// The part of the screen a figure may take.
struct FigureArea {
    int columns = 0;
    int rows = 0;
};

struct DrawnFigure {
    std::string path;  // the file drawn
    // The part of the area the figure takes, from the area's top-left corner: as large as
    // the area allows with the picture's shape kept, so that one of the two is the area's.
    int columns = 0;
    int rows = 0;
    // Character art: one entry per row, top down, each `columns` columns wide, to be
    // written at the start of its row, each leaving the terminal's colours as they were.
    // An image: one entry, written at the area's top-left corner, that covers all of it.
    std::vector<std::string> lines;
};

// Draws the decoded `image` for `area` (at least one column and one row) in `style`.
DrawnFigure draw_image(const FigureImage& image, const FigureArea& area, const FigureStyle& style);

// Draws the figure `name` of the pool file `pool_path`, found where figure_places
// (figures/find.h) says. False, with a message that names the figure and the places
// looked in (no line end), when its name is no plain file name, when no file is there,
// when it cannot be read or decoded, or when the area is empty.
bool draw_figure(const std::string& pool_path, const std::string& name, const FigureArea& area,
                 const FigureStyle& style, DrawnFigure& figure, std::string* err);
