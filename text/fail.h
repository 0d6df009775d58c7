// The one way a function that can fail reports why to a caller that decides what
// follows.
#pragma once

#include <string>

// Puts `message` in `*err` (when given) and returns false, so that a failing step can
// say `return fail(err, "...");`.
inline bool fail(std::string* err, std::string message) {
    if (err != nullptr) *err = std::move(message);
    return false;
}
