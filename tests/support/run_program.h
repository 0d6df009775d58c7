// Runs a real program the way a shell would, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    int status = -1;      // exit status, or 128 + signal number when killed by a signal
    std::string out;      // everything written to standard output
    std::string err;      // everything written to standard error
    // The most memory the program held at once (its peak resident set, ru_maxrss). It
    // counts from the moment of the fork, so it is at least what the test itself held.
    long peak_kib = 0;
};

struct RunOptions {
    std::string input;                  // written to standard input, which is then closed
    std::string cwd;                    // working folder; empty keeps the test's own
    std::vector<std::string> env;       // extra NAME=value entries
    bool new_session = false;           // setsid(): no controlling terminal
    // Run as the unprivileged user "nobody" when the test runs as root, so that file
    // permissions mean something (root opens read-only files for writing). The program
    // and the files it needs must then be reachable by others: run the ProgramForNobody
    // of tests/support/as_nobody.h, which may be a copy, and give it files in a TempDir.
    bool drop_root = false;
    double timeout_seconds = 30;        // the program is killed (SIGKILL) after this
};

// argv[0] is the program's path; it is passed on as argument zero unchanged.
RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// The program with `args`, started in folder `cwd` as a job without a controlling
// terminal (so that a drill's pauses end at once), killed after 20 seconds.
RunResult run_without_terminal(const std::string& program, const std::vector<std::string>& args,
                               const std::string& cwd);
