// The title box that opens the introduction and the statistics. Pure, so its rows
// are tested without a terminal.
#pragma once

#include <string>

// The banner's bytes (UTF-8) for a screen `cols` wide, as they are written after the
// screen has been cleared: three rows, the middle one a rule across the whole width
// that carries the title and ends without a line end.
std::string banner_text(unsigned cols);
