// The version every program reports with --version.
#pragma once

#include <cstdio>

// "name (pool-study) 1.1.0" and a line end, on standard output.
inline void print_version(const char* program) { std::printf("%s (pool-study) %s\n", program, POOL_STUDY_VERSION); }
