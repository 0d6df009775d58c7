// How a function that can fail says why: it returns false (or an empty optional) and
// fills a Failure with the exit status the program ends with and the message, line
// end included. Only a program's main prints the message and returns the status, so
// that everything below it can be run and checked in-process.
#pragma once

#include <string>
#include <utility>

struct Failure {
    int status = 0;
    std::string message;
};

// Fills `failure` (when given) and returns false, for one-line returns.
inline bool fail(Failure* failure, int status, std::string message) {
    if (failure != nullptr) {
        failure->status = status;
        failure->message = std::move(message);
    }
    return false;
}
