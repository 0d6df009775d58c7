#include "tests/support/shell_command.h"

#include "tests/support/environment.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/text.h"

std::string in_folder(const TempDir& dir, const std::string& program, const std::string& args) {
    return "cd " + shell_quoted(dir.path()) + " && " + shell_quoted(program) + " " + args;
}

std::string in_folder_with(const TempDir& dir, const std::vector<std::string>& env, const std::string& program,
                           const std::string& args) {
    return "cd " + shell_quoted(dir.path()) + " && " + shell_assignments(env) + shell_quoted(program) + " " + args;
}

std::string in_folder_at_fixed_time(const TempDir& dir, const std::string& program, const std::string& args) {
    return "cd " + shell_quoted(dir.path()) + " && " + under_fixed_clock(shell_quoted(program) + " " + args);
}
