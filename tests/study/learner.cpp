#include "tests/study/learner.h"

#include <cctype>

#include "tests/support/text.h"
#include "tests/support/waiting_question.h"

namespace {

// The prompts of a question without a figure, squeezed.
const std::string kAnswer = squeezed(kAnswerPrompt);
const std::string kSelfGraded = squeezed(kSelfGradedPrompt);
constexpr std::size_t kIdLength = 3;

}  // namespace

std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

bool Learner::ends_with(const std::string& look, const std::string& what) {
    const std::string tail = squeezed(what);
    return look.size() >= tail.size() && look.compare(look.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Learner::waiting_question(const std::string& look) {
    if (!ends_with(look, kAnswer) && !ends_with(look, kSelfGraded)) return "";
    // The header starts with the ID, right before the counters' bracket; question
    // texts hold no bracket.
    const std::size_t bracket = look.rfind('[');
    if (bracket == std::string::npos || bracket < kIdLength) return "";
    return look.substr(bracket - kIdLength, kIdLength);
}

bool Learner::shows_feedback(const std::string& look, const std::string& feedback) {
    std::size_t prompt = look.rfind(kAnswer);
    std::size_t length = kAnswer.size();
    const std::size_t self = look.rfind(kSelfGraded);
    if (self != std::string::npos && (prompt == std::string::npos || self > prompt)) {
        prompt = self;
        length = kSelfGraded.size();
    }
    return prompt != std::string::npos && look.compare(prompt + length, feedback.size(), feedback) == 0;
}

const std::vector<Counters>& Learner::history(const std::string& id) {
    auto& h = history_[id];
    if (h.empty()) h.push_back(Counters{});
    return h;
}

bool Learner::closed(const std::string& id) const {
    const auto found = history_.find(id);
    return found != history_.end() && found->second.back().in_row >= cutoff_;
}

Learner::Answer Learner::answer(const std::string& id, bool right) {
    history(id);
    const Counters next = after_answer(history_[id].back(), right);
    const bool self = id[1] == 'Y';
    const char letter = id[1];
    Answer a;
    if (right) {
        a.key = std::string(1, self ? 'y' : static_cast<char>(letter - 'A' + 'a'));
        a.feedback = self ? "Good!" : "Correct!";
        if (next.in_row >= cutoff_) a.feedback += "ThisquestionisnowCLOSED.";
    } else {
        a.key = self ? "n" : (letter == 'D' ? "a" : std::string(1, static_cast<char>(letter + 1)));
        a.feedback = self ? "Toobad." : "Wrong...thecorrectansweris" + std::string(1, letter) + ".";
        a.pauses = !self;
    }
    // The echo is the raised key.
    a.feedback = std::string(1, static_cast<char>(std::toupper(a.key[0]))) + a.feedback;
    history_[id].push_back(next);
    return a;
}

bool Learner::wait(const std::function<bool(const std::string&)>& done, double seconds) const {
    return eventually([&] { return done(look()); }, seconds);
}
