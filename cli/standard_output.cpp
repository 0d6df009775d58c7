#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

bool write_standard_output(std::string_view text, int status, Failure* failure) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
    return fail(failure, status, std::string("Error writing standard output: ") + std::strerror(errno) + "\n");
}
