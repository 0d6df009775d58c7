// poolexam: a practice exam drawn from an indexed pool as the real exam is drawn.
#include <chrono>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "console/console.h"
#include "index/file_names.h"
#include "pool/check.h"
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
    if (!prepare_exam(exam, args.name, args.questions, &failure)) return print_failure(failure);
    Console console;
    std::string err;
    if (!console.capture(&err)) return print_failure(Failure{poolexam_exit::kNoKeyMode, err, ""});
    // Without a key at the introduction nobody is there to sit the exam: it leaves no
    // trace in the index or the history.
    if (!show_introduction(console, exam)) {
        console.clear();
        return poolexam_exit::kDone;
    }
    exam.begun = true;
    // From the first question on, Ctrl+C does not end the exam: X does. Refused, the exam
    // goes on, and Ctrl+C ends it as it would any program.
    std::string notes;
    console.ignore_interrupt(&notes);
    run_exam(console, exam);

    // The result is shown whatever could not be saved, and the problems with it.
    const ExamResult result = score_exam(exam.state.questions, exam.records, exam.pass_percent);
    std::string problems;
    const bool saved = save_exam(exam, result, &problems);
    bool pool_unchanged = exam.state.end != ExamEnd::pool_changed;
    if (show_result(console, exam, result, problems) && pool_unchanged) pool_unchanged = review_missed(console, exam, result);
    console.clear();
    // Said once, after the exam: what it went on without, and a pool that changed under
    // it (the exam ended as at X where a question's text was not the one checked: its
    // answers are saved, and the pool must be indexed again). What was not saved is on
    // the result screen; it ends with its status, since answers of the exam are lost.
    notes += console.keyboard_loss();
    if (!pool_unchanged) notes += index_mismatch_message(exam.index_name, exam.pool_name);
    const int status = !saved           ? poolexam_exit::kNotSaved
                       : pool_unchanged ? poolexam_exit::kDone
                                        : poolexam_exit::kIndexUnusable;
    return print_failure(Failure{status, notes, ""});
}
