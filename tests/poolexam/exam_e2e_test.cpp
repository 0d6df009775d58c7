// poolexam driven in a real terminal, the way a learner sits an exam: every step reads
// the question's ID and number off the header, so nothing depends on what the seed
// draws; a small model of the answers tells what the result, the review, the index and
// the history must show.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sys/stat.h>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kPoolexam = POOLEXAM_PATH;
const std::string kStudy = STUDY_PATH;
const std::string kPoolstat = POOLSTAT_PATH;

// Five topics of two questions, and self-graded ones that no exam asks: TF has nothing
// else. No answer of TA is A, so a key read as A would show as a wrong answer.
const std::vector<FixtureQuestion> kQuestions = {
    {"TA01", 'B', "Which unit measures power?\nA. Volt  B. Watt  C. Ohm  D. Farad\n"},
    {"TA02", 'C', "Which unit measures resistance?\nA. Volt  B. Watt  C. Ohm  D. Farad\n"},
    {"TB01", 'C', "Two 100 ohm resistors in series make:\nA. 50  B. 100  C. 200  D. 400\n"},
    {"TB02", 'D', "Two 100 ohm resistors in parallel make:\nA. 200  B. 100  C. 25  D. 50\n"},
    {"TC01", 'A', "A fuse protects:\nA. the wiring  B. the meter  C. the lamp  D. the switch\n"},
    {"TC02", 'B', "A charged capacitor stores energy in:\nA. a magnetic field  B. an electric field\n"
                  "C. heat  D. light\n"},
    {"TC03", 'Y', "Draw a series circuit of a cell, a switch and a lamp.\n"},
    {"TD01", 'D', "The forward voltage of a silicon diode is about:\nA. 7 V  B. 0.07 V  C. 1.5 V  D. 0.7 V\n"},
    {"TD02", 'A', "A transformer works with:\nA. alternating current  B. direct current\nC. both  D. neither\n"},
    {"TE01", 'B', "Ten 1 k resistors in parallel make:\nA. 10 k  B. 100 ohm  C. 1 k  D. 10 ohm\n"},
    {"TE02", 'C', "Which colour is the earth wire?\nA. Brown  B. Blue  C. Green and yellow  D. Grey\n"},
    {"TF01", 'Y', "Draw the schematic of two lamps in parallel.\n"},
};

char letter_of(const std::string& id) {
    const FixtureQuestion* q = with_id(kQuestions, id);
    return q != nullptr ? q->letter : '?';
}
std::string first_line_of(const std::string& id) {
    const FixtureQuestion* q = with_id(kQuestions, id);
    return q != nullptr ? q->text.substr(0, q->text.find('\n')) : "";
}
char wrong_letter_for(const std::string& id) { return letter_of(id) == 'A' ? 'B' : 'A'; }

class ExamDriver {
public:
    explicit ExamDriver(Tmux& tmux) : tmux_(tmux) {}

    // Waits for question `number` with its prompt waiting; returns its ID, or "".
    std::string question(int number, int of) {
        const std::optional<WaitingQuestion> question = wait_for_exam_question(tmux_, number, of);
        return question ? question->id : "";
    }

    // Types the answer and counts it in the model.
    void answer(const std::string& id, bool right) {
        const char key = right ? letter_of(id) : wrong_letter_for(id);
        model_[id] = after_answer(model_[id], right);
        given_[id] = key;
        tmux_.send_text(std::string(1, static_cast<char>(std::tolower(key))));
    }

    const std::map<std::string, Counters>& model() const { return model_; }
    char given(const std::string& id) const { return given_.count(id) ? given_.at(id) : 0; }

private:
    Tmux& tmux_;
    std::map<std::string, Counters> model_;
    std::map<std::string, char> given_;
};

void expect_index_as_modelled(const TempDir& dir, const ExamDriver& exam) {
    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), kQuestions.size());
    for (const IndexRecord& record : records) {
        const std::string id = record_id(record);
        const Counters want = exam.model().count(id) ? exam.model().at(id) : Counters{};
        EXPECT_EQ(counters_of(record), want) << id;
    }
}

