// What to say when a program finds no index for the pool the learner named: indexer
// makes it.
#pragma once

#include <string>

// When no file stands at `index_name` at all, appends to `message` (the system's report
// of the index that could not be opened) the line "Run `indexer NAME' first to build it.",
// NAME as the learner typed it, as one shell word (shell_word). Any other fault (a
// folder of that name, a file that may not be read) leaves `message` as it is.
void add_no_index_hint(const std::string& index_name, const std::string& typed_name, std::string& message);
