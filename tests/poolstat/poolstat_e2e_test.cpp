// The real poolstat on hand-made index files: the report piped and in a terminal, the CSV
// form, and every refusal with its message and status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "index/record.h"
#include "progress/chance.h"
#include "progress/exam_shape.h"
#include "tests/support/as_nobody.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/records.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

// The build supplies the path. It is also the program's argv[0], so the refusals and the usage
// below are expected to show this path and not a bare name.
const std::string kPoolstat = POOLSTAT_PATH;

// The counters of one question as the index keeps them, with `in_row` for the right answers since
// the last wrong one. The report puts questions into topics by the part of the id before its
// digits: CAP01 belongs to CAP, and an id of digits alone to a topic with an empty name.
struct Question {
    const char* id;
    int answered, correct, in_row;
};

// An index of `questions`, each answered B, their texts of 90 bytes 100 bytes apart.
std::string index_of(const std::vector<Question>& questions) {
    std::vector<IndexRecord> records;
    for (const Question& q : questions) {
        IndexRecord record = record_with(q.id, q.answered, q.correct, q.in_row);
        // A question without an answer A to D cannot be drawn for an exam, and the chance to pass
        // would then have nothing to work on.
        record.answer_letter = 'B';
        // The size is taken before the record is added, so the first text starts at 0, the second
        // at 100 and the third at 200.
        record.text_offset = static_cast<std::int32_t>(100 * records.size());
        record.text_bytes = 90;
        records.push_back(record);
    }
    return index_bytes(records);
}

// Three topics; LED comes back after OHM. At cutoff 5, CAP02 (6 in a row) and CAP03
// (5 in a row) are closed. Every score is a rounded-down fraction.
const std::vector<Question> kThreeTopics = {
    {"CAP01", 0, 0, 0}, {"CAP02", 6, 6, 6}, {"CAP03", 8, 5, 5}, {"LED01", 4, 1, 0}, {"LED02", 7, 4, 2},
    {"OHM01", 9, 2, 0}, {"OHM02", 3, 0, 0}, {"OHM03", 2, 2, 2}, {"LED03", 5, 2, 1}, {"CAP04", 4, 1, 1},
};

// The chance the counters of kThreeTopics give for the default exam, by the chance's own
// functions (tested against figures worked out by hand in tests/progress): what the
// report must show when there is no answer log.
std::string counters_chance_line() {
    std::vector<IndexRecord> records;
    for (const Question& q : kThreeTopics) records.push_back(record_with(q.id, q.answered, q.correct, q.in_row));
    // The same letter as index_of writes, so that these records give the same exam topics as the
    // index the program reads.
    for (IndexRecord& record : records) record.answer_letter = 'B';
    const std::vector<ExamTopic> topics = exam_topics(records);
    // The exam has as many questions as there are topics, here 3, and a pass mark of 74. Both must
    // match the program's defaults, or the expected line would describe another exam than the
    // report does.
    return pass_chance_text(exam_pass_chance(topics, answer_chances(records), topics.size(), 74).value()) + "\n";
}

// Each test gets a fresh temporary folder with kThreeTopics as pool.idx. Logs and exam histories
// are added by the tests that need them, so without such a file the report falls back on the
// counters.
class Poolstat : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(write_file(dir.file("pool.idx"), index_of(kThreeTopics))); }
    RunResult run(const std::vector<std::string>& args, RunOptions options = {}) {
        std::vector<std::string> argv = {kPoolstat};
        argv.insert(argv.end(), args.begin(), args.end());
        // The program runs inside the temporary folder, so a test can pass a bare name such as
        // `pool' and the messages show pool.idx without a path that changes from run to run. A
        // folder set by the caller is overwritten.
        options.cwd = dir.path();
        return run_program(argv, options);
    }
    TempDir dir;
};

