// The two parts of a path as the programs name files beside one another.
#pragma once

#include <string>

// The folder part of `path` with its last slash ("pools/" for "pools/ohm.txt"), or ""
// for a name without a slash.
inline std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// What follows the last slash of `path`; the whole path when it holds none.
inline std::string base_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
