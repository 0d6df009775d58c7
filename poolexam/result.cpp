#include "poolexam/result.h"

#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "screens/question_screen.h"

namespace {

const char* plural(std::size_t n) { return n == 1 ? "" : "s"; }

void print_topic_misses(const ExamResult& result) {
    std::size_t width = 0;
    for (const TopicMisses& t : result.topics) width = std::max(width, t.topic.empty() ? 11 : t.topic.size());
    console_print("\nMissed questions by topic:\n");
    for (const TopicMisses& t : result.topics) {
        console_print("  ");
        // A topic's bytes come from the pool: shown the way its IDs are.
        const int columns = t.topic.empty() ? console_print("(no prefix)")
                                            : console_pool_text(t.topic.data(), t.topic.size());
        console_print("%*s  %d of %d\n", std::max(0, static_cast<int>(width) - columns), "", t.missed, t.asked);
    }
}

}  // namespace

bool show_result(const Exam& exam, const ExamResult& result, const std::string& problems) {
    draw_banner();
    console_print("\nScore: %d of %d (%d%%)\n", result.correct, result.questions, result.percent);
    console_print("%s (pass mark %d%%: %d of %d)\n", result.passed ? "PASSED" : "FAILED", exam.pass_percent,
                  result.pass_count, result.questions);
    if (exam.ended_early) {
        const auto n = static_cast<std::size_t>(result.not_answered);
        console_print("The exam was ended early: %zu question%s %s not answered.\n", n, plural(n),
                      n == 1 ? "was" : "were");
    }
    if (!problems.empty()) console_error("\n%s", problems.c_str());
    if (result.missed.empty()) {
        console_print("\nNo question was missed.\n\n");
        pause_for_key("Press any key to end");
        return false;
    }
    print_topic_misses(result);
    const std::size_t missed = result.missed.size();
    char prompt[80];
    if (missed == 1) std::snprintf(prompt, sizeof prompt, "\nPress any key to review the missed question, X to end");
    else std::snprintf(prompt, sizeof prompt, "\nPress any key to review the %zu missed questions, X to end", missed);
    return key_goes_on(prompt);
}

void review_missed(const Exam& exam, const ExamResult& result) {
    for (std::size_t i = 0; i < result.missed.size(); ++i) {
        const ExamQuestion& q = exam.questions[result.missed[i]];
        const IndexRecord& record = exam.records[q.record];
        show_exam_question(exam, result.missed[i]);
        if (q.given == 0) {
            console_print("Not answered.");
        } else {
            console_print("Your answer: %c.", q.given);
        }
        // The stored letter comes from the pool: shown the way pool bytes are shown.
        console_print(" The correct answer is ");
        console_pool_text(&record.answer_letter, 1);
        console_print(".\n\n");
        const bool last = i + 1 == result.missed.size();
        if (!key_goes_on(last ? "(Press any key to end the review)"
                              : "(Press any key for the next missed question, X to end the review)"))
            return;
    }
}
