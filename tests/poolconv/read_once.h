// A reader of a published pool's layout, run as the tests of each layout run it.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "poolconv/question.h"

using PoolReader = bool (*)(std::string_view, std::vector<Question>&, std::vector<Problem>&);

// Runs `read` on `input`. A failed read adds exactly one problem, which `problem` takes;
// a read that succeeds adds none.
inline bool read_once(PoolReader read, std::string_view input, std::vector<Question>& questions, Problem& problem) {
    std::vector<Problem> errors;
    const bool succeeded = read(input, questions, errors);
    EXPECT_EQ(errors.size(), succeeded ? 0u : 1u) << input;
    if (!errors.empty()) problem = errors.front();
    return succeeded;
}
