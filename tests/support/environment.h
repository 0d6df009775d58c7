// Environment entries for the real programs that the tests start with a library of their
// own preloaded, or with options of the sanitizer build's runtime.
#pragma once

#include <string>
#include <vector>

// `env` with `option` ("detect_leaks=0") added to its ASAN_OPTIONS entry, or to the
// options this test run was given when `env` has none.
std::vector<std::string> with_asan_option(std::vector<std::string> env, const std::string& option);

// The entries that preload `library` into a program. The sanitizer build's runtime wants
// to be loaded first; a test's library that only replaces a call or two of the C library
// is safe ahead of it, so that check is turned off.
std::vector<std::string> preload_environment(const std::string& library);

// The entries of `env` as assignments in front of one command of a shell line
// ("LD_PRELOAD='...' ASAN_OPTIONS='...' "), for a library that must reach the program
// alone and not the shell that starts it.
std::string shell_assignments(const std::vector<std::string>& env);
