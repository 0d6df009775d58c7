#include "index/no_index_hint.h"

#include <cerrno>
#include <sys/stat.h>

#include "text/shell_word.h"

void add_no_index_hint(const std::string& index_name, const std::string& typed_name, std::string& message) {
    struct stat st;
    if (lstat(index_name.c_str(), &st) == 0 || errno != ENOENT) return;
    message += "Run `indexer " + shell_word(typed_name) + "' first to build it.\n";
}
