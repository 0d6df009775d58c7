// poolexam's start-up, run as the real program without a terminal: every refusal ends
// before the screen is touched, with study's message and status for the faults the two
// share; without a keyboard an exam ends at its first question.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/drill_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts the real program in a fresh temporary folder with chosen arguments and compares its exit
// status, standard output and standard error with the expected text. The tests share one way of
// running it, one copy of the usage and one small pool, whose files are written before the first
// run. Refusals are checked as a table over one folder; the other tests follow calls that get as
// far as the opening text. Files read again at the end show whether a run left a trace.
const std::string kPoolexam = POOLEXAM_PATH;

// The program runs inside `cwd`, so pools can be given by bare name and the messages expected here
// name `pool.txt`, not a temporary path.
RunResult poolexam(const std::vector<std::string>& args, const std::string& cwd) {
    return run_without_terminal(kPoolexam, args, cwd);
}

// The usage, as a wrong call shows it and --help does.
std::string usage() {
    // The path the program was started by is part of the text. The whole string is compared, so a
    // change of one space in the program's usage must be made here too.
    return "Usage:\n\n   " + kPoolexam + " [--questions N] [--pass PERCENT] [--minutes M] [--no-shuffle] [--seed S]\n"
           "            pool.idx\n\n"
           "        pool.idx         - path/filename of index file\n"
           "        --questions N    - N questions (default: one from each topic)\n"
           "        --pass PERCENT   - the pass mark, 1 to 100 (default 74)\n"
           "        --minutes M      - a time limit of M minutes, 1 to 999 (default: none)\n"
           "        --no-shuffle     - the choices in the pool's order\n"
           "        --seed S         - the draw's seed, 0 to 4294967295 (default: the clock)\n"
           "        -h, --help       - show this text\n"
           "        --version        - show the program's version\n";
}

// Two topics of two gradable questions, and a self-graded one.
std::vector<FixtureQuestion> four_questions() {
    // The order counts: tests pick QA1 as [0] and the self-graded QY1 as [4]. Of these five
    // questions the program is expected to count four, and two topics, because QY1's letter is not
    // A to D.
    return {{"QA1", 'A', "Which unit measures current?\nA. Ampere  B. Volt\n"},
            {"QA2", 'B', "Which unit measures voltage?\nA. Ampere  B. Volt\n"},
            {"QB1", 'C', "Which unit measures resistance?\nA. Volt  B. Watt  C. Ohm\n"},
            {"QB2", 'D', "Which unit measures capacitance?\nA. Volt  B. Watt  C. Ohm  D. Farad\n"},
            {"QY1", 'Y', "Draw a series circuit of a cell and a lamp.\n"}};
}

