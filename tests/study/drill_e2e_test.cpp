// study driven in a real terminal, the way a learner types. The order of questions
// depends on the clock, so every step reads the question's ID off the header first and
// a small model of the counters tells what the screen and the index must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/records.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;

// Plays the learner and keeps the counters the program should have. The model starts empty, so its
// headers and feedback are right only for an index without earlier answers. A turn is
// next_question() and then answer() with the ID it returned, since answer() types at whatever
// prompt is on the screen.
class DrillDriver {
public:
    // The cutoff must be the one the program was started with, or the CLOSED feedback is expected
    // at the wrong answer. The terminal is held by reference and must outlive the driver.
    DrillDriver(Tmux& tmux, int cutoff) : tmux_(tmux), cutoff_(cutoff) {}

    // Waits for a fresh question (its prompt not yet answered) other than `not_id`;
    // returns its ID, or "" on timeout.
    std::string next_question(const std::string& not_id = "") {
        const std::optional<WaitingQuestion> question = wait_for_question(tmux_, not_id);
        return question ? question->id : "";
    }

    // The header row as the model expects it for `id`, up to the date.
    std::string expected_header(const std::string& id, int open) const {
        // A question not answered yet has no entry and reads as zeros. The conditional makes a
        // temporary in both cases, and the reference keeps it alive until the return.
        const Counters& c = model_.count(id) ? model_.at(id) : Counters{};
        // For QA1 unanswered with three questions open this gives `QA1     [0/0/0]     ► 3 open
        // questions ◄`.
        return id + "     [" + std::to_string(c.answered) + "/" + std::to_string(c.correct) + "/" +
               std::to_string(c.in_row) + "]     \u25BA " + std::to_string(open) + " open question" +
               (open == 1 ? "" : "s") + " \u25C4";
    }

    // Answers `key`; `right` says how the model grades it. Waits for the feedback.
    ::testing::AssertionResult answer(const std::string& id, const std::string& key, bool right, bool self_graded) {
        // The first answer to a question creates its entry with zeros. The model is updated before
        // the key is sent, because the feedback to wait for depends on the new count in a row.
        Counters& c = model_[id];
        c = after_answer(c, right);
        ++session_answered_;
        // The screen shows the key as a capital even when it was typed in lower case.
        const std::string shown(1, static_cast<char>(std::toupper(key[0])));
        const std::string prompt = std::string(self_graded ? kSelfGradedPrompt : kAnswerPrompt) + " ";
        std::string feedback;
        if (right) {
            ++session_correct_;
            feedback = self_graded ? "Good!" : "Correct!";
            // Equality, since only the answer that reaches the cutoff is told so: at cutoff 2, the
            // second right answer in a row.
            if (c.in_row == cutoff_) feedback += " This question is now CLOSED.";
        } else {
            // The right letter is taken from the ID's second character: QB1 has the answer B.
            // Questions whose IDs do not follow this pattern cannot be answered wrong through this
            // method.
            feedback = self_graded ? "Too bad." : "Wrong ... the correct answer is " + std::string(1, id[1]) + ".";
        }
        tmux_.send_text(key);
        // The newline at the end matters: without it `Correct!` would also match the start of
        // `Correct! This question is now CLOSED.`, and a question closed too early would pass.
        const std::string expected = prompt + shown + "\n\n" + feedback + "\n";
        if (!tmux_.wait_for(expected, 15)) return ::testing::AssertionFailure() << "no `" << expected << "' in\n" << tmux_.screen();
        // Only a wrong answer to a lettered question stops for a key. Without the Space the
        // program would stay at this pause and the next question would not come.
        if (!right && !self_graded) {
            if (!tmux_.wait_for("(Press any key to continue)", 15)) return ::testing::AssertionFailure() << "no pause";
            tmux_.send_keys({"Space"});
        }
        return ::testing::AssertionSuccess();
    }

    bool closed(const std::string& id) const { return in_row(id) >= cutoff_; }
    int in_row(const std::string& id) const { return model_.count(id) ? model_.at(id).in_row : 0; }
    const std::map<std::string, Counters>& model() const { return model_; }
    int session_answered() const { return session_answered_; }
    int session_correct() const { return session_correct_; }

private:
    Tmux& tmux_;
    int cutoff_;
    // Holds only questions answered through answer(); a missing ID stands for three zeros.
    std::map<std::string, Counters> model_;
    int session_answered_ = 0, session_correct_ = 0;
};

// `value` right-aligned in five columns, as the statistics show every number.
std::string five(int value) {
    const std::string digits = std::to_string(value);
    // 42 becomes three spaces and `42`. The length is compared before the subtraction because the
    // sizes are unsigned and would wrap around; a number of more than five digits is left whole.
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
}

