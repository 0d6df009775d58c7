// How many screen columns a character takes, the same for the drill's screen and for
// the converter that wraps a pool's lines to fit it.
#pragma once

// 0 for combining marks and zero-width characters, 2 for East Asian wide characters
// and emoji, 1 for every other character.
int char_columns(char32_t c);
