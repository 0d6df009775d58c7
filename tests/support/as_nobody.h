// Running a program as user nobody (RunOptions::drop_root) wherever the checkout lives.
// The build folder may sit under a folder that only its owner may enter (a home folder
// of mode 0700, say), and then that user cannot start the program from there.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

// A program that user nobody can start. Run as root, it is a copy of the program in a
// temporary folder open to others, removed with this object; otherwise (drop_root then
// changes nothing) the program itself. The files the program is given must be reachable
// by that user too: a TempDir of mode 0755 is.
class ProgramForNobody {
public:
    explicit ProgramForNobody(const std::string& program);

    const std::string& path() const { return path_; }
    // Empty when path() can be run as user nobody; else why not, for GTEST_SKIP().
    const std::string& why_not() const { return why_not_; }

private:
    TempDir dir_;
    std::string path_;
    std::string why_not_;
};

// In a child process that runs as root: become user nobody (user and group 65534, no
// supplementary groups). False when that fails.
bool become_nobody();
