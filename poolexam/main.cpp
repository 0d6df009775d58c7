// poolexam: a practice exam drawn from an indexed pool as the real exam is drawn.
#include <chrono>
#include <cstdio>
#include <ctime>

#include "history/exam_history.h"
#include "index/file_names.h"
#include "text/message_text.h"
#include "pool/open_with_index.h"
#include "cli/version.h"
#include "console/console.h"
#include "poolexam/arguments.h"
#include "poolexam/draw.h"
#include "poolexam/exam.h"
#include "poolexam/exit_status.h"
#include "poolexam/history.h"
#include "poolexam/result.h"

namespace {

void print_usage(const char* program) {
    std::printf(
        "Usage:\n\n   %s [--questions N] [--pass PERCENT] [--seed S] pool.idx\n\n"
        "        pool.idx         - path/filename of index file\n"
        "        --questions N    - N questions (default: one from each topic)\n"
        "        --pass PERCENT   - the pass mark, 1 to 100 (default 74)\n"
        "        --seed S         - the draw's seed, 0 to 4294967295 (default: the clock)\n"
        "        -h, --help       - show this text\n"
        "        --version        - show the program's version\n",
        message_text(program).c_str());
}

// Two exams started in the same second still get different draws.
std::uint32_t seed_from_clock() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// Checks the command line and its values into `exam`, `count` (0: one per topic) and
// the seed; false with the exit status in `status`, after saying why.
bool read_command_line(int argc, char** argv, Exam& exam, std::size_t& count, int& status) {
    // argv[0] may be missing when the program is started with an empty argument list.
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "poolexam";
    ExamArguments args;
    const bool fits = parse_exam_arguments(argc, argv, args);
    status = kWrongCall;
    if (!args.unknown.empty()) {
        std::fprintf(stderr, "%s: unknown option `%s'\n", message_text(program).c_str(), message_text(args.unknown).c_str());
        print_usage(program);
        return false;
    }
    if (!args.without_value.empty()) {
        std::fprintf(stderr, "%s: %s needs a value\n", message_text(program).c_str(), args.without_value.c_str());
        print_usage(program);
        return false;
    }
    if (args.help || args.version) {
        if (args.help) print_usage(program);
        else print_version("poolexam");
        status = kExamEnded;
        return false;
    }
    if (!fits) {
        print_usage(program);
        return false;
    }
    count = 0;
    if (args.questions != nullptr && !parse_question_count(args.questions, count)) {
        std::fprintf(stderr, "Invalid number of questions: `%s'\n", message_text(args.questions).c_str());
        return false;
    }
    exam.pass_percent = kDefaultPassPercent;
    if (args.pass != nullptr && !parse_pass_percent(args.pass, exam.pass_percent)) {
        std::fprintf(stderr, "Invalid pass mark: `%s'\n", message_text(args.pass).c_str());
        return false;
    }
    exam.seed = seed_from_clock();
    if (args.seed != nullptr && !parse_seed(args.seed, exam.seed)) {
        std::fprintf(stderr, "Invalid seed: `%s'\n", message_text(args.seed).c_str());
        return false;
    }
    make_file_names(args.name, exam.index_name, exam.pool_name);
    return true;
}

// Opens the files as study does and draws the exam; false with the exit status.
bool prepare_exam(Exam& exam, std::size_t count, int& status) {
    std::string err;
    status = open_pool_and_index(exam.pool_name, exam.index_name, exam.pool_stream, exam.index_stream, exam.records,
                                 &err);
    if (status != 0) {
        std::fprintf(stderr, "%s", err.c_str());
        return false;
    }
    const std::vector<ExamTopic> topics = exam_topics(exam.records);
    const std::size_t gradable = gradable_questions(topics);
    const std::string pool = message_text(exam.pool_name);
    status = kNoSuchExam;
    if (gradable == 0) {
        std::fprintf(stderr, "Pool `%s' has no question with an answer A to D: there is nothing to examine\n", pool.c_str());
        return false;
    }
    if (count == 0) count = topics.size();
    if (count > gradable) {
        std::fprintf(stderr, "Pool `%s' has %zu question%s with an answer A to D, fewer than the %zu asked for\n",
                      pool.c_str(), gradable, gradable == 1 ? "" : "s", count);
        return false;
    }
    for (const std::size_t position : draw_exam(topics, count, exam.seed)) exam.questions.push_back({position, 0});
    exam.pool_topics = topics.size();
    status = kExamEnded;
    return true;
}

// Saves what the exam leaves (the whole index once more, and the history's line), then
// shows the result and, when asked, the review.
int finish_exam(Console& console, Exam& exam) {
    const ExamResult result = score_exam(exam.questions, exam.records, exam.pass_percent);
    int status = kExamEnded;
    std::string problems;
    if (!rewrite_index(exam.index_stream, exam.records)) {
        problems += index_write_error_message(exam.index_name);
        status = kNotSaved;
    }
    const std::time_t now = exam.clock->now();
    std::tm local{};
    localtime_r(&now, &local);
    std::string err;
    if (!append_history_line(exam_history_name(exam.index_name), exam_history_line(exam_record(exam, result, local)),
                             &err)) {
        problems += err;
        status = kNotSaved;
    }
    if (show_result(console, exam, result, problems)) review_missed(console, exam, result);
    console.clear();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Exam exam;
    std::size_t count = 0;
    int status = 0;
    if (!read_command_line(argc, argv, exam, count, status)) return status;
    if (!prepare_exam(exam, count, status)) return status;
    Console console;
    std::string err;
    if (!console.capture(&err)) {
        std::fputs(err.c_str(), stderr);
        return kNoKeyMode;
    }
    show_introduction(console, exam);
    // From the first question on, Ctrl+C does not end the exam: X does.
    console.ignore_interrupt();
    run_exam(console, exam);
    return finish_exam(console, exam);
}
