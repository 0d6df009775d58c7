// The rule that turns the one name a learner types into the pool and index file names.
#pragma once

#include <string>

// Derives both names from `argument`: no extension adds ".idx"/".txt"; an extension
// "txt" (any case) names the pool; any other extension, an empty one included, names
// the index. Only the last path component's dot counts. Never fails.
void make_file_names(const std::string& argument, std::string& index_name, std::string& pool_name);

// The name of a file kept beside the index: `index_name` with its extension replaced by
// `extension` (".exams" gives pool.exams for pool.idx; a name without an extension gets
// one). Never the index's own name: an index named pool.exams gets pool.exams.exams.
std::string beside_index_name(const std::string& index_name, const std::string& extension);
