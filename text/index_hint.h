// What the programs that read an index add when it is not there yet.
#pragma once

#include <string>

// "Run `indexer pool.txt' first to build it." and a line end: the pool's name as one
// shell word, so that the command can be pasted.
std::string build_index_hint(const std::string& pool_name);
