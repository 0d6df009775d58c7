// Figures for the programs' screens, drawn by the figures module (figures/module_api.h),
// which is loaded the first time a figure is drawn and stays loaded for the run. Where
// the module is: FIGURES_MODULE beside the program, as the build and the install lay
// them out (the path from the program's folder is fixed when the program is built).
#pragma once

#include <string>
#include <vector>

struct LoadedFigure {
    std::string path;                // the file drawn
    int columns = 0, rows = 0;       // the part of the area it takes
    std::vector<std::string> lines;  // as DrawnFigure::lines (figures/draw.h)
};

// Draws the figure `name` of the pool file `pool_path` as draw_figure does, for an area
// of `columns` x `rows`, in the form the terminal that this process's environment
// describes takes (ASCII art unless `utf8`). False, with the message (no line end) in
// `*err`, when the figure cannot be drawn or the module cannot be loaded.
bool draw_loaded_figure(const std::string& pool_path, const std::string& name, int columns, int rows, bool utf8,
                        LoadedFigure& figure, std::string* err);