TEST(ExamInTerminal, AWholeExamWithTwoWrongAnswersAndASkipPassesAtThePassMarkThenTheReview) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--pass 60 --seed 9 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for(" Pool file: \"pool.txt\"\nIndex file: \"pool.idx\"\n"
                              "This practice exam has 5 questions, one from each of 5 topics.\n"
                              "The pass mark is 60%: 3 right answers of 5.\n"
                              // Nothing answered yet: a guess among four for each question.
                              "Chance to pass: 10%\n"
                              "The draw's seed is 9: --seed 9 draws the same exam again.\n"))
        << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});

    ExamDriver exam(tmux);
    const std::string topics = "ABCDE";
    std::vector<std::string> ids;
    // 1 right, 2 wrong, 3 left for later, 4 wrong, 5 right, then 3 again, right: 3 of 5.
    for (int number = 1; number <= 5; ++number) {
        const std::string id = exam.question(number, 5);
        ASSERT_FALSE(id.empty()) << tmux.screen();
        ids.push_back(id);
        EXPECT_EQ(id.substr(0, 2), std::string("T") + topics[static_cast<std::size_t>(number - 1)]) << "topic order";
        const auto rows = tmux.rows();
        EXPECT_EQ(rows[2], first_line_of(id)) << "the text under the rule";
        if (number == 1) {
            // Refused keys and a cursor key, whose sequence ends in A, answer nothing.
            tmux.send_keys({"Up"});
            tmux.send_text("ey");
        }
        if (number == 3) {
            tmux.send_keys({"Enter"});
            continue;
        }
        exam.answer(id, number == 1 || number == 5);
    }
    const std::string later = exam.question(3, 5);
    ASSERT_EQ(later, ids[2]) << tmux.screen();
    exam.answer(later, true);

    ASSERT_TRUE(tmux.wait_for("Press any key to review the 2 missed questions, X to end")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Score: 3 of 5 (60%)\n"
                                 "PASSED (pass mark 60%: 3 of 5)\n"
                                 "Time: 0:00\n\n"
                                 "Missed questions by topic:\n"
                                 "  TB  1 of 1\n"
                                 "  TD  1 of 1\n\n"
                                 "Press any key to review the 2 missed questions, X to end"),
              std::string::npos)
        << tmux.screen();
    // The answers are on the disk before the result, the history's line too.
    expect_index_as_modelled(dir, exam);
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  3 of 5 right  pass mark 60%  PASSED  time 0:00  chance 10%\n");

    tmux.send_keys({"Space"});
    for (int missed : {2, 4}) {
        const std::string& id = ids[static_cast<std::size_t>(missed - 1)];
        const std::string last =
            missed == 4 ? "Press any key to end" : "Press any key for the next missed question, X to end";
        ASSERT_TRUE(tmux.wait_for(last)) << tmux.screen();
        const auto rows = tmux.rows();
        EXPECT_EQ(rows[0].rfind(id + "     Question " + std::to_string(missed) + " of 5", 0), 0u) << rows[0];
        EXPECT_EQ(rows[2], first_line_of(id));
        // The choices stand on one line: shown as the pool holds them, the letters alone.
        EXPECT_NE(tmux.screen().find(std::string("\n\n\nYour answer: ") + exam.given(id) + "\nThe correct answer: " +
                                     letter_of(id) + "\n\n" + last),
                  std::string::npos)
            << tmux.screen();
        tmux.send_keys({"Space"});
    }
    EXPECT_EQ(tmux.wait_exit(), 0);
    expect_index_as_modelled(dir, exam);

    // poolstat finds the exam in the history it reads.
    const RunResult report = run_program({kPoolstat, dir.file("pool")});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_TRUE(std::regex_search(report.out, std::regex("\nPractice exams:\n  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d  "
                                                         "3 of 5   60%  PASSED\n$")))
        << report.out;
}

