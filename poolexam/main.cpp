// poolexam: a practice exam drawn from an indexed pool as the real exam is drawn.
#include <chrono>
#include <ctime>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "console/console.h"
#include "history/exam_history.h"
#include "index/file_names.h"
#include "index/writer.h"
#include "pool/open_with_index.h"
#include "poolexam/arguments.h"
#include "poolexam/draw.h"
#include "poolexam/exam.h"
#include "poolexam/history.h"
#include "poolexam/result.h"
#include "poolexam/score.h"
#include "text/message_text.h"

namespace {

// Two exams started in the same second still get different draws.
std::uint32_t seed_from_clock() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// Opens the files as study does and draws the exam of `count` questions (0: one from
// each topic).
bool prepare_exam(Exam& exam, std::size_t count, Failure* failure) {
    if (!open_pool_and_index(exam.pool_name, exam.index_name, exam.pool_stream, exam.index_stream, exam.records,
                             failure))
        return false;
    const std::vector<ExamTopic> topics = exam_topics(exam.records);
    const std::size_t gradable = gradable_questions(topics);
    const std::string pool = message_text(exam.pool_name);
    if (gradable == 0)
        return fail(failure, poolexam_exit::kNoSuchExam,
                    "Pool `" + pool + "' has no question with an answer A to D: there is nothing to examine\n");
    if (count == 0) count = topics.size();
    if (count > gradable)
        return fail(failure, poolexam_exit::kNoSuchExam,
                    "Pool `" + pool + "' has " + std::to_string(gradable) + " question" + (gradable == 1 ? "" : "s") +
                        " with an answer A to D, fewer than the " + std::to_string(count) + " asked for\n");
    for (const std::size_t position : draw_exam(topics, count, exam.seed)) exam.questions.push_back({position, 0});
    exam.pool_topics = topics.size();
    return true;
}

// Saves what the exam leaves: the whole index once more, and the history's line. False
// with the messages of what could not be saved in `*problems`.
bool save_exam(Exam& exam, const ExamResult& result, std::string* problems) {
    bool saved = true;
    if (!rewrite_index_file(exam.index_stream, exam.records)) {
        *problems += index_write_error_message(exam.index_name);
        saved = false;
    }
    const std::time_t now = exam.clock->now();
    std::tm local{};
    localtime_r(&now, &local);
    std::string err;
    if (!append_history_line(exam_history_name(exam.index_name), exam_history_line(exam_record(exam, result, local)),
                             &err)) {
        *problems += err;
        saved = false;
    }
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    ExamArguments args;
    Failure failure;
    if (!read_exam_arguments(argc, argv, args, &failure)) return print_failure(failure);
    Exam exam;
    exam.pass_percent = args.pass_percent;
    exam.seed = args.seed ? *args.seed : seed_from_clock();
    make_file_names(args.name, exam.index_name, exam.pool_name);
    if (!prepare_exam(exam, args.questions, &failure)) return print_failure(failure);
    Console console;
    std::string err;
    if (!console.capture(&err)) return print_failure(Failure{poolexam_exit::kNoKeyMode, err});
    show_introduction(console, exam);
    // From the first question on, Ctrl+C does not end the exam: X does.
    console.ignore_interrupt();
    run_exam(console, exam);

    // The result is shown whatever could not be saved, and the problems with it.
    const ExamResult result = score_exam(exam.questions, exam.records, exam.pass_percent);
    std::string problems;
    const bool saved = save_exam(exam, result, &problems);
    if (show_result(console, exam, result, problems)) review_missed(console, exam, result);
    console.clear();
    return saved ? poolexam_exit::kDone : poolexam_exit::kNotSaved;
}
