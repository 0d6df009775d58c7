// The line indexer writes to standard output as it starts to build an index.
#pragma once

#include <string>

inline std::string building(const std::string& index_name, const std::string& pool_name) {
    return "Building index `" + index_name + "' from pool `" + pool_name + "'\n";
}