// Compares the whole output, so order and spacing count as well. The CAP row adds up as 0+6+8+4 =
// 18 answered and 0+6+5+1 = 12 correct, which is 66% rounded down. LED03 is counted with LED
// although it stands after the OHM questions. The weakest list sorts by wrong answers, then by the
// lower score: the six questions with 3 wrong run from 0% to 62%. CAP02 and OHM03 have no wrong
// answer and are left out.
TEST_F(Poolstat, ReportOfThreeTopicsWhenPiped) {
    const RunResult r = run({"pool"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Index file `pool.idx': 10 questions, cutoff 5\n"
              "\n"
              "Topic        Total Closed Open New Answered Correct Score\n"
              "---------------------------------------------------------\n"
              "CAP              4      2    2   1       18      12   66%\n"
              "LED              3      0    3   0       16       7   43%\n"
              "OHM              3      0    3   0       14       4   28%\n"
              "---------------------------------------------------------\n"
              "(whole pool)    10      2    8   1       48      23   47%\n"
              "\n"
              "Weakest questions (most wrong answers first):\n"
              "  OHM01  [9/2/0]  7 wrong  22%\n"
              "  OHM02  [3/0/0]  3 wrong   0%\n"
              "  LED01  [4/1/0]  3 wrong  25%\n"
              "  CAP04  [4/1/1]  3 wrong  25%\n"
              "  LED03  [5/2/1]  3 wrong  40%\n"
              "  LED02  [7/4/2]  3 wrong  57%\n"
              "  CAP03  [8/5/5]  3 wrong  62%\n"
              "\n" +
                  counters_chance_line() +
                  "  For an exam of 3 questions, one of each topic, pass mark 74% (3 right).\n"
                  "  Estimated from the counters alone: no answer is logged yet.\n");
}

TEST_F(Poolstat, CutoffMovesQuestionsBetweenClosedAndOpenAndWeakestCutsTheList) {
    // The name is given as pool.txt, yet pool.idx is what gets read and shown. With cutoff 6,
    // CAP03 and its 5 in a row is open again and CAP02 alone stays closed.
    const RunResult r = run({"--weakest", "3", "pool.txt", "6"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Index file `pool.idx': 10 questions, cutoff 6\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nCAP              4      1    3   1       18      12   66%\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n(whole pool)    10      1    9   1       48      23   47%\n"),
              std::string::npos) << r.out;
    // The tie of LED01 and CAP04 (3 wrong, 25%) goes to the earlier question.
    EXPECT_NE(r.out.find("first):\n"
                         "  OHM01  [9/2/0]  7 wrong  22%\n"
                         "  OHM02  [3/0/0]  3 wrong   0%\n"
                         "  LED01  [4/1/0]  3 wrong  25%\n"),
              std::string::npos) << r.out;
    // CAP04 would be fourth in the list. Its id cannot come from the table either, which shows
    // topics and not single questions.
    EXPECT_EQ(r.out.find("CAP04"), std::string::npos) << r.out;

    const RunResult none = run({"--weakest=0", "pool"});
    EXPECT_EQ(none.status, 0);
    // Without the first letter the search finds the heading with a capital or a small w. At 0 the
    // whole section has to go, not just its rows.
    EXPECT_EQ(none.out.find("eakest"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find(" 47%\n\nChance to pass: "), std::string::npos) << "the chance follows the table\n"
                                                                          << none.out;
}

// The rows carry the same figures as the piped report, but without percent signs, rules, weakest
// list or chance, and with CR LF line ends.
TEST_F(Poolstat, CsvIsTheTableWithAHeaderRow) {
    const RunResult r = run({"--csv", "pool"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Topic,Total,Closed,Open,New,Answered,Correct,Score\r\n"
              "CAP,4,2,2,1,18,12,66\r\n"
              "LED,3,0,3,0,16,7,43\r\n"
              "OHM,3,0,3,0,14,4,28\r\n"
              "(whole pool),10,2,8,1,48,23,47\r\n");
}

TEST_F(Poolstat, CsvQuotesTopicsThatNeedItAndKeepsTheirBytes) {
    // One id for each rule: a comma, double quotes, bytes outside ASCII, and digits alone, which
    // leave an empty topic. The literal "E\xC3\xA9" "3" is split because the 3 would otherwise be
    // read as another hex digit.
    ASSERT_TRUE(write_file(dir.file("odd.idx"), index_of({{"A,B1", 1, 1, 1}, {"\"Q\" 2", 0, 0, 0},
                                                            {"E\xC3\xA9" "3", 0, 0, 0}, {"77", 2, 1, 0}})));
    const RunResult r = run({"--csv", "odd"});
    EXPECT_EQ(r.status, 0);
    // A field with a comma or a quote is put in quotes and its inner quotes are doubled, so "Q"
    // with its space becomes """Q"" ". The two bytes of the accented letter pass unchanged and
    // need no quotes. The last score is 2 of 3, rounded down to 66.
    EXPECT_EQ(r.out,
              "Topic,Total,Closed,Open,New,Answered,Correct,Score\r\n"
              "\"A,B\",1,0,1,0,1,1,100\r\n"
              "\"\"\"Q\"\" \",1,0,1,1,0,0,0\r\n"
              "E\xC3\xA9,1,0,1,1,0,0,0\r\n"
              ",1,0,1,0,2,1,50\r\n"
              "(whole pool),4,0,4,2,3,2,66\r\n");
}

TEST_F(Poolstat, NeedsNoWriteAccessToTheIndex) {
    // Root may write to a file whatever its mode says, so the test means something only when the
    // program runs as an ordinary user. Where that cannot be arranged it is skipped with the
    // reason.
    const ProgramForNobody poolstat(kPoolstat);
    if (!poolstat.why_not().empty()) GTEST_SKIP() << poolstat.why_not();
    // The other user must be able to enter the folder and read the index; 0444 then takes away the
    // right to write it.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.file("pool.idx").c_str(), 0444), 0);
    const std::string before = read_file(dir.file("pool.idx"));
    RunOptions options;
    options.cwd = dir.path();
    options.drop_root = true;
    // Goes past run() because the program has to be started by the path the helper gives, not by
    // kPoolstat.
    const RunResult r = run_program({poolstat.path(), "pool"}, options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(whole pool)    10"), std::string::npos);
    EXPECT_EQ(read_file(dir.file("pool.idx")), before);
}

TEST_F(Poolstat, RefusalsAndOddSizes) {
    // The usage, as a wrong call shows it on standard error and --help on standard output.
    const std::string usage =
        "Usage:\n\n   " + kPoolstat + " [--csv] [--weakest N] [--pass PERCENT] [--questions N]\n"
        "            pool.idx [cutoff]\n"
        "   " + kPoolstat + " --history [--csv] pool.idx [cutoff]\n\n"
        "        pool.idx         - path/filename of index file (read only)\n"
        "        cutoff           - number of consecutive correct answers required\n"
        "                           to close a question (default 5)\n"
        "        --weakest N      - list up to N weakest questions (default 10, 0 for none)\n"
        "        --csv            - the topic table, or the history's rows, as CSV\n"
        "        --pass PERCENT   - the exam's pass mark for the chance to pass (default 74)\n"
        "        --questions N    - the exam's questions (default: one from each topic)\n"
        "        --history        - the days with answers and the exams of those days\n"
        "        -h, --help       - this text\n"
        "        --version        - the program's version\n";
    // The sizes probe the count, which is the file size divided by 24 bytes a record, with a rest
    // ignored. fifty.idx has 2 x 24 + 2 = 50 bytes and holds 2 questions. limit.idx is one byte
    // short of 32768 records and counts as 32767, the most allowed, while huge.idx has the full
    // 32768 and is refused.
    ASSERT_TRUE(write_file(dir.file("empty.idx"), ""));
    ASSERT_TRUE(write_file(dir.file("fifty.idx"), index_of({{"A1", 1, 1, 1}, {"A2", 0, 0, 0}}) + "xx"));
    ASSERT_TRUE(write_file(dir.file("limit.idx"), std::string(32767 * 24 + 23, '\0')));
    ASSERT_TRUE(write_file(dir.file("huge.idx"), std::string(32768 * 24, '\0')));
    ASSERT_EQ(mkdir(dir.file("folder.idx").c_str(), 0755), 0);

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out_start;  // empty: nothing on standard output
        std::string err;
    };
    // Status 1 stands for a wrong call and 3 for an index that cannot be used. The cutoff is read
    // more loosely than the option values: `3x' gives 3 and ` +2' gives 2, whereas `abc', 0,
    // negative numbers and 40000 are refused. The hint to run indexer repeats the name as typed,
    // with its .txt, although the file looked for ends in .idx. An empty index is no error and
    // shows 0%, with no division by its zero answers.
    const Case cases[] = {
        {{}, 1, "", kPoolstat + ": pool.idx is needed\n" + usage},
        {{"pool", "5", "extra"}, 1, "", kPoolstat + ": too many arguments\n" + usage},
        {{"--bogus", "pool"}, 1, "", kPoolstat + ": unknown option `--bogus'\n" + usage},
        {{"--weakest"}, 1, "", kPoolstat + ": --weakest needs a value\n" + usage},
        {{"--help"}, 0, usage, ""},
        // A bad value is reported before the (missing) index is looked for.
        {{"missing", "0"}, 1, "", "Invalid cutoff point: `0'\n"},
        {{"missing", "-1"}, 1, "", "Invalid cutoff point: `-1'\n"},
        {{"missing", "abc"}, 1, "", "Invalid cutoff point: `abc'\n"},
        {{"missing", "40000"}, 1, "", "Invalid cutoff point: `40000'\n"},
        {{"--weakest", "-2", "missing"}, 1, "", "Invalid number of weakest questions: `-2'\n"},
        {{"--pass", "101", "missing"}, 1, "", "Invalid pass mark: `101'\n"},
        {{"missing", "--questions=0"}, 1, "", "Invalid number of questions: `0'\n"},
        {{"--pass"}, 1, "", kPoolstat + ": --pass needs a value\n" + usage},
        // No index at all: the command that builds it, the name as typed.
        {{"missing"}, 3, "", "missing.idx: No such file or directory\nRun `indexer missing' first to build it.\n"},
        {{"unindexed"}, 3, "",
         "unindexed.idx: No such file or directory\nRun `indexer unindexed' first to build it.\n"},
        {{"--history", "unindexed.txt"}, 3, "",
         "unindexed.idx: No such file or directory\nRun `indexer unindexed.txt' first to build it.\n"},
        {{"folder.idx"}, 3, "", "folder.idx: Is a directory\n"},
        {{"huge"}, 3, "", "Too many questions in index file `huge.idx'\n"},
        {{"pool", "3x"}, 0, "Index file `pool.idx': 10 questions, cutoff 3\n", ""},
        {{"pool", " +2"}, 0, "Index file `pool.idx': 10 questions, cutoff 2\n", ""},
        {{"limit"}, 0, "Index file `limit.idx': 32767 questions, cutoff 5\n", ""},
        {{"fifty"}, 0, "Index file `fifty.idx': 2 questions, cutoff 5\n", ""},
        {{"empty.idx"}, 0,
         "Index file `empty.idx': 0 questions, cutoff 5\n"
         "\n"
         "Topic        Total Closed Open New Answered Correct Score\n"
         "---------------------------------------------------------\n"
         "(whole pool)     0      0    0   0        0       0    0%\n"
         "\n"
         "No question has been answered wrongly yet.\n"
         "\n"
         "Chance to pass: no exam can be drawn: no question has an answer A to D.\n",
         ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.args.empty() ? "(no arguments)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << label;
        EXPECT_EQ(r.err, c.err) << label;
        // Where no output is expected the comparison is exact. Otherwise just the beginning is
        // compared, so most rows need to give no more than the first line of the report.
        if (c.out_start.empty()) EXPECT_EQ(r.out, "") << label;
        else EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << label;
    }
}

TEST_F(Poolstat, ReportsAFailedWrite) {
    // /dev/full takes the open but refuses every byte.
    const RunResult full = run_program({"/bin/sh", "-c", "'" + kPoolstat + "' '" + dir.file("pool") + "' >/dev/full"});
    EXPECT_EQ(full.status, 1);
    // Standard output is buffered when it is not a terminal, so a failed write may show up only
    // when the buffer is flushed. The program has to notice it before it exits, or the report
    // would be lost with status 0.
    EXPECT_EQ(full.err, "Error writing standard output: No space left on device\n");
}

TEST_F(Poolstat, BarsOnlyInATerminal) {
    // The table is 57 columns wide, and two spaces and a bar of up to 20 make 79, so a row fits
    // the 80 columns without wrapping.
    Tmux tmux(80, 30, "'" + kPoolstat + "' '" + dir.file("pool") + "' 2");
    ASSERT_TRUE(tmux.started());
    // The screen is read after the program has ended, so that it cannot be caught half drawn.
    ASSERT_EQ(tmux.wait_exit(), 0);
    const std::string full = "\u2588";
    // A bar shows the closed share in eighths of a column. 2 of 4 gives 10 full blocks. 1 of 3 is
    // 53 eighths, which makes 6 full blocks and U+258B for the 5 eighths left over.
    std::string ten, six;
    for (int i = 0; i < 10; ++i) ten += full;
    for (int i = 0; i < 6; ++i) six += full;
    const std::string screen = tmux.screen();
    // At cutoff 2: CAP 2 of 4 closed, LED and OHM 1 of 3, the whole pool 4 of 10.
    EXPECT_NE(screen.find("\nCAP              4      2    2   1       18      12   66%  " + ten + "\n"),
              std::string::npos) << screen;
    EXPECT_NE(screen.find("\nLED              3      1    2   0       16       7   43%  " + six + "\u258B\n"),
              std::string::npos) << screen;
    // A full block takes three bytes in UTF-8, so 8 of them are cut out by bytes and not by
    // characters.
    EXPECT_NE(screen.find("\n(whole pool)    10      4    6   1       48      23   47%  " + ten.substr(0, 8 * full.size()) + "\n"),
              std::string::npos) << screen;
    EXPECT_NE(screen.find("\n  OHM01  [9/2/0]  7 wrong  22%\n"), std::string::npos) << screen;

    const RunResult piped = run({"pool", "2"});
    EXPECT_EQ(piped.status, 0);
    // These two bytes begin the UTF-8 form of each block character used in the bars, so one search
    // covers full and partial blocks.
    EXPECT_EQ(piped.out.find("\xE2\x96"), std::string::npos) << "no block characters in a pipe";
    EXPECT_NE(piped.out.find("\nCAP              4      2    2   1       18      12   66%\n"),
              std::string::npos) << piped.out;
}

TEST_F(Poolstat, ControlCharactersInFileNamesShowAsHex) {
    // A name that would retitle the window, start a C1 sequence and move to a new line.
    const std::string hostile = "x\x1b]2;owned\x07\x9b" "2J\xc2\x85\xc3\xbc";
    // Control characters appear byte by byte as \xNN, even where they are valid UTF-8 like C2 85.
    // The printable letter at the end stays as it is.
    const std::string shown = "x\\x1B]2;owned\\x07\\x9B" "2J\\xC2\\x85\xc3\xbc";
    ASSERT_TRUE(write_file(dir.file(hostile + ".idx"), index_of(kThreeTopics)));
    RunResult r = run({"--weakest", "0", hostile});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Index file `" + shown + ".idx': 10 questions, cutoff 5");
    r = run({hostile + "-missing"});
    EXPECT_EQ(r.status, 3);
    // The suggested command has the name in $'...', a form in which the shell turns \x1B and the
    // like back into the real bytes. The second quote after -missing belongs to the message and
    // closes the one before `indexer'.
    EXPECT_EQ(r.err, shown + "-missing.idx: No such file or directory\nRun `indexer $'" + shown +
                         "-missing'' first to build it.\n");
    // Here the name also serves as the cutoff, to show that a refused value is escaped in the same
    // way as a file name.
    r = run({hostile, hostile});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Invalid cutoff point: `" + shown + "'\n");
}

// Three exams as poolexam writes them, a note that is no exam, and one line cut short.
const char kHistory[] =
    "2026-12-18 19:04:51  20 of 35 right  pass mark 74%  FAILED\n"
    "retried after chapter 5:\n"
    "2026-12-19 08:30:02  12 of 35 right  pass mark 74%  FAILED  ended early\n"
    "2026-12-20 14:03:27  32 of 35 right  pass mark 74%  PASSED\n"
    "2026-12-21 09:1";

TEST_F(Poolstat, PracticeExamsFollowTheReportAndLeaveTheCsvAlone) {
    // Taken before the history exists, to be compared below with the CSV after it is written.
    const RunResult csv_before = run({"--csv", "pool"});
    ASSERT_TRUE(write_file(dir.file("pool.exams"), kHistory));
    const RunResult r = run({"--weakest", "1", "pool"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The note and the line cut short give no row. The times lose their seconds, and the score is
    // rounded down: 12 of 35 is 34.2 and shows as 34%.
    EXPECT_NE(r.out.find("  Estimated from the counters alone: no answer is logged yet.\n"
                         "\n"
                         "Practice exams:\n"
                         "  2026-12-18 19:04  20 of 35   57%  FAILED\n"
                         "  2026-12-19 08:30  12 of 35   34%  FAILED, ended early\n"
                         "  2026-12-20 14:03  32 of 35   91%  PASSED\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "PASSED\n") << "the section ends the report";
    const RunResult csv = run({"--csv", "pool"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, csv_before.out);

    // With more than ten, the last ten, and how many there are.
    std::string many;
    // Day n has n of 20 right, so a row can be told by its score. All twelve stay below 74%, which
    // agrees with FAILED; a verdict that contradicts its figures would get the line skipped. With
    // ten shown, the list runs from day 3 with 15% to day 12 with 60%.
    for (int day = 1; day <= 12; ++day) {
        char line[80];
        std::snprintf(line, sizeof line, "2026-11-%02d 10:00:00  %d of 20 right  pass mark 74%%  FAILED\n", day, day);
        many += line;
    }
    ASSERT_TRUE(write_file(dir.file("pool.exams"), many));
    const RunResult last = run({"--weakest=0", "pool"});
    EXPECT_NE(last.out.find("\nPractice exams (the last 10 of 12):\n"
                            "  2026-11-03 10:00   3 of 20   15%  FAILED\n"),
              std::string::npos)
        << last.out;
    EXPECT_NE(last.out.find("  2026-11-12 10:00  12 of 20   60%  FAILED\n"), std::string::npos) << last.out;
    EXPECT_EQ(last.out.find("2026-11-02"), std::string::npos) << last.out;

    // A history that cannot be read is said so in its place; the report still stands.
    ASSERT_EQ(std::remove(dir.file("pool.exams").c_str()), 0);
    // A folder by that name opens but cannot be read as a file, and that holds for root too, which
    // a change of the mode would not stop. The old file has to go first, or mkdir would fail.
    ASSERT_EQ(mkdir(dir.file("pool.exams").c_str(), 0755), 0);
    const RunResult folder = run({"--weakest=0", "pool"});
    EXPECT_EQ(folder.status, 0);
    // 12 is the length of the text searched for, line end included, so the comparison starts right
    // behind it and runs to the end of the report.
    EXPECT_EQ(folder.out.substr(folder.out.find("logged yet.\n") + 12), "\nPractice exams: pool.exams: Is a directory\n");
}

TEST_F(Poolstat, PracticeExamsWithABarOfTheScoreInATerminal) {
    ASSERT_TRUE(write_file(dir.file("pool.exams"), kHistory));
    Tmux tmux(80, 30, "'" + kPoolstat + "' --weakest 0 '" + dir.file("pool") + "'");
    ASSERT_TRUE(tmux.started());
    ASSERT_EQ(tmux.wait_exit(), 0);
    // 20, 12 and 32 of 35 are 91, 54 and 146 eighths of a 20-column bar.
    EXPECT_NE(tmux.screen().find("\nPractice exams:\n"
                                 "  2026-12-18 19:04  20 of 35   57%  FAILED               " +
                                 repeat("\u2588", 11) + "\u258D\n"
                                 "  2026-12-19 08:30  12 of 35   34%  FAILED, ended early  " +
                                 repeat("\u2588", 6) + "\u258A\n"
                                 "  2026-12-20 14:03  32 of 35   91%  PASSED               " +
                                 repeat("\u2588", 18) + "\u258E\n"),
              std::string::npos)
        << tmux.screen();
}

// Two questions in each of three topics. At the fixed clock's moment the log holds
// right answers to both OHM questions and to SAFE04, given that very second: recalled
// for sure, so the chance of each is 1. ELEC- is never answered: a guess, 1 in 4 each.
const std::vector<Question> kLogged = {
    {"OHM01", 1, 1, 1}, {"OHM02", 1, 1, 1}, {"SAFE04", 1, 1, 1}, {"SAFE05", 0, 0, 0},
    {"ELEC-0101", 0, 0, 0}, {"ELEC-0102", 0, 0, 0},
};

std::string logged_right(const std::string& id) {
    // The log wants a T between date and time, so the character at position 10 of the fixed moment
    // is replaced. The fields are parted by tabs, and the time carries its offset from UTC.
    return std::string(kFixedMoment).replace(10, 1, "T") + "+00:00\tdrill\t" + id + "\tB\tB\tright\n";
}

// Runs poolstat with its clock held at the fixed moment. Otherwise the answers in the log would
// grow older with the real date, and the chances worked out below would no longer hold.
RunResult run_at_fixed_clock(const TempDir& dir, const std::string& args) {
    RunOptions options;
    options.cwd = dir.path();
    options.env = fixed_clock_environment();
    // The word after the script becomes $0, so the program's path reaches the shell without
    // needing quotes of its own. `args` is part of the script and is split at its spaces.
    return run_program({"/bin/sh", "-c", under_fixed_clock("\"$0\" " + args), kPoolstat}, options);
}

TEST_F(Poolstat, TheChanceFromTheAnswerLogAtTheClocksMoment) {
    ASSERT_TRUE(write_file(dir.file("log.idx"), index_of(kLogged)));
    // Two lines that must not change the chance: `a note' is no answer's line and is reported as
    // skipped, while GONE01 is well formed but names a question the index does not have, and is
    // passed over without a word.
    ASSERT_TRUE(write_file(dir.file("log.answers"),
                           logged_right("OHM01") + logged_right("OHM02") + logged_right("SAFE04") + "a note\n" +
                               logged_right("GONE01")));
    struct Case {
        std::string args, chance;
    };
    // The topics' means: OHM 1, SAFE (1 + 1/4) / 2, ELEC- 1/4.
    const Case cases[] = {
        // All three right: 1 x 5/8 x 1/4.
        {"--weakest 0 log", "Chance to pass: 16%\n"
                            "  For an exam of 3 questions, one of each topic, pass mark 74% (3 right).\n"},
        // Two right: only SAFE and ELEC- both wrong fail, 3/8 x 3/4.
        {"--weakest 0 --pass 60 log", "Chance to pass: 72%\n"
                                      "  For an exam of 3 questions, one of each topic, pass mark 60% (2 right).\n"},
        // One question from one topic drawn alike: (1 + 5/8 + 1/4) / 3.
        {"--weakest 0 --questions 1 log", "Chance to pass: 63%\n"
                                          "  For an exam of 1 question from 1 of 3 topics, pass mark 74% (1 right).\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_at_fixed_clock(dir, c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "1 line of `log.answers' skipped: not an answer's line.\n");
        // Starts at the chance and compares to the end of the output, so the line naming the log
        // has to be the last one.
        EXPECT_EQ(r.out.substr(r.out.find("\nChance to pass:") + 1),
                  c.chance + "  Estimated by a model of memory from the answers in `log.answers'.\n")
            << c.args;
    }
    // A log that cannot be read leaves the counters: one right answer each, 2/3.
    ASSERT_EQ(std::remove(dir.file("log.answers").c_str()), 0);
    // An unreadable log does not stop the report: the status stays 0 and the reason takes the
    // place of `no answer is logged yet'.
    ASSERT_EQ(mkdir(dir.file("log.answers").c_str(), 0755), 0);
    const RunResult r = run_at_fixed_clock(dir, "--weakest 0 log");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("pass mark 74% (3 right).\n  Estimated from the counters alone: log.answers: Is a directory\n"),
              std::string::npos)
        << r.out;
}

TEST_F(Poolstat, HistoryLinesNoExamCanHaveAreSkippedAndSaid) {
    // The first line end closes the line that kHistory leaves cut short; without it the long line
    // would be joined to it. The last exam says PASSED with 20 of 35, which is 57% and below its
    // own mark of 74%.
    ASSERT_TRUE(write_file(dir.file("pool.exams"),
                           std::string(kHistory) + "\n" + std::string(100000, '#') + "\n" +
                               "2026-12-21 10:00:00  20 of 35 right  pass mark 74%  PASSED\n"));
    const RunResult r = run({"--weakest", "0", "pool"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The two kinds of skipped line are counted apart, and the notes come after the exams that
    // were kept.
    EXPECT_NE(r.out.find("  2026-12-20 14:03  32 of 35   91%  PASSED\n"
                         "\n"
                         "1 line of `pool.exams' skipped: longer than 512 bytes.\n"
                         "1 line of `pool.exams' skipped: figures no exam can have.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("2026-12-21 10:00"), std::string::npos) << "a PASSED below the pass mark is no exam";
}

// Answers on two days, exams before, between and on them; more exams on those days than
// the report shows.
const char kTwoDays[] =
    "2026-12-18T09:00:00+00:00\tdrill\tCAP02\tB\tB\tright\n"
    "2026-12-18T09:01:00+00:00\tdrill\tLED01\tB\tC\twrong\n"
    "2026-12-18T09:02:00+00:00\texam\tCAP03\tB\tB\tright\n"
    "2026-12-20T18:00:00+00:00\tdrill\tOHM03\tB\tB\tright\n";

TEST_F(Poolstat, HistoryOfTheDaysWithAnswersPipedAndAsCsv) {
    // There is no answer log yet, which is not an error: the status is 0 and one sentence takes
    // the place of the table.
    const RunResult none = run({"--history", "pool"});
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "No history yet: it begins with the next drill or exam.\n");

    ASSERT_TRUE(write_file(dir.file("pool.answers"), kTwoDays));
    // An exam on the 17th, a day without answers, must not appear. The twelve on the 18th are more
    // than the ten that the report would show.
    std::string exams = "2026-12-17 10:00:00  1 of 2 right  pass mark 74%  FAILED\n";
    for (int minute = 0; minute < 12; ++minute)
        exams += "2026-12-18 10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
                 ":00  2 of 2 right  pass mark 74%  PASSED\n";
    ASSERT_TRUE(write_file(dir.file("pool.exams"), exams));
    const RunResult r = run({"--history", "pool"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The 18th has 2 right of 3, 66% rounded down. Both days show 2 closed, for CAP02 and CAP03;
    // the answer to OHM03 on the 20th changes nothing, as its run of 2 is below the cutoff of 5.
    std::string want =
        "Days with answers, cutoff 5:\n"
        "\n"
        "Date        Answers  Right  Closed\n"
        "----------------------------------\n"
        "2026-12-18        3    66%       2\n"
        "2026-12-20        1   100%       2\n"
        "\n"
        "Practice exams:\n";
    for (int minute = 0; minute < 12; ++minute)
        want += "  2026-12-18 10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
                "  2 of 2  100%  PASSED\n";
    EXPECT_EQ(r.out, want) << "every exam of the days shown, none before them";
    // The added exam falls on a day that is shown but claims PASSED with 1 of 2, so it is left out
    // and counted in a note. The rest of the output has to stay the same.
    ASSERT_TRUE(write_file(dir.file("pool.exams"), exams + "2026-12-20 10:00:00  1 of 2 right  pass mark 74%  PASSED\n"));
    const RunResult noted = run({"--history", "pool"});
    EXPECT_EQ(noted.out, want + "\n1 line of `pool.exams' skipped: figures no exam can have.\n");

    const RunResult csv = run({"pool", "--csv", "--history"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // Cuts the output at the first exam row, which also proves that the day rows come before the
    // exams. Both kinds share one header: a day leaves time, pass mark and verdict empty, an exam
    // leaves closed and unknown empty.
    EXPECT_EQ(csv.out.substr(0, csv.out.find("exam,")),
              "Kind,Date,Time,Answers,Right,Percent,Closed,Unknown,Pass mark,Verdict\r\n"
              "day,2026-12-18,,3,2,66,2,0,,\r\n"
              "day,2026-12-20,,1,1,100,2,0,,\r\n");
    EXPECT_NE(csv.out.find("exam,2026-12-18,10:11:00,2,2,100,,,74,PASSED\r\n"), std::string::npos) << csv.out;

    // The log is what the history is made of: one that cannot be read ends it.
    ASSERT_EQ(std::remove(dir.file("pool.answers").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("pool.answers").c_str(), 0755), 0);
    const RunResult unreadable = run({"--history", "pool"});
    // The report falls back on the counters when the log cannot be read, but here there is nothing
    // to fall back on: status 3 and no output at all.
    EXPECT_EQ(unreadable.status, 3);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.err, "pool.answers: Is a directory\n");
}

TEST_F(Poolstat, HistoryWithBarsInATerminal) {
    ASSERT_TRUE(write_file(dir.file("pool.answers"), kTwoDays));
    Tmux tmux(80, 30, "'" + kPoolstat + "' --history '" + dir.file("pool") + "'");
    ASSERT_TRUE(tmux.started());
    ASSERT_EQ(tmux.wait_exit(), 0);
    // The busier day's bar is the longest; a mark of the share right after each share.
    const std::string screen = tmux.screen();
    // 3 answers are the most of the two days and fill all 20 columns, so 1 answer gets a third, 6
    // full blocks and 5 eighths. The mark beside the share grows upwards in eighths: 2 of 3 is
    // 5.3, cut to 5, which is U+2585, and 100% is a full block.
    EXPECT_NE(screen.find("\n2026-12-18        3    66% \u2585       2  " + repeat("\u2588", 20) + "\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("\n2026-12-20        1   100% \u2588       2  " + repeat("\u2588", 6) + "\u258B\n"),
              std::string::npos)
        << screen;
}

TEST_F(Poolstat, HowTheChanceDidOnceFiveExamsKeptIt) {
    // Five exams sat to the end with their chance (80, 60, 70, 90 and 50: 70 on average),
    // three of them passed; one ended early and one older line without a chance count
    // for nothing.
    const std::string exams =
        "2026-12-01 10:00:00  30 of 35 right  pass mark 74%  PASSED  time 20:00  chance 80%\n"
        "2026-12-02 10:00:00  20 of 35 right  pass mark 74%  FAILED  time 21:00  chance 60%\n"
        "2026-12-03 10:00:00  5 of 35 right  pass mark 74%  FAILED  ended early  time 2:00  chance 10%\n"
        "2026-12-04 10:00:00  28 of 35 right  pass mark 74%  PASSED\n"
        "2026-12-05 10:00:00  27 of 35 right  pass mark 74%  PASSED  time 19:30  chance 70%\n"
        "2026-12-06 10:00:00  34 of 35 right  pass mark 74%  PASSED  time 15:00  chance 90%\n";
    // The fifth exam that counts. With it the average is (80 + 60 + 70 + 90 + 50) / 5 = 70, and
    // the three passed are those with 80, 70 and 90, which makes 60%.
    const std::string fifth = "2026-12-07 10:00:00  25 of 35 right  pass mark 74%  FAILED  time 25:00  chance 50%\n";
    ASSERT_TRUE(write_file(dir.file("pool.exams"), exams));
    const RunResult four = run({"--weakest", "0", "pool"});
    EXPECT_EQ(four.status, 0) << four.err;
    // The history has six lines here, but just four count. The blank line directly after the
    // estimate shows that nothing was put in between.
    EXPECT_NE(four.out.find("no answer is logged yet.\n\nPractice exams:\n"), std::string::npos)
        << "four exams say too little\n" << four.out;

    ASSERT_TRUE(write_file(dir.file("pool.exams"), exams + fifth));
    const RunResult five = run({"--weakest", "0", "pool"});
    EXPECT_EQ(five.status, 0) << five.err;
    EXPECT_NE(five.out.find("  Estimated from the counters alone: no answer is logged yet.\n"
                            "  Before 5 exams it said 70% on average; 3 of them were passed (60%).\n"
                            "\nPractice exams:\n"),
              std::string::npos)
        << five.out;
}

}  // namespace
