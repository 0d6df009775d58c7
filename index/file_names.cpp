#include "index/file_names.h"

#include "text/ascii_case.h"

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
    if (equal_ignoring_case(std::string_view(argument).substr(stop + 1), "txt")) {
        index_name = stem + "idx";
    } else {
        pool_name = stem + "txt";
    }
}

std::string beside_index_name(const std::string& index_name, const std::string& extension) {
    const auto stop = index_name.find_last_of("\\/.");
    const std::string stem =
        stop != std::string::npos && index_name[stop] == '.' ? index_name.substr(0, stop) : index_name;
    // The learner's records must never be appended to as a history.
    const std::string name = stem + extension;
    return name == index_name ? index_name + extension : name;
}
