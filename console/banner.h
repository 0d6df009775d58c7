// The title box that opens the introductions, the statistics and the exam's result.
#pragma once

#include "console/frame.h"

// The title box at the writer's width, from the start of a row: at 38 columns and more
// three rows centred, the middle one a rule across the whole width that carries the title,
// then an empty row; narrower, the title and a rule under it, then an empty row. The box
// edges and the empty row are spare rows.
void write_banner(FrameWriter& out);
