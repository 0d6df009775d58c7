// A learner for drills whose screen cannot be read row by row: a window too narrow for
// the prompt, a terminal that never clears, output sent to a file, a window resized
// under the program. Everything is read from the text with all white space removed,
// which wrapping, scrolling and redirection leave alone. Works with the fixture pools
// whose three-character IDs tell the right answer (QA1 is A, QY1 is self-graded).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "index/record.h"
#include "tests/support/counters.h"

// `text` without blanks, tabs, carriage returns and line feeds.
std::string squeezed(const std::string& text);

class Learner {
public:
    using Source = std::function<std::string()>;
    Learner(Source source, int cutoff) : source_(std::move(source)), cutoff_(cutoff) {}

    // The squeezed text as it stands now.
    std::string look() const { return squeezed(source_()); }

    // The ID of the question whose answer prompt waits with nothing behind it, or "".
    static std::string waiting_question(const std::string& look);
    // Whether what follows the last answer prompt begins with `feedback` (squeezed).
    static bool shows_feedback(const std::string& look, const std::string& feedback);
    // Whether the text ends with `what` (squeezed).
    static bool ends_with(const std::string& look, const std::string& what);

    // The key that answers `id` right or wrong, and the feedback it must bring
    // (squeezed). Counts the answer in the model.
    struct Answer {
        std::string key;
        std::string feedback;
        bool pauses = false;  // a wrong multiple-choice answer waits for a key
    };
    Answer answer(const std::string& id, bool right);

    // Polls until `done(look())` holds; false after `seconds`.
    bool wait(const std::function<bool(const std::string&)>& done, double seconds = 10) const;

    bool closed(const std::string& id) const;
    // The counters after each answer to `id`, starting with the fresh record.
    const std::vector<Counters>& history(const std::string& id);
    const std::map<std::string, std::vector<Counters>>& histories() const { return history_; }

private:
    Source source_;
    int cutoff_;
    std::map<std::string, std::vector<Counters>> history_;
};
