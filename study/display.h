// The drill's question screen: header line, date at the right edge, rule, and the text.
#pragma once

#include <cstdint>
#include <cstdio>

#include "index/record.h"

// Clears the screen and shows the question of `record`, its text copied byte for byte
// from `pool_stream`. False when the text could not be read, which has been reported.
bool show_question(std::int16_t open_count, const IndexRecord& record, std::FILE* pool_stream);
