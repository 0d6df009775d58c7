// File names in commands that the programs suggest, so that the learner can paste them.
#pragma once

#include <string>

// `name` as one word for a shell: as it stands when it holds only characters no shell
// takes specially, else in single quotes, or as $'...' with \xHH for its control
// characters, so that the word is safe to show on a terminal.
std::string shell_word(const std::string& name);
