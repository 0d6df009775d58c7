// File names in commands that the programs suggest, so that the learner can paste them.
#pragma once

#include <string>

// `name` as one word for a POSIX shell: as it stands when it holds only characters no
// shell takes specially, else in single quotes.
std::string shell_word(const std::string& name);
