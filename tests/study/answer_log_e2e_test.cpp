// The answer log of a drill in a real terminal, under a fixed clock: a line for every
// graded answer and none for a skipped one; a log that cannot be written is said once,
// after the drill, and the counters still hold every answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/records.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;

// The ID of the next question, other than `not_id`, at its prompt; "" on timeout.
std::string question_waiting(Tmux& tmux, const std::string& not_id) {
    const std::optional<WaitingQuestion> question = wait_for_question(tmux, not_id, {kAnswerPrompt});
    return question ? question->id : "";
}

// Two questions, OHM01 (answer A) and OHM02 (answer B). The first one asked is skipped;
// the other (never the same twice in a row) is answered right; the skipped one comes
// next and is answered wrong; at the next question the drill ends. So the log must
// hold the right answer to the second one asked, then the wrong one to the first.
void skip_right_wrong_and_end(Tmux& tmux, std::string& skipped, std::string& other) {
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    tmux.send_keys({"Space"});
    skipped = question_waiting(tmux, "");
    ASSERT_FALSE(skipped.empty()) << tmux.screen();
    tmux.send_keys({"Enter"});
    other = question_waiting(tmux, skipped);
    ASSERT_FALSE(other.empty()) << tmux.screen();
    tmux.send_text(other == "OHM01" ? "a" : "b");
    ASSERT_EQ(question_waiting(tmux, other), skipped) << tmux.screen();
    tmux.send_text("c");
    ASSERT_TRUE(tmux.wait_for("(Press any key to continue)")) << tmux.screen();
    tmux.send_keys({"Space"});
    ASSERT_EQ(question_waiting(tmux, skipped), other) << tmux.screen();
    tmux.send_text("x");
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    tmux.send_keys({"Space"});
}

const std::vector<FixtureQuestion> kQuestions = {
    {"OHM01", 'A', "What is the unit of resistance?\nA. Ohm\nB. Volt\nC. Watt\n"},
    {"OHM02", 'B', "What is the unit of voltage?\nA. Ohm\nB. Volt\nC. Watt\n"},
};

// The log line of an answer under the fixed clock.
std::string line(const std::string& id, const std::string& key, bool right) {
    return std::string("2026-12-20T02:03:04+00:00\tdrill\t") + id + "\t" + (id == "OHM01" ? "A" : "B") + "\t" + key +
           (right ? "\tright\n" : "\twrong\n");
}

TEST(DrillAnswerLog, ARightAWrongAndASkippedAnswerGiveTwoLines) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kStudy, "pool"), fixed_clock_environment());
    std::string skipped, other;
    skip_right_wrong_and_end(tmux, skipped, other);
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(read_file(dir.file("pool.answers")),
              line(other, other == "OHM01" ? "A" : "B", true) + line(skipped, "C", false));
}

TEST(DrillAnswerLog, ALogThatCannotBeWrittenIsSaidOnceAfterTheDrill) {
    TempDir dir;
    write_fixture(dir.file("pool"), kQuestions);
    ASSERT_EQ(mkdir(dir.file("pool.answers").c_str(), 0755), 0);  // no file can stand there
    Tmux tmux(80, 24, in_folder_at_fixed_time(dir, kStudy, "pool 2> message"), fixed_clock_environment());
    std::string skipped, other;
    skip_right_wrong_and_end(tmux, skipped, other);
    EXPECT_EQ(tmux.wait_exit(), 0);
    EXPECT_EQ(read_file(dir.file("message")),
              "pool.answers: Is a directory\n"
              "The answers are counted in the index, but 2 are not in the answer log.\n");
    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), 2u);
    const std::size_t skipped_at = skipped == "OHM01" ? 0 : 1;
    EXPECT_EQ(counters_of(records[skipped_at]), (Counters{1, 0, 0}));
    EXPECT_EQ(counters_of(records[1 - skipped_at]), (Counters{1, 1, 1}));
}

}  // namespace
