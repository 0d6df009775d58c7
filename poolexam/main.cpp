// poolexam: a practice exam drawn from an indexed pool as the real exam is drawn.
#include <chrono>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "console/console.h"
#include "index/file_names.h"
#include "poolexam/arguments.h"
#include "poolexam/exam.h"
#include "poolexam/prepare.h"
#include "poolexam/result.h"
#include "poolexam/save.h"
#include "poolexam/score.h"

namespace {

// Two exams started in the same second still get different draws.
std::uint32_t seed_from_clock() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

int main(int argc, char** argv) {
    ExamArguments args;
    Failure failure;
    if (!read_exam_arguments(argc, argv, args, &failure)) return print_failure(failure);
    Exam exam;
    exam.pass_percent = args.pass_percent;
    exam.minutes = args.minutes;
    exam.shuffle = args.shuffle;
    exam.seed = args.seed ? *args.seed : seed_from_clock();
    make_file_names(args.name, exam.index_name, exam.pool_name);
    if (!prepare_exam(exam, args.questions, &failure)) return print_failure(failure);
    Console console;
    std::string err;
    if (!console.capture(&err)) return print_failure(Failure{poolexam_exit::kNoKeyMode, err});
    // Without a key at the introduction nobody is there to sit the exam: it leaves no
    // trace in the index or the history.
    if (!show_introduction(console, exam)) {
        console.clear();
        return poolexam_exit::kDone;
    }
    exam.begun = true;
    // From the first question on, Ctrl+C does not end the exam: X does.
    console.ignore_interrupt();
    run_exam(console, exam);

    // The result is shown whatever could not be saved, and the problems with it.
    const ExamResult result = score_exam(exam.state.questions, exam.records, exam.pass_percent);
    std::string problems;
    const bool saved = save_exam(exam, result, &problems);
    if (show_result(console, exam, result, problems)) review_missed(console, exam, result);
    console.clear();
    return saved ? poolexam_exit::kDone : poolexam_exit::kNotSaved;
}
