// study killed with SIGKILL at a random moment of a short drill, round after round.
// Whenever it dies, the index keeps its length and its whole records, and holds every
// answer whose write-back had been made: a right or self-graded answer from the moment
// its feedback shows, a wrong multiple-choice answer once its key pause has ended. An
// answer given but not yet seen through may or may not be there, but nothing else; and the
// answer log differs from the counters by that answer at most.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include "history/answer_log.h"
#include "tests/study/learner.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

const std::string kStudy = STUDY_PATH;
constexpr int kRounds = 10;

std::vector<FixtureQuestion> four_questions() {
    auto questions = three_questions();
    questions.push_back({"QC1", 'C', "Which unit measures resistance?\nA. Volt  B. Watt  C. Ohm  D. Farad\n"});
    return questions;
}

struct RoundResult {
    bool killed = false;
    int answers = 0;
};

enum class Step { begin, question, feedback, pause, after_pause, summary, done };

RoundResult run_round(std::mt19937& random) {
    RoundResult result;
    TempDir dir;
    const auto fresh = write_fixture(dir.file("pool"), four_questions());
    const std::size_t original_size = read_file(dir.file("pool.idx")).size();
    const int cutoff = 1 + static_cast<int>(random() % 2);
    // A few answers, most of them right; the kill comes at any moment up to about the
    // time the run takes (start-up, a second's wait after each right or self-graded answer).
    std::vector<bool> right(1 + random() % 4);
    double run_seconds = 0.5;
    for (std::size_t i = 0; i < right.size(); ++i) {
        right[i] = random() % 10 < 6;
        run_seconds += right[i] ? 1.1 : 0.2;
    }
    const int planned = static_cast<int>(right.size());
    const double kill_after = std::uniform_real_distribution<double>(0, run_seconds)(random);
    SCOPED_TRACE("cutoff " + std::to_string(cutoff) + ", " + std::to_string(planned) + " answers, killed after " +
                 std::to_string(kill_after) + " s");

    Tmux tmux(80, 24, in_folder(dir, kStudy, "pool " + std::to_string(cutoff)));
    EXPECT_TRUE(tmux.started());
    if (!tmux.started()) return result;
    const auto start = std::chrono::steady_clock::now();
    Learner learner(
        [&] {
            std::string text;
            for (const auto& row : tmux.rows()) text += row;
            return text;
        },
        cutoff);
    std::map<std::string, std::size_t> seen_through;  // answers of each ID whose write-back was made
    std::string id;
    Learner::Answer answer;
    Step step = Step::begin;
    while (step != Step::done) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= kill_after) {
            const int pid = tmux.find_pid("study");
            if (pid > 0) result.killed = kill(pid, SIGKILL) == 0;
            break;
        }
        if (tmux.wait_exit(0) >= 0) break;
        const std::string look = learner.look();
        switch (step) {
            case Step::begin:
                if (Learner::ends_with(look, "Press any key to begin")) {
                    tmux.send_keys({"Space"});
                    step = Step::question;
                }
                break;
            case Step::question:
                if (Learner::ends_with(look, "(Press any key to end the program)")) {
                    step = Step::summary;  // the last open question was closed
                } else if (!(id = Learner::waiting_question(look)).empty()) {
                    if (result.answers == planned) {
                        tmux.send_text("x");
                        step = Step::summary;
                    } else {
                        // A self-graded question answered wrong is "Too bad." and waits too.
                        answer = learner.answer(id, right[static_cast<std::size_t>(result.answers)]);
                        tmux.send_text(answer.key);
                        ++result.answers;
                        step = Step::feedback;
                    }
                }
                break;
            case Step::feedback:
                if (Learner::shows_feedback(look, answer.feedback)) {
                    if (answer.pauses) {
                        step = Step::pause;
                    } else {
                        seen_through[id] = learner.history(id).size() - 1;
                        step = Step::question;
                    }
                }
                break;
            case Step::pause:
                if (Learner::ends_with(look, "(Press any key to continue)")) {
                    tmux.send_keys({"Space"});
                    step = Step::after_pause;
                }
                break;
            case Step::after_pause:
                // The screen moves on once the pause has ended and the record is written.
                if (!Learner::ends_with(look, "(Press any key to continue)")) {
                    seen_through[id] = learner.history(id).size() - 1;
                    step = Step::question;
                }
                break;
            case Step::summary:
                if (Learner::ends_with(look, "(Press any key to end the program)")) {
                    tmux.send_keys({"Space"});
                    step = Step::done;
                }
                break;
            case Step::done:
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    const int status = tmux.wait_exit(20);
    if (result.killed) {
        EXPECT_TRUE(status == 128 + SIGKILL || status == 0) << status;
        result.killed = status == 128 + SIGKILL;
    } else {
        EXPECT_EQ(status, 0);
    }

    const std::string bytes = read_file(dir.file("pool.idx"));
    EXPECT_EQ(bytes.size(), original_size);
    const auto records = read_records(dir.file("pool.idx"));
    EXPECT_EQ(records.size(), fresh.size());
    for (std::size_t i = 0; i < records.size() && i < fresh.size(); ++i) {
        const std::string rid = record_id(records[i]);
        EXPECT_EQ(rid, record_id(fresh[i]));
        EXPECT_EQ(records[i].answer_letter, fresh[i].answer_letter) << rid;
        EXPECT_EQ(records[i].text_offset, fresh[i].text_offset) << rid;
        EXPECT_EQ(records[i].text_bytes, fresh[i].text_bytes) << rid;
        // The record holds the counters after one of its answers, no earlier than the
        // last answer seen through; after a normal end, after the last one.
        const auto& history = learner.history(rid);
        const std::size_t first = result.killed ? seen_through[rid] : history.size() - 1;
        bool found = false;
        for (std::size_t j = first; j < history.size(); ++j) found = found || history[j] == counters_of(records[i]);
        EXPECT_TRUE(found) << rid << ": " << records[i].times_answered << "/" << records[i].times_correct << "/"
                           << records[i].correct_in_row << " after " << history.size() - 1 << " answers, "
                           << first << " seen through";
    }
    // The answer log holds the answers the counters hold, or all but the one being saved
    // when the kill came; never one the counters lack. A line torn by the kill is skipped.
    AnswerLogContents log;
    std::string err;
    EXPECT_TRUE(read_answer_log(dir.file("pool.answers"), log, &err)) << err;
    EXPECT_EQ(log.malformed, 0);
    std::map<std::string, long> logged;
    for (const LoggedAnswer& a : log.answers) ++logged[a.id];
    long behind = 0;
    for (const IndexRecord& record : records) {
        const long missing = record.times_answered - logged[record_id(record)];
        EXPECT_GE(missing, 0) << record_id(record);
        behind += missing;
    }
    EXPECT_LE(behind, result.killed ? 1 : 0);
    return result;
}

class StudyKilled : public ::testing::TestWithParam<unsigned> {};

TEST_P(StudyKilled, KeepsEveryAnswerWrittenBack) {
    std::mt19937 random(GetParam());
    int kills = 0, answers = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(GetParam()));
        const RoundResult result = run_round(random);
        kills += result.killed;
        answers += result.answers;
    }
    std::printf("%d rounds, %d killed, %d answers given\n", kRounds, kills, answers);
    EXPECT_GT(kills, 0) << "no round was killed: the kill moments miss the runs";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StudyKilled, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
