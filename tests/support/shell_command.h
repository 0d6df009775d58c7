// The shell commands that start a real program in a test's folder, for Tmux and /bin/sh.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// `program` with `args` (shell words, redirections too) run in `dir`.
std::string in_folder(const TempDir& dir, const std::string& program, const std::string& args);

// The same with the entries of `env` ("NAME=value") set for the program alone, not for
// the shell that starts it: for a preloaded library that must reach only the program.
std::string in_folder_with(const TempDir& dir, const std::vector<std::string>& env, const std::string& program,
                           const std::string& args);

// The same under the fixed clock of tests/support/fixed_clock.h; the command's
// environment needs fixed_clock_environment() as well.
std::string in_folder_at_fixed_time(const TempDir& dir, const std::string& program, const std::string& args);
