// The figure screen of a question that names a figure: the figure drawn as large as the
// window allows, above a last row with its name, its file and "Press any key to return",
// drawn again for the new size after a resize or `fg`. A figure that cannot be drawn (no
// file where it is looked for, a file that cannot be read) gets a screen that says so
// instead. The figures module is loaded the first time (figures/loader.h).
#pragma once

#include <string>

#include "console/console.h"

// The prompt's words for V on a question that names a figure.
inline constexpr char kViewFigureWords[] = "V to view the figure";

// Shows the figure `name` of the pool file `pool_path` on `console` and waits for any
// key. Returns that key (Key::end_of_input when the keyboard is gone); the caller then
// shows its question again.
Key view_figure(Console& console, const std::string& pool_path, const std::string& name);