TEST(ExamStartup, EachRefusalHasItsMessageAndStatusAndTouchesNothing) {
    TempDir dir;
    write_fixture(dir.file("pool"), four_questions());
    // Kept for two uses: as a valid index for folder.idx, and to compare with at the end.
    const std::string index = read_file(dir.file("pool.idx"));
    // A folder where the pool's text should be, with a valid index beside it, so that only the
    // pool can cause the refusal.
    mkdir(dir.file("folder.txt").c_str(), 0755);
    write_file(dir.file("folder.idx"), index);
    write_file(dir.file("noindex.txt"), read_file(dir.file("pool.txt")));
    // The index is built from the four questions first and the text replaced afterwards; the other
    // way round, the two would match.
    write_fixture(dir.file("changed"), four_questions());
    write_file(dir.file("changed.txt"), "QA1 A\nWhich unit measures charge?\nA. Coulomb  B. Volt\n");
    write_fixture(dir.file("selfgraded"), {four_questions()[4]});

    // `err` is compared whole, `out` only as the beginning of what was printed, except that an
    // empty `out` demands no output at all.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    const std::string none;
    // Expected statuses: 1 for a wrong call or value, 2 for a pool that cannot be read, 3 for an
    // index absent or out of step, 6 for too few questions to ask. `missing` names no file, so a
    // bad value given with it must yield 1; opening files first would yield 2.
    const Case cases[] = {
        // A wrong call: what is wrong, then the usage, both on standard error.
        {{}, 1, none, kPoolexam + ": pool.idx is needed\n" + usage()},
        {{"pool", "extra"}, 1, none, kPoolexam + ": too many arguments\n" + usage()},
        {{"--bogus", "pool"}, 1, none, kPoolexam + ": unknown option `--bogus'\n" + usage()},
        {{"--pass"}, 1, none, kPoolexam + ": --pass needs a value\n" + usage()},
        {{"pool", "--pass="}, 1, none, kPoolexam + ": --pass needs a value\n" + usage()},
        {{"--questions", "40000", "pool"}, 1, none,
         "Invalid number of questions: `40000': out of range, a pool holds at most 32767 questions\n"},
        {{"--minutes", "0", "pool"}, 1, none, "Invalid time limit: `0'\n"},
        // Values are checked before any file is opened.
        {{"--questions", "0", "missing"}, 1, none, "Invalid number of questions: `0'\n"},
        {{"--pass=101", "missing"}, 1, none, "Invalid pass mark: `101'\n"},
        {{"--pass", "0", "missing"}, 1, none, "Invalid pass mark: `0'\n"},
        {{"--seed", "-1", "missing"}, 1, none, "Invalid seed: `-1'\n"},
        {{"--seed", "4294967296", "missing"}, 1, none, "Invalid seed: `4294967296'\n"},
        {{"missing"}, 2, none, "missing.txt: No such file or directory\n"},
        {{"folder"}, 2, none, "folder.txt: Is a directory\n"},
        // No index yet: the command that builds it, the pool's name as typed.
        {{"noindex.txt"}, 3, none, "noindex.idx: No such file or directory\nRun `indexer noindex.txt' first to build it.\n"},
        {{"noindex"}, 3, none, "noindex.idx: No such file or directory\nRun `indexer noindex' first to build it.\n"},
        {{"changed"}, 3, none,
         "Index file `changed.idx' does not match pool `changed.txt': the pool has changed since it was indexed.\n"
         "Run `indexer --keep-progress changed.txt' to index it again and keep your progress.\n"},
        {{"--questions", "5", "pool"}, 6, none,
         "Pool `pool.txt' has 4 questions with an answer A to D, fewer than the 5 asked for\n"},
        {{"selfgraded"}, 6, none,
         "Pool `selfgraded.txt' has no question with an answer A to D: there is nothing to examine\n"},
    };
    for (const Case& c : cases) {
        // With no arguments there is no args[0] to name the case by.
        const std::string call = c.args.empty() ? "(none)" : c.args[0];
        const RunResult result = poolexam(c.args, dir.path());
        EXPECT_EQ(result.status, c.status) << call;
        // With an empty `out` this compares "" with "" whatever was printed, hence the separate
        // check that follows.
        EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << call;
        if (c.out.empty()) {
            EXPECT_EQ(result.out, "") << call << ": the screen is left alone";
        }
        EXPECT_EQ(result.err, c.err) << call;
    }
    // Compared after the whole table has run, so a write by any of the refusals would show.
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
    EXPECT_EQ(read_file(dir.file("folder.idx")), index);
    EXPECT_FALSE(file_exists(dir.file("pool.exams")));
    EXPECT_FALSE(file_exists(dir.file("changed.exams")));

    // Help that was asked for goes to standard output with status 0; the same text after a wrong
    // call goes to standard error with status 1.
    const RunResult help = poolexam({"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage());
    EXPECT_EQ(help.err, "");
    const RunResult version = poolexam({"--version"}, dir.path());
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the start, which leaves the version number itself
    // open.
    EXPECT_EQ(version.out.rfind("poolexam (pool-study) ", 0), 0u) << version.out;
}

TEST(ExamStartup, WithoutATerminalNobodySitsTheExamAndNothingIsWritten) {
    TempDir dir;
    write_fixture(dir.file("pool"), four_questions());
    const std::string index = read_file(dir.file("pool.idx"));
    // One call names the index file, the other the pool without an extension; both must reach the
    // opening text.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--questions", "3", "--seed", "5", "pool.idx"}, {"--pass", "1", "pool"}}) {
        const RunResult result = poolexam(args, dir.path());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("The pass mark is "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("Press any key to begin"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("Question 1 of"), std::string::npos) << "no question is shown: " << result.out;
        EXPECT_EQ(result.out.find("Score:"), std::string::npos) << "no result of an exam nobody sat: " << result.out;
    }
    // Three questions cannot be one from each of two topics, hence the other wording. 74% of 3 is
    // 2.22, so two right answers fall short and all three are needed.
    const RunResult three = poolexam({"--questions", "3", "--seed", "5", "pool.idx"}, dir.path());
    EXPECT_NE(three.out.find("This practice exam has 3 questions from all 2 topics.\n"
                             "The pass mark is 74%: 3 right answers of 3.\n"),
              std::string::npos)
        << three.out;
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
    EXPECT_FALSE(file_exists(dir.file("pool.exams")));
    EXPECT_FALSE(file_exists(dir.file("pool.answers")));
}

TEST(ExamStartup, OneQuestionOfOneTopicIsSaidInTheSingular) {
    TempDir dir;
    // QY1 is in the pool but adds neither a question nor a topic to the counts expected below.
    write_fixture(dir.file("pool"), {four_questions()[0], four_questions()[4]});
    const RunResult result = poolexam({"--pass", "100", "pool"}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("This practice exam has 1 question, one from each of 1 topic.\n"
                              "The pass mark is 100%: 1 right answer of 1.\n"),
              std::string::npos)
        << result.out;
    // The pool holds two questions, yet asking for two is refused, since only QA1 can be graded.
    const RunResult more = poolexam({"--questions", "2", "pool"}, dir.path());
    EXPECT_EQ(more.status, 6);
    EXPECT_EQ(more.err, "Pool `pool.txt' has 1 question with an answer A to D, fewer than the 2 asked for\n");
}

}  // namespace
