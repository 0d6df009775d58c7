// The rule that turns the one name a learner types into the pool and index file names.
#pragma once

#include <string>

// Derives both names from `argument`: no extension adds ".idx"/".txt"; an extension
// "txt" (any case) names the pool; any other extension, an empty one included, names
// the index. Only the last path component's dot counts. Never fails.
void make_file_names(const std::string& argument, std::string& index_name, std::string& pool_name);
