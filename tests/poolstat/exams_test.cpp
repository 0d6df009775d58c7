// The history of practice exams as poolstat reads it: lines read with a bound, lines
// that no exam can have skipped and said, every exam kept for the history's window.
#include "poolstat/exams.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace {

const char kPassed[] = "2026-12-20 14:03:27  32 of 35 right  pass mark 74%  PASSED\n";
const char kFailed[] = "2026-12-18 19:04:51  20 of 35 right  pass mark 74%  FAILED\n";

ExamHistory read_history(const std::string& bytes) {
    TempDir dir;
    EXPECT_TRUE(write_file(dir.file("pool.exams"), bytes));
    ExamHistory history;
    std::string err;
    EXPECT_TRUE(read_exam_history(dir.file("pool.exams"), is_possible_exam, history, &err)) << err;
    return history;
}

TEST(ReadExamHistory, EveryExamInTheFilesOrderNotesSkippedSilently) {
    std::string bytes = kFailed;
    bytes += "retried after chapter 5:\n";
    for (int day = 1; day <= 12; ++day) {
        char line[80];
        std::snprintf(line, sizeof line, "2026-11-%02d 10:00:00  %d of 20 right  pass mark 74%%  FAILED\n", day, day);
        bytes += line;
    }
    bytes += std::string(kPassed, sizeof kPassed - 2);  // its line end lost
    const ExamHistory history = read_history(bytes);
    ASSERT_EQ(history.exams.size(), 14u);
    EXPECT_EQ(history.exams.front().correct, 20);
    EXPECT_EQ(history.exams[1].day, 1);
    EXPECT_EQ(history.exams.back().correct, 32) << "a last line without its line end";
    EXPECT_EQ(history.too_long, 0);
    EXPECT_EQ(history.impossible, 0);
    EXPECT_EQ(render_skipped_exams("pool.exams", history), "");
}

TEST(ReadExamHistory, ALineOverTheBoundIsSkippedAndCountedAndTheNextOneRead) {
    const std::string long_note(kMaxExamLineBytes + 1, 'x');
    // An exam's line padded with blanks to the bound: read, and then found damaged.
    std::string at_bound(kFailed, sizeof kFailed - 2);
    at_bound.resize(kMaxExamLineBytes, ' ');
    const ExamHistory history =
        read_history(long_note + "\n" + kFailed + std::string(5 << 20, '7') + "\n" + kPassed + at_bound + "\n" +
                     std::string(kMaxExamLineBytes + 40, 'y'));
    ASSERT_EQ(history.exams.size(), 2u);
    EXPECT_EQ(history.exams[0].correct, 20);
    EXPECT_EQ(history.exams[1].correct, 32);
    EXPECT_EQ(history.too_long, 3) << "the last one without its line end too";
    EXPECT_EQ(history.impossible, 1) << "the line of the bound's length is read";
    EXPECT_EQ(render_skipped_exams("pool.exams", history),
              "\n3 lines of `pool.exams' skipped: longer than 512 bytes.\n"
              "1 line of `pool.exams' skipped: figures no exam can have.\n");
}

