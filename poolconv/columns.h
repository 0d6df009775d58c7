// How many terminal columns a piece of UTF-8 text takes.
#pragma once

#include <cstddef>
#include <string_view>

// Columns of `text`: most characters take one, East Asian wide ones two, combining marks
// and zero-width characters none. A byte that is not part of valid UTF-8 takes one column,
// as the drill shows it as a code page 437 character.
std::size_t text_columns(std::string_view text);
