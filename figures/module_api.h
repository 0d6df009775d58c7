// The few C functions of the figures module (pool-figures.so), which a program loads
// with dlopen the first time it shows a figure: Chafa, GLib, libpng and TurboJPEG come
// with it, and a program that shows no figure never loads them. C types only across the
// boundary, since the module has a C++ runtime of its own.
#pragma once

extern "C" {

// Raised whenever a function or a structure below changes.
#define POOL_FIGURES_API 1

struct PoolFigureDrawing {
    int columns;   // the part of the area the figure takes
    int rows;
    char* path;    // the file drawn
    char* lines;   // the entries of DrawnFigure::lines, each ended by a NUL
    int line_count;
    char* error;   // on failure: the message, without a line end
};

// int pool_figures_api(void): POOL_FIGURES_API of the module.
typedef int (*PoolFiguresApi)(void);
// Draws the figure `name` of the pool file `pool_path` for an area of `columns` x `rows`
// in the form that Chafa's detection finds in `environment` (NAME=value entries, ended by
// a null pointer) and `utf8`. 1 on success; 0 with `error` set. Either way the drawing
// is released with PoolFigureFree.
typedef int (*PoolFigureDraw)(const char* pool_path, const char* name, int columns, int rows,
                              const char* const* environment, int utf8, PoolFigureDrawing* drawing);
typedef void (*PoolFigureFree)(PoolFigureDrawing* drawing);

}  // extern "C"