TEST(ReadExamHistory, FiguresNoExamCanHaveAreSkippedAndSaid) {
    const char* const impossible[] = {
        "2026-12-20 14:03:27  20 of 35 right  pass mark 74%  PASSED\n",  // 26 right are needed
        "2026-12-20 14:03:27  26 of 35 right  pass mark 74%  FAILED\n",
        "2026-12-20 14:03:27  36 of 35 right  pass mark 74%  PASSED\n",
        "2026-12-20 14:03:27  3 of 0 right  pass mark 74%  FAILED\n",
        "2026-12-20 14:03:27  3 of 5 right  pass mark 0%  PASSED\n",
        "2026-13-20 14:03:27  3 of 5 right  pass mark 74%  FAILED\n",
        "2026-12-20 25:03:27  3 of 5 right  pass mark 74%  FAILED\n",
        "2026-12-20 14:03:27  3 of 5 right  pass mark 74%  MAYBE\n",
    };
    std::string bytes;
    for (const char* line : impossible) bytes += line;
    bytes += "2026-12-20 14:03:27  26 of 35 right  pass mark 74%  PASSED  ended early\n";  // possible
    bytes += "2026-12-20 14:03:27  25 of 35 right  pass mark 74%  FAILED\n";
    bytes += "2026-12-20 14:03\n";  // cut short: no exam's shape
    const ExamHistory history = read_history(bytes);
    EXPECT_EQ(history.exams.size(), 2u);
    EXPECT_EQ(history.impossible, 8);
    EXPECT_EQ(history.too_long, 0);
    EXPECT_EQ(render_skipped_exams("pool.exams", history),
              "\n8 lines of `pool.exams' skipped: figures no exam can have.\n");
    ExamHistory one;
    one.impossible = 1;
    one.too_long = 1;
    EXPECT_EQ(render_skipped_exams("a\x1b.exams", one),
              "\n1 line of `a\\x1B.exams' skipped: longer than 512 bytes.\n"
              "1 line of `a\\x1B.exams' skipped: figures no exam can have.\n");
}

TEST(IsPossibleExam, TheVerdictIsTheOneThePassMarkGives) {
    struct Case {
        int correct, questions, pass;
        bool passed, possible;
    };
    const Case cases[] = {
        {26, 35, 74, true, true},  {25, 35, 74, false, true}, {26, 35, 74, false, false},
        {25, 35, 74, true, false}, {0, 1, 1, false, true},    {1, 1, 100, true, true},
        {0, 1, 100, true, false},
    };
    for (const Case& c : cases) {
        ExamRecord exam;
        exam.correct = c.correct, exam.questions = c.questions, exam.pass_percent = c.pass, exam.passed = c.passed;
        EXPECT_EQ(is_possible_exam(exam), c.possible) << c.correct << " of " << c.questions << " at " << c.pass;
    }
}

TEST(ReadExamHistory, AMissingFileIsNoExamAndAFolderOrAFifoIsRefused) {
    TempDir dir;
    ExamHistory history;
    std::string err;
    EXPECT_TRUE(read_exam_history(dir.file("none.exams"), is_possible_exam, history, &err));
    EXPECT_TRUE(history.exams.empty());
    ASSERT_EQ(mkdir(dir.file("folder.exams").c_str(), 0755), 0);
    EXPECT_FALSE(read_exam_history(dir.file("folder.exams"), is_possible_exam, history, &err));
    EXPECT_EQ(err, dir.file("folder.exams") + ": Is a directory\n");
    ASSERT_EQ(mkfifo(dir.file("fifo.exams").c_str(), 0644), 0);
    err.clear();
    EXPECT_FALSE(read_exam_history(dir.file("fifo.exams"), is_possible_exam, history, &err))
        << "no writer: it must not wait for one";
    EXPECT_NE(err.find(dir.file("fifo.exams") + ": "), std::string::npos) << err;
}

TEST(RenderExams, TheLastOnesShownAndHowManyThereAre) {
    std::vector<ExamRecord> exams(12);
    for (int i = 0; i < 12; ++i) {
        exams[i].year = 2026, exams[i].month = 11, exams[i].day = i + 1, exams[i].hour = 10;
        exams[i].questions = 20, exams[i].correct = i + 1, exams[i].pass_percent = 74;
    }
    const std::string last_two = render_exams(exams, 2, false);
    EXPECT_EQ(last_two,
              "\nPractice exams (the last 2 of 12):\n"
              "  2026-11-11 10:00  11 of 20   55%  FAILED\n"
              "  2026-11-12 10:00  12 of 20   60%  FAILED\n");
    EXPECT_EQ(render_exams(std::span(exams).first(2), 10, false),
              "\nPractice exams:\n"
              "  2026-11-01 10:00  1 of 20    5%  FAILED\n"
              "  2026-11-02 10:00  2 of 20   10%  FAILED\n");
    EXPECT_EQ(render_exams({}, 10, true), "");
}

}  // namespace
