// A program's report on standard output, for main alone.
#pragma once

#include <string_view>

#include "cli/failure.h"

// Writes `text` to standard output and flushes it, so that it stands ahead of any later
// message on standard error. A report that never arrived (a full disk, say) is no
// success: false then, with "Error writing standard output: REASON" and a line end and
// `status` in `*failure`.
bool write_standard_output(std::string_view text, int status, Failure* failure);
