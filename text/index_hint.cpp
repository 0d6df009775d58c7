#include "text/index_hint.h"

#include "text/shell_word.h"

std::string build_index_hint(const std::string& pool_name) {
    return "Run `indexer " + shell_word(pool_name) + "' first to build it.\n";
}