// The statistics of a drill whose every answer so far was this run's: both columns alike.
std::string statistics_of_a_first_run(int answered, int correct) {
    // The division drops the fraction: 2 right of 3 is 200 / 3, shown as 66%. No answers give 0
    // instead of a division by zero.
    const int score = answered == 0 ? 0 : correct * 100 / answered;
    return "            Session   Overall\n\n"
           " Answered:    " + five(answered) + "     " + five(answered) + "\n"
           "  Correct:    " + five(correct) + "     " + five(correct) + "\n"
           "Incorrect:    " + five(answered - correct) + "     " + five(answered - correct) + "\n"
           "    Score:    " + five(score) + "%    " + five(score) + "%\n";
}

// The loop runs until QA1 has closed at cutoff 2, while QB1 and QY1 are held at one right answer
// in a row. That makes the final open count 2 whatever order the questions come in.
TEST(DrillInTerminal, RightWrongSelfGradedSkipCloseAndQuit) {
    TempDir dir;
    const auto questions = three_questions();
    write_fixture(dir.file("pool"), questions);
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool 2"));
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.wait_for("Of these, 3 require further study."));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});

    DrillDriver drill(tmux, 2);
    // QA1 is answered wrong once, then right until it closes; the others are answered
    // once each and then skipped with Enter, so they stay open.
    int open = 3;
    std::string skipped = drill.next_question();
    ASSERT_FALSE(skipped.empty()) << tmux.screen();
    {
        // The header fills the first row exactly (the year ends in its last column), the
        // rule the second, and the text starts on the third.
        const auto rows = tmux.rows();
        // Counted in screen columns, not bytes, since the arrows around the open count take
        // several bytes each.
        EXPECT_EQ(columns(rows[0]), 80u) << rows[0];
        std::string rule;
        // The rule's character is several bytes long in UTF-8, so the row is built by appending it
        // 80 times rather than with string's fill constructor.
        for (int i = 0; i < 80; ++i) rule += "\u2500";
        EXPECT_EQ(rows[1], rule);
        for (const auto& q : questions) {
            if (q.id == skipped) {
                EXPECT_EQ(rows[2], q.text.substr(0, q.text.find('\n')));
            }
        }
    }
    tmux.send_keys({"Enter"});  // nothing counted; with others open, another question follows
    // Each flag lets its special case happen once, at the first turn that suits it; later turns of
    // the same question take the ordinary path.
    bool wrong_a = false, wrong_y = false, arrow_tried = false;
    // The limit of 40 turns keeps a drill that never closes QA1 from looping for ever; the
    // assertion after the loop then reports it.
    for (int turn = 0; turn < 40 && !drill.closed("QA1"); ++turn) {
        // A skipped question leaves its prompt unanswered on the screen until the next one is
        // drawn. Excluding its ID keeps that old screen from being taken for a new question.
        const std::string id = drill.next_question(skipped);
        // The exclusion holds for the one turn after a skip. A graded answer needs none, because
        // its prompt no longer counts as waiting.
        skipped.clear();
        ASSERT_FALSE(id.empty()) << tmux.screen();
        // rfind() from position 0 can only match at the start of the row, so this checks the
        // beginning and leaves out the date, which changes from run to run.
        EXPECT_EQ(tmux.rows()[0].rfind(drill.expected_header(id, open), 0), 0u) << tmux.rows()[0];
        const bool self = id == "QY1";
        if (id == "QA1" && !wrong_a) {
            ASSERT_TRUE(drill.answer(id, "c", false, false));
            wrong_a = true;
        } else if (self && !wrong_y) {
            tmux.send_text("a");  // A to D are refused in a self-graded question
            ASSERT_TRUE(drill.answer(id, "n", false, true));
            wrong_y = true;
        } else if (id != "QA1" && drill.in_row(id) == 1) {
            // A second right answer would close this question, so it is skipped instead. Enter and
            // C-j alternate by turn because they send different characters, carriage return and
            // line feed, and both must skip.
            tmux.send_keys({turn % 2 ? "Enter" : "C-j"});
            skipped = id;
        } else {
            if (id == "QB1" && !arrow_tried) {
                // An arrow key's sequence ends in 'A': it must not answer, nor must a
                // refused letter.
                tmux.send_keys({"Up"});
                tmux.send_text("y");
                arrow_tried = true;
            }
            // answer() looks for the prompt followed directly by this key, so a refused key that
            // had left its letter there would make the wait fail.
            ASSERT_TRUE(drill.answer(id, self ? "y" : std::string(1, static_cast<char>(std::tolower(id[1]))), true, self));
            // Only QA1 can get here with its count at the cutoff, so the open count drops once,
            // from 3 to 2.
            if (drill.closed(id)) --open;
        }
    }
    ASSERT_TRUE(drill.closed("QA1"));
    ASSERT_EQ(open, 2);
    ASSERT_FALSE(drill.next_question().empty());
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    const std::string screen = tmux.screen();
    // The index was new at the start, so this run's figures must stand in the overall column too.
    // Skipped questions and refused keys count in neither.
    EXPECT_NE(screen.find(statistics_of_a_first_run(drill.session_answered(), drill.session_correct())),
              std::string::npos)
        << screen;
    const std::string closing = open == 1 ? "There is 1 open question in the pool." :
                                            "There are " + std::to_string(open) + " open questions in the pool.";
    EXPECT_NE(screen.find(closing), std::string::npos) << screen;
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);

    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), questions.size());
    for (const auto& record : records) {
        const std::string rid = record_id(record);
        // A question that was only skipped has no entry in the model and must still have zeros in
        // the index.
        const Counters want = drill.model().count(rid) ? drill.model().at(rid) : Counters{};
        EXPECT_EQ(record.times_answered, want.answered) << rid;
        EXPECT_EQ(record.times_correct, want.correct) << rid;
        EXPECT_EQ(record.correct_in_row, want.in_row) << rid;
    }
}

