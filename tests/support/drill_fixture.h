// Small pools with their indexes, built byte by byte for the drill's tests.
#pragma once

#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "index/record.h"
#include "tests/support/records.h"

struct FixtureQuestion {
    std::string id;
    char letter;
    std::string text;  // with its line ends
};

// Writes `base`.txt (each question: "ID L\n", its text, two blank lines) and `base`.idx
// (one fresh record per question, pointing at its text). Returns the records.
std::vector<IndexRecord> write_fixture(const std::string& base, const std::vector<FixtureQuestion>& questions);

// Three questions: QA1 (answer A), QB1 (answer B), QY1 (self-graded).
std::vector<FixtureQuestion> three_questions();

// The question of `questions` (of any kind with a member `id`) whose ID is `id`, or null.
template <typename Questions>
const auto* with_id(const Questions& questions, const std::string& id) {
    using Question = std::remove_reference_t<decltype(*std::begin(questions))>;
    for (const auto& q : questions)
        if (q.id == id) return static_cast<const Question*>(&q);
    return static_cast<const Question*>(nullptr);
}

// Standard output and standard error of `action`, run in this process.
struct CapturedOutput {
    std::string out;
    std::string err;
};
template <typename Action>
CapturedOutput capture_output(Action&& action);

// Implementation detail of capture_output.
struct OutputCapture {
    OutputCapture();
    ~OutputCapture();
    CapturedOutput finish();

private:
    int saved_out_ = -1, saved_err_ = -1;
    int out_file_ = -1, err_file_ = -1;
};

template <typename Action>
CapturedOutput capture_output(Action&& action) {
    OutputCapture capture;
    action();
    return capture.finish();
}
