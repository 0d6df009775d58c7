// A program's command line read in-process, as its main reads it.
#pragma once

#include <string>
#include <vector>

#include "cli/failure.h"

// The words of a call as a failed test names them, each in brackets: " [pool] [--pass]".
inline std::string described_call(const std::vector<std::string>& words) {
    std::string call;
    for (const std::string& w : words) call += " [" + w + "]";
    return call;
}

template <typename Arguments>
struct ReadArguments {
    bool run = false;  // the program is to run with `args`
    Arguments args;
    Failure failure;   // what the program ends with otherwise
};

// The words after the program's name, read by `read` (a program's read_*_arguments).
// What it keeps are copies: the words need not outlive it.
template <typename Arguments, typename Read>
ReadArguments<Arguments> read_arguments(Read read, const char* program, std::vector<std::string> words) {
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ReadArguments<Arguments> got;
    got.run = read(static_cast<int>(argv.size()), argv.data(), got.args, &got.failure);
    return got;
}