TEST(ExamInTerminal, XInTheMiddleEndsTheExamWithTheRestMissedAndCtrlCDoesNot) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kPoolexam, "--seed 3 pool"), fixed_clock_environment());
    ASSERT_TRUE(tmux.wait_for("The pass mark is 74%: 4 right answers of 5.")) << tmux.screen();
    tmux.send_keys({"Space"});
    ExamDriver exam(tmux);
    std::vector<std::string> ids;
    for (int number = 1; number <= 4; ++number) {
        const std::string id = exam.question(number, 5);
        ASSERT_FALSE(id.empty()) << tmux.screen();
        ids.push_back(id);
        if (number == 1) tmux.send_keys({"C-c"});  // ignored once the exam has begun
        if (number == 2) tmux.send_keys({"Enter"});
        if (number == 1 || number == 3) exam.answer(id, true);
        if (number == 4) tmux.send_text("x");
    }
    // X asks first, with the counts and the questions' numbers.
    ASSERT_TRUE(tmux.wait_for("Answered: 2 (questions 1, 3)\n"
                              "Not answered: 3 (questions 2, 4-5)\n"
                              "Flagged: 0\n\n"
                              "The questions not answered count as wrong.\n\n"
                              "End the exam now? (Y/N)"))
        << tmux.screen();
    EXPECT_FALSE(file_exists(dir.file("pool.exams"))) << "nothing is saved before the end";
    tmux.send_text("y");
    ASSERT_TRUE(tmux.wait_for("Press any key to review the 3 missed questions, X to end")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("\nScore: 2 of 5 (40%)\n"
                                 "FAILED (pass mark 74%: 4 of 5)\n"
                                 "Time: 0:00\n"
                                 "The exam was ended early: 3 questions were not answered.\n\n"
                                 "Missed questions by topic:\n"
                                 "  TB  1 of 1\n"
                                 "  TD  1 of 1\n"
                                 "  TE  1 of 1\n"),
              std::string::npos)
        << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_TRUE(tmux.wait_for("Press any key for the next missed question, X to end")) << tmux.screen();
    EXPECT_EQ(tmux.rows()[0].rfind(ids[1] + "     Question 2 of 5", 0), 0u) << tmux.rows()[0];
    EXPECT_NE(tmux.screen().find(std::string("Not answered.\nThe correct answer: ") + letter_of(ids[1]) + "\n"),
              std::string::npos)
        << tmux.screen();
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
    expect_index_as_modelled(dir, exam);
    EXPECT_EQ(read_file(dir.file("pool.exams")),
              std::string(kFixedMoment) + "  2 of 5 right  pass mark 74%  FAILED  ended early  time 0:00  chance 2%\n");
}

TEST(ExamInTerminal, TheExamHoldsTheIndexAgainstADrillAndAnotherExam) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    const std::string index = read_file(dir.file("pool.idx"));
    Tmux tmux(80, 24, in_folder(dir, kPoolexam, "pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    for (const std::string& program : {kStudy, kPoolexam}) {
        RunOptions options;
        options.cwd = dir.path();
        options.new_session = true;
        const RunResult refused = run_program({program, "pool"}, options);
        EXPECT_EQ(refused.status, 3) << program;
        EXPECT_EQ(refused.err, "Index file `pool.idx' is in use by another drill\n") << program;
        EXPECT_EQ(refused.out, "") << program;
    }
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
    EXPECT_FALSE(file_exists(dir.file("pool.exams")));
    tmux.send_keys({"Space"});
    ASSERT_FALSE(ExamDriver(tmux).question(1, 5).empty()) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("End the exam now? (Y/N)")) << tmux.screen();
    tmux.send_text("y");
    ASSERT_TRUE(tmux.wait_for("Press any key to review the 5 missed questions, X to end")) << tmux.screen();
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