// Three runs share one index, and each depends on what the one before left there: cutoff 1 closes
// both questions, cutoff 2 opens them again, and cutoff 1 finds nothing to ask. The pool is named
// as pool, pool.txt and pool.idx in turn.
TEST(DrillInTerminal, ClosingTheLastQuestionThenAHigherCutoffReopens) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[0], three_questions()[2]});
    {
        Tmux tmux(80, 24, in_folder(dir, kStudy, "pool 1"));
        ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
        tmux.send_keys({"Space"});
        DrillDriver drill(tmux, 1);
        for (int open = 2; open > 0; --open) {
            const std::string id = drill.next_question();
            ASSERT_FALSE(id.empty()) << tmux.screen();
            EXPECT_EQ(tmux.rows()[0].rfind(drill.expected_header(id, open), 0), 0u) << tmux.rows()[0];
            const bool self = id == "QY1";
            // Capitals here, where the first test types small letters; both must be accepted.
            ASSERT_TRUE(drill.answer(id, self ? "Y" : "A", true, self));
        }
        ASSERT_TRUE(tmux.wait_for("Congratulations!\n\nYou have successfully completed this question pool by\n"
                                  "correctly answering all the questions 1 time.\n"))
            << tmux.screen();
        EXPECT_NE(tmux.screen().find("            Session   Overall\n\n"
                                     " Answered:        2         2\n"
                                     "  Correct:        2         2\n"
                                     "Incorrect:        0         0\n"
                                     "    Score:      100%      100%\n"),
                  std::string::npos)
            << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
    {
        // A higher cutoff opens both again; X at the first prompt counts nothing.
        Tmux tmux(80, 24, in_folder(dir, kStudy, "pool.txt 2"));
        ASSERT_TRUE(tmux.wait_for("Of these, 2 require further study."));
        tmux.send_keys({"Space"});
        // This driver's model is empty although the index already holds answers, so it is used
        // only to wait for the question, not to predict a header.
        DrillDriver drill(tmux, 2);
        ASSERT_FALSE(drill.next_question().empty());
        tmux.send_text("X");
        ASSERT_TRUE(tmux.wait_for("There are 2 open questions in the pool.")) << tmux.screen();
        // The session column starts from nothing, hence a score of 0%, while the overall column
        // has the two right answers of the first run.
        EXPECT_NE(tmux.screen().find("            Session   Overall\n\n"
                                     " Answered:        0         2\n"
                                     "  Correct:        0         2\n"
                                     "Incorrect:        0         0\n"
                                     "    Score:        0%      100%\n"),
                  std::string::npos)
            << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
    {
        Tmux tmux(80, 24, in_folder(dir, kStudy, "pool.idx 1"));
        // With no question open the program goes straight to its end, without the prompt to begin.
        ASSERT_TRUE(tmux.wait_for("You have answered all of the questions at least 1 time\nNo further study is required.\n"
                                  "\nPress any key to end program"))
            << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
}

TEST(DrillInTerminal, AFailedWriteBackIsReportedAndTheSummaryStillSavesTheAnswer) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    // The preloaded library is what makes the write-back fail in this run; otherwise the message
    // waited for below would not appear.
    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool 2"), preload_environment(FAILING_SYNC_PATH));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    DrillDriver drill(tmux, 2);
    const std::string id = drill.next_question();
    ASSERT_FALSE(id.empty()) << tmux.screen();
    const bool self = id == "QY1";
    // The feedback must come as usual, before the failure is reported on the line after it.
    ASSERT_TRUE(drill.answer(id, self ? "y" : std::string(1, id[1]), true, self));
    // The message on standard error, then a pause without a prompt instead of the
    // one-second wait: the next question waits for a key.
    ASSERT_TRUE(tmux.wait_for(std::string(self ? "Good!" : "Correct!") + "\nCan't update question record!\n"))
        << tmux.screen();
    EXPECT_EQ(tmux.cursor().first, 0);
    tmux.send_keys({"Space"});
    // The pause leaves the answered question on the screen, so its ID is excluded while waiting
    // for the next one.
    ASSERT_FALSE(drill.next_question(id).empty()) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("            Session   Overall\n\n"
                                 " Answered:        1         1\n"
                                 "  Correct:        1         1\n"
                                 "Incorrect:        0         0\n"
                                 "    Score:      100%      100%\n"),
              std::string::npos)
        << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    // The reported failure must not cost the answer or count it twice: the answered question ends
    // with 1, the others with 0.
    for (const auto& record : read_records(dir.file("pool.idx"))) {
        const int want = record_id(record) == id ? 1 : 0;
        EXPECT_EQ(record.times_answered, want) << record_id(record);
        EXPECT_EQ(record.correct_in_row, want) << record_id(record);
    }
}

