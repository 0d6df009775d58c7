// The title box that opens the introduction and the statistics. Pure, so its rows
// are tested without a terminal.
#pragma once

#include <string>

#include "console/screen_text.h"

// The banner's bytes for a screen `cols` wide, as they are written after the screen has
// been cleared: three rows, the middle one a rule across the whole width that carries
// the title and ends without a line end. Box drawing in UTF-8, or +, - and | in ASCII.
std::string banner_text(unsigned cols, Charset charset = Charset::utf8);
