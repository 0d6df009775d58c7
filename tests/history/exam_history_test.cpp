// The exam history's file name and its lines, as poolexam writes them and poolstat
// reads them.
#include "history/exam_history.h"
#include "history/history_lines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(ExamHistoryName, TheIndexNameWithTheExtensionExams) {
    const std::pair<const char*, const char*> cases[] = {
        {"pool.idx", "pool.exams"},       {"dir/pool.dat", "dir/pool.exams"}, {"pool.", "pool.exams"},
        {"pool", "pool.exams"},           {"a.b/pool", "a.b/pool.exams"},     {"a.b\\pool", "a.b\\pool.exams"},
        {"my.pool.idx", "my.pool.exams"},
        // Never the index itself.
        {"pool.exams", "pool.exams.exams"},
    };
    for (const auto& [index, history] : cases) EXPECT_EQ(exam_history_name(index), history) << index;
}

TEST(ExamHistoryLine, WrittenAsAPersonReadsItAndReadBackWhole) {
    ExamRecord exam;
    exam.year = 2026, exam.month = 12, exam.day = 20, exam.hour = 9, exam.minute = 5, exam.second = 7;
    exam.questions = 35, exam.correct = 32, exam.pass_percent = 74, exam.passed = true;
    EXPECT_EQ(exam_history_line(exam), "2026-12-20 09:05:07  32 of 35 right  pass mark 74%  PASSED\n");
    ExamRecord early = exam;
    early.correct = 12, early.passed = false, early.ended_early = true;
    EXPECT_EQ(exam_history_line(early), "2026-12-20 09:05:07  12 of 35 right  pass mark 74%  FAILED  ended early\n");

    // The time taken and the chance given before the exam, when they are known.
    ExamRecord timed = early;
    timed.seconds = 4 * 60 + 5, timed.chance_percent = 20;
    EXPECT_EQ(exam_history_line(timed),
              "2026-12-20 09:05:07  12 of 35 right  pass mark 74%  FAILED  ended early  time 4:05  chance 20%\n");
    ExamRecord long_one = exam;
    long_one.seconds = 3600 + 2 * 60 + 3, long_one.chance_percent = 100;
    EXPECT_EQ(exam_history_line(long_one),
              "2026-12-20 09:05:07  32 of 35 right  pass mark 74%  PASSED  time 1:02:03  chance 100%\n");
    ExamRecord time_only = exam;
    time_only.seconds = 0;
    EXPECT_EQ(exam_history_line(time_only), "2026-12-20 09:05:07  32 of 35 right  pass mark 74%  PASSED  time 0:00\n");

    for (const ExamRecord& written : {exam, early, timed, long_one, time_only}) {
        const std::string line = exam_history_line(written);
        for (const std::string& form : {line, line.substr(0, line.size() - 1), line.substr(0, line.size() - 1) + "\r\n"}) {
            ExamRecord read;
            ASSERT_TRUE(parse_exam_history_line(form, read)) << form;
            EXPECT_EQ(exam_history_line(read), line);
            EXPECT_EQ(read.seconds, written.seconds);
            EXPECT_EQ(read.chance_percent, written.chance_percent);
        }
    }
}

TEST(ExamHistoryLine, AnOlderLineWithoutTimeOrChanceReadsAsAnExamWithNeither) {
    ExamRecord read;
    ASSERT_TRUE(parse_exam_history_line("2026-12-21 09:12:05  12 of 35 right  pass mark 74%  FAILED  ended early\n", read));
    EXPECT_TRUE(read.ended_early);
    EXPECT_EQ(read.correct, 12);
    EXPECT_EQ(read.seconds, -1);
    EXPECT_EQ(read.chance_percent, -1);
}

TEST(DurationText, MinutesAndSecondsThenHours) {
    const std::pair<long, const char*> cases[] = {{0, "0:00"},     {5, "0:05"},       {65, "1:05"},
                                                  {1421, "23:41"}, {3599, "59:59"},   {3600, "1:00:00"},
                                                  {36062, "10:01:02"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(duration_text(seconds), text) << seconds;
}

TEST(ExamHistoryLine, LinesNoExamCanLeaveAreNotRead) {
    for (const char* line : {
             "",
             "notes: the second exam was a practice run",
             "2026-12-20 09:05:07  32 of 35 right  pass mark 74%  MAYBE",
             "2026-12-20 09:05:07  32 of 35 right  pass mark 74%  PASSED  ended late",
             "2026-12-20 09:05:07  32 of 35 right  pass mark 74%",
             "2026-12-20 09:05:07  36 of 35 right  pass mark 74%  PASSED",
             "2026-12-20 09:05:07  0 of 0 right  pass mark 74%  FAILED",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 0%  FAILED",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 101%  FAILED",
             "2026-13-20 09:05:07  1 of 5 right  pass mark 74%  FAILED",
             "2026-12-20 09:05:07  99999999999 of 5 right  pass mark 74%  FAILED",  // no number overflows
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  chance 101%",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  chance 20",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  time 4:65",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  time 61:00",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  time soon",
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  chance 20%  time 4:05",  // out of order
             "2026-12-20 09:05:07  1 of 5 right  pass mark 74%  FAILED  time 4:05  ended early",
         }) {
        ExamRecord read;
        read.questions = 99;
        EXPECT_FALSE(parse_exam_history_line(line, read)) << line;
        EXPECT_EQ(read.questions, 99) << "left as it was";
    }
}

TEST(ExamHistoryFile, OpensWithoutWaitingAndOnlyAsARegularFile) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.exams"), "2026-12-20 09:41:07  3 of 5 right  pass mark 74%  FAILED\n"));
    ASSERT_EQ(mkfifo(dir.file("fifo.exams").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.file("folder.exams").c_str(), 0755), 0);
    const struct {
        const char* name;
        std::string reason;  // "" when it opens
        bool read_opens;     // to read, a missing history is no history yet
    } cases[] = {
        {"pool.exams", "", true},
        {"missing.exams", "", false},
        {"fifo.exams", "Operation not supported", false},
        {"folder.exams", "Is a directory", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = dir.file(c.name);
        const std::string message = c.reason.empty() ? "" : name + ": " + c.reason + "\n";
        File read;
        std::string err;
        EXPECT_EQ(open_history_to_read(name, read, &err), c.reason.empty());
        EXPECT_EQ(err, message);
        EXPECT_EQ(static_cast<bool>(read), c.read_opens);
        Descriptor append;
        err.clear();
        EXPECT_EQ(open_exam_history_to_append(name, append, &err), c.reason.empty());
        EXPECT_EQ(err, message);
        EXPECT_EQ(static_cast<bool>(append), c.reason.empty());
        if (append) {
            EXPECT_EQ(write(append.get(), "x\n", 2), 2);
        }
    }
    EXPECT_EQ(read_file(dir.file("missing.exams")), "x\n");
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              "2026-12-20 09:41:07  3 of 5 right  pass mark 74%  FAILED\nx\n");
}

}  // namespace