TEST(DrillInTerminal, KilledMidDrillKeepsEveryGradedAnswerAndTheTerminal) {
    TempDir dir;
    write_fixture(dir.file("pool"), three_questions());
    // The semicolon lets the second stty run even though the program ends by a signal; with && it
    // would be passed over and there would be no settings to compare.
    Tmux tmux(80, 24, in_folder(dir, "stty", "-a > before && " + shell_quoted(kStudy) + " pool; stty -a > after"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    // No cutoff is on the command line, so the driver gets the default of 5.
    DrillDriver drill(tmux, 5);
    std::string id = drill.next_question();
    ASSERT_FALSE(id.empty());
    // Ctrl+C is ignored once the drill runs.
    tmux.send_keys({"C-c"});
    const bool self = id == "QY1";
    ASSERT_TRUE(drill.answer(id, self ? "y" : std::string(1, id[1]), true, self));
    // Waiting for another prompt makes sure that the signal comes after the first answer was
    // graded and while the program is reading keys.
    ASSERT_FALSE(drill.next_question().empty());

    const int pid = tmux.find_pid("study");
    // Must stop the test on a bad value: kill() with 0 signals the test's own process group, and
    // with -1 every process it may reach.
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(tmux.wait_exit(), 0) << "the shell's last command is the second stty";
    EXPECT_TRUE(eventually([&] { return file_exists(dir.file("after")); }));
    // The same stty output before and after means that the terminal settings were put back
    // although the program was killed.
    EXPECT_EQ(read_file(dir.file("after")), read_file(dir.file("before")));

    for (const auto& record : read_records(dir.file("pool.idx"))) {
        const bool answered = record_id(record) == id;
        EXPECT_EQ(record.times_answered, answered ? 1 : 0) << record_id(record);
        EXPECT_EQ(record.times_correct, answered ? 1 : 0) << record_id(record);
        EXPECT_EQ(record.correct_in_row, answered ? 1 : 0) << record_id(record);
    }
}

// --shuffle: each question's choices in a new order at each showing. The learner answers
// by the text of the right choice, whatever letter it has now: every answer is right, and
// each is counted on its own question's record and logged with the pool's letter.
TEST(DrillInTerminal, ShuffledChoicesAnsweredByTheirTextCountOnTheRightRecord) {
    TempDir dir;
    const std::vector<FixtureQuestion> questions = {
        {"OHM01", 'C', "What is the unit of resistance?\nA. Volt\nB. Watt\nC. Ohm\nD. Farad\n"},
        {"OHM02", 'A', "What is the unit of voltage?\nA. Volt\nB. Ampere\nC. Henry\nD. Tesla\n"},
    };
    const std::map<std::string, std::string> right_text = {{"OHM01", "Ohm"}, {"OHM02", "Volt"}};
    write_fixture(dir.file("pool"), questions);
    // The fixed seed keeps the check on moved choices below from depending on chance. Cutoff 9 is
    // out of reach in four turns, so both questions stay open.
    Tmux tmux(80, 24, in_folder(dir, kStudy, "--shuffle --seed 7 pool 9"));
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    // Only next_question() is used here: answer() would judge by the ID's second character, which
    // says nothing about these questions.
    DrillDriver drill(tmux, 9);
    std::map<std::string, int> answered;
    int moved = 0;  // answers whose letter on the screen was not the pool's
    std::string id;
    for (int turn = 0; turn < 4; ++turn) {
        // With two questions and the last ID excluded, the turns must alternate, so each question
        // is answered twice.
        id = drill.next_question(id);
        ASSERT_FALSE(id.empty()) << tmux.screen();
        char letter = 0;
        // A choice's row has its letter first, a full stop second and its text from the fourth
        // character. The length is tested first so that these positions exist, and spaces at the
        // end of the row are trimmed before comparing. A letter still 0 afterwards means that no
        // row matched.
        for (const std::string& row : tmux.rows())
            if (row.size() > 3 && row[1] == '.' && rtrim(row.substr(3)) == right_text.at(id)) letter = row[0];
        ASSERT_NE(letter, 0) << tmux.screen();
        moved += letter != (id == "OHM01" ? 'C' : 'A');
        tmux.send_text(std::string(1, static_cast<char>(std::tolower(letter))));
        ASSERT_TRUE(tmux.wait_for(std::string("Answer? (X to exit): ") + letter + "\n\nCorrect!")) << tmux.screen();
        ++answered[id];
    }
    // Without at least one moved choice the test would pass even if the program ignored --shuffle.
    EXPECT_GT(moved, 0) << "the seed put every right choice at its pool's letter";
    ASSERT_FALSE(drill.next_question(id).empty()) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), 2u);
    for (const IndexRecord& record : records) {
        const int n = answered[record_id(record)];
        // Each answer was right, so the three counters are equal: two answers give {2, 2, 2}.
        EXPECT_EQ(counters_of(record), (Counters{n, n, n})) << record_id(record);
    }
    const std::string log = read_file(dir.file("pool.answers"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;
    EXPECT_EQ(log.find("\twrong"), std::string::npos) << log;
    // The first complete match must be at the first OHM01 entry: right answer C and given answer
    // C, in the pool's letters, even if another letter was typed.
    EXPECT_EQ(log.find("OHM01\tC\tC\tright"), log.find("OHM01\t")) << log;
}

// --spaced: a question answered wrong comes back after three to six other questions,
// whatever the others are and however they are answered.
TEST(DrillInTerminal, SpacedBringsAWrongAnswerBackWithinSixTurns) {
    TempDir dir;
    std::vector<FixtureQuestion> questions;
    // The second character of each ID is also its right answer, which is what answer() relies on.
    // Ten questions leave enough others to fill the gap of up to six.
    for (const char* id : {"QA1", "QB1", "QC1", "QD1", "QA2", "QB2", "QC2", "QD2", "QA3", "QB3"})
        questions.push_back({id, id[1], std::string("Question ") + id + "?\nA. one\nB. two\nC. three\nD. four\n"});
    write_fixture(dir.file("pool"), questions);
    // Two seeds give two runs over the same index; the second finds the counters of the first, but
    // with cutoff 9 far off this closes nothing.
    for (const std::string seed : {"1", "2"}) {
        SCOPED_TRACE("seed " + seed);
        Tmux tmux(80, 24, in_folder(dir, kStudy, "--spaced --seed " + seed + " pool 9"));
        ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
        tmux.send_keys({"Space"});
        DrillDriver drill(tmux, 9);
        const std::string missed = drill.next_question();
        ASSERT_FALSE(missed.empty()) << tmux.screen();
        // Any letter but the right one will do: b where the answer is A, a everywhere else.
        ASSERT_TRUE(drill.answer(missed, missed[1] == 'A' ? "b" : "a", false, false));
        int others = 0;
        std::string id = missed;
        for (;;) {
            id = drill.next_question(id);
            ASSERT_FALSE(id.empty()) << tmux.screen();
            if (id == missed) break;
            ++others;
            // Six others may come between; a seventh fails here, which also keeps the loop from
            // running on when the question never returns.
            ASSERT_LE(others, 6) << "the missed question has not come back";
            ASSERT_TRUE(drill.answer(id, std::string(1, static_cast<char>(std::tolower(id[1]))), true, false));
        }
        // The lower bound can only be checked once the question is back: a return after one or two
        // others is too early.
        EXPECT_GE(others, 3);
        tmux.send_text("x");
        ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
}

}  // namespace