// An exam of two questions begun, the first answered right, the second not, ended with
// X and Y.
void sit_two_answering_the_first(Tmux& tmux, ExamDriver& exam) {
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    const std::string first = exam.question(1, 2);
    ASSERT_FALSE(first.empty()) << tmux.screen();
    exam.answer(first, true);
    ASSERT_FALSE(exam.question(2, 2).empty()) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("End the exam now? (Y/N)")) << tmux.screen();
    tmux.send_text("y");
}

TEST(ExamInTerminal, AnAnswerWhoseWriteFailsAtTheEndIsSavedByTheRewriteAfterIt) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24, in_folder(dir, kPoolexam, "--questions 2 pool"), preload_environment(FAILING_SYNC_PATH));
    ExamDriver exam(tmux);
    sit_two_answering_the_first(tmux, exam);
    ASSERT_TRUE(tmux.wait_for("Score: 1 of 2 (50%)\nFAILED (pass mark 74%: 2 of 2)\n")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("Press any key to review the missed question, X to end")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Can't"), std::string::npos) << "nothing was lost: " << tmux.screen();
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
    expect_index_as_modelled(dir, exam);
}

// A folder or a FIFO in the history's place: refused at once (a FIFO with no reader
// would hold the exam's end up for ever), with the result on the screen.
TEST(ExamInTerminal, AHistoryThatCannotBeWrittenIsReportedWithTheResultAndStatusOne) {
    struct Case {
        bool fifo;
        const char* report;
    };
    for (const Case& c : {Case{false, "\n\npool.exams: Is a directory\n"},
                          Case{true, "\n\npool.exams: Operation not supported\n"}}) {
        TempDir dir;
        write_fixture(dir.file("pool"), kQuestions);
        if (c.fifo) ASSERT_EQ(mkfifo(dir.file("pool.exams").c_str(), 0644), 0);
        else ASSERT_EQ(mkdir(dir.file("pool.exams").c_str(), 0755), 0);
        Tmux tmux(80, 24, in_folder(dir, kPoolexam, "--questions 2 pool"));
        ExamDriver exam(tmux);
        sit_two_answering_the_first(tmux, exam);
        ASSERT_TRUE(tmux.wait_for("Score: 1 of 2 (50%)\n")) << tmux.screen();
        ASSERT_TRUE(tmux.wait_for(c.report)) << tmux.screen();
        tmux.send_text("x");
        EXPECT_EQ(tmux.wait_exit(), 1);
        expect_index_as_modelled(dir, exam);
    }
}

TEST(ExamInTerminal, FortyTopicsAnsweredAllWrongShowScoreVerdictAndTheWayToTheReviewOnOneScreen) {
    TempDir dir;
    std::vector<FixtureQuestion> questions;
    for (int t = 0; t < 40; ++t) {
        const std::string topic = std::string("OHM") + static_cast<char>('A' + t / 26) + static_cast<char>('A' + t % 26);
        questions.push_back({topic + "1", 'A', "Which value is right for " + topic + "?\nA. 1  B. 2  C. 3  D. 4\n"});
    }
    write_fixture(dir.file("pool"), questions);
    Tmux tmux(80, 25, in_folder(dir, kPoolexam, "--seed 7 pool"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    for (int n = 1; n <= 40; ++n) {
        ASSERT_TRUE(tmux.wait_for("Question " + std::to_string(n) + " of 40")) << tmux.screen();
        ASSERT_TRUE(tmux.wait_for(kExamPrompt)) << tmux.screen();
        tmux.send_text("b");
    }
    ASSERT_TRUE(tmux.wait_for("Press any key to review the 40 missed questions, X to end")) << tmux.screen();
    const std::string screen = tmux.screen();
    EXPECT_NE(screen.find("\nScore: 0 of 40 (0%)\nFAILED (pass mark 74%: 30 of 40)\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Missed questions by topic:\n  OHMAA  1 of 1  "), std::string::npos) << screen;
    EXPECT_LE(tmux.rows().size(), 25u);
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 0);
}

}  // namespace
