// How a function that can fail says why: it returns false (or an empty optional) and
// fills a Failure with the exit status the program ends with and the message, line
// end included. Only a program's main prints the message and returns the status, so
// that everything below it can be run and checked in-process.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

struct Failure {
    int status = 0;
    std::string message;  // for standard error
    // For standard output, after the message: the text that a call for --help or
    // --version asks for, or the usage that indexer and study show for a wrong call.
    // A program that ends early with status 0 and nothing to say fills neither.
    std::string output;
};

// Fills `failure` (when given) and returns false, for one-line returns.
inline bool fail(Failure* failure, int status, std::string message, std::string output = "") {
    if (failure != nullptr) {
        failure->status = status;
        failure->message = std::move(message);
        failure->output = std::move(output);
    }
    return false;
}

// For main alone: prints what `failure` has to say and gives the status to end with.
inline int print_failure(const Failure& failure) {
    std::fputs(failure.message.c_str(), stderr);
    std::fputs(failure.output.c_str(), stdout);
    std::fflush(stdout);
    return failure.status;
}
