#include "index/file_names.h"

namespace {

bool is_txt(const std::string& extension) {
    if (extension.size() != 3) return false;
    const char* want = "txt";
    for (int i = 0; i < 3; ++i) {
        char c = extension[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != want[i]) return false;
    }
    return true;
}

}  // namespace

void make_file_names(const std::string& argument, std::string& index_name, std::string& pool_name) {
    index_name = argument;
    pool_name = argument;

    // Backslash counts as a separator too, so names written for DOS-style paths keep
    // working: a dot inside a directory part is never an extension.
    const auto stop = argument.find_last_of("\\/.");
    if (stop == std::string::npos || argument[stop] != '.') {
        index_name += ".idx";
        pool_name += ".txt";
        return;
    }

    const std::string stem = argument.substr(0, stop + 1);  // up to and including the dot
    if (is_txt(argument.substr(stop + 1))) {
        index_name = stem + "idx";
    } else {
        pool_name = stem + "txt";
    }
}
