// study narrowed to a topic or to the missed questions, driven in a real terminal: the
// introduction counts the set, only questions of the set are asked, and the summary
// counts the set's open questions before the pool's. Refusals and empty sets end
// without a keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "tests/support/counters.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/support/waiting_question.h"

namespace {

const std::string kStudy = STUDY_PATH;

// Topic TA comes back after TB. TA02 and TB01 were answered wrong last time, TB02 right
// three times in a row, TA01 and TA03 never.
struct Progress {
    const char* id;
    char letter;
    Counters counters;
};
const Progress kProgress[] = {
    {"TA01", 'A', {0, 0, 0}}, {"TA02", 'B', {1, 0, 0}}, {"TB01", 'C', {2, 1, 0}},
    {"TB02", 'D', {3, 3, 3}}, {"TA03", 'A', {0, 0, 0}},
};

void write_pool(const TempDir& dir) {
    std::vector<FixtureQuestion> questions;
    for (const Progress& p : kProgress)
        questions.push_back({p.id, p.letter, std::string("Question ") + p.id + "?\nA. one  B. two  C. three  D. four\n"});
    std::vector<IndexRecord> records = write_fixture(dir.file("pool"), questions);
    for (std::size_t i = 0; i < records.size(); ++i) set_counters(records[i], kProgress[i].counters);
    write_file(dir.file("pool.idx"), index_bytes(records));
}

char letter_of(const std::string& id) {
    const Progress* p = with_id(kProgress, id);
    return p != nullptr ? p->letter : '?';
}

// The header of the next question, other than `not_id`, at its prompt; "" on timeout.
std::string next_header(Tmux& tmux, const std::string& not_id) {
    const std::optional<WaitingQuestion> question = wait_for_question(tmux, not_id);
    return question ? question->header() : "";
}

TEST(NarrowedDrill, ATopicSetIsCountedAskedAloneAndClosed) {
    TempDir dir;
    write_pool(dir);
    Tmux tmux(80, 24, in_folder(dir, kStudy, "--topic TA pool 1"));
    ASSERT_TRUE(tmux.wait_for("There are 5 questions in the pool.\n"
                              "This drill takes the 3 questions whose ID starts with TA.\n"
                              "Of these, 3 require further study.\n"))
        << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("Press any key to begin"));
    tmux.send_keys({"Space"});
    // At the cutoff 1 each right answer closes its question: three turns close the set.
    std::set<std::string> asked;
    std::string previous = "none";
    for (int open = 3; open > 0; --open) {
        const std::string header = next_header(tmux, previous);
        ASSERT_FALSE(header.empty()) << tmux.screen();
        const std::string id = header.substr(0, 4);
        EXPECT_EQ(id.rfind("TA", 0), 0u) << header;
        EXPECT_TRUE(asked.insert(id).second) << id << " was closed already";
        EXPECT_NE(header.find("\u25BA " + std::to_string(open) + " open question" + (open == 1 ? "" : "s") + " \u25C4"),
                  std::string::npos)
            << header;
        tmux.send_text(std::string(1, static_cast<char>(std::tolower(letter_of(id)))));
        ASSERT_TRUE(tmux.wait_for("Correct! This question is now CLOSED.")) << tmux.screen();
        previous = id;
    }
    ASSERT_TRUE(tmux.wait_for("(Press any key to end the program)")) << tmux.screen();
    // The Overall column is the whole index's: the earlier answers count too.
    EXPECT_NE(tmux.screen().find(" Answered:        3         9\n"
                                 "  Correct:        3         7\n"
                                 "Incorrect:        0         2\n"
                                 "    Score:      100%       77%\n"
                                 "Every question of the set is now closed.\n"
                                 "There is 1 open question in the pool.\n"),
              std::string::npos)
        << tmux.screen();
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 0);
    const auto records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Counters before = kProgress[i].counters;
        const bool in_topic = record_id(records[i]).rfind("TA", 0) == 0;
        EXPECT_EQ(counters_of(records[i]), in_topic ? after_answer(before, true) : before) << record_id(records[i]);
    }
}

TEST(NarrowedDrill, TheMissedQuestionsAloneAndWithATopic) {
    TempDir dir;
    write_pool(dir);
    {
        Tmux tmux(80, 24, in_folder(dir, kStudy, "--missed pool"));
        ASSERT_TRUE(tmux.wait_for("There are 5 questions in the pool.\n"
                                  "This drill takes the 2 questions whose last answer was wrong.\n"
                                  "Of these, 2 require further study.\n"))
            << tmux.screen();
        tmux.send_keys({"Space"});
        // Wrong again: the question stays in the set, and the other one comes next.
        const std::string first = next_header(tmux, "none").substr(0, 4);
        ASSERT_TRUE(first == "TA02" || first == "TB01") << tmux.screen();
        tmux.send_text(letter_of(first) == 'A' ? "b" : "a");
        ASSERT_TRUE(tmux.wait_for("(Press any key to continue)")) << tmux.screen();
        tmux.send_keys({"Space"});
        const std::string second = next_header(tmux, first);
        EXPECT_EQ(second.rfind(first == "TA02" ? "TB01     [2/1/0]" : "TA02     [1/0/0]", 0), 0u) << second;
        EXPECT_NE(second.find("\u25BA 2 open questions \u25C4"), std::string::npos) << second;
        tmux.send_text("x");
        ASSERT_TRUE(tmux.wait_for("There are 2 open questions in the set.\n"
                                  "There are 5 open questions in the pool.\n"))
            << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
    {
        Tmux tmux(80, 24, in_folder(dir, kStudy, "--topic=TB --missed pool"));
        ASSERT_TRUE(tmux.wait_for("This drill takes the 1 question whose ID starts with TB\n"
                                  "and whose last answer was wrong.\nOf these, 1 requires further study.\n"))
            << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(next_header(tmux, "none").rfind("TB01 ", 0), 0u) << tmux.screen();
        tmux.send_text("x");
        ASSERT_TRUE(tmux.wait_for("There is 1 open question in the set.\n")) << tmux.screen();
        tmux.send_keys({"Space"});
        EXPECT_EQ(tmux.wait_exit(), 0);
    }
}

TEST(NarrowedDrill, AnEmptySetAClosedSetAndATopicWithoutAPrefixEndAtStartUp) {
    TempDir dir;
    write_pool(dir);
    const std::string index = read_file(dir.file("pool.idx"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // a piece of standard output
        std::string err;
    };
    const std::string usage = "Usage:\n\n   " + kStudy + " pool.idx [cutoff]\n";
    const Case cases[] = {
        {{"--topic", "TC", "pool"}, 0,
         "There are 5 questions in the pool.\nThere is no question whose ID starts with TC.\n"
         "There is nothing to drill.\n\nPress any key to end program\n",
         ""},
        // TB02 has three right answers in a row: at the cutoff 3 its set is all closed.
        {{"--topic", "TB02", "pool", "3"}, 0,
         "This drill takes the 1 question whose ID starts with TB02.\n\n"
         "You have answered all of the questions of this set at least 3 times in a row\n"
         "No further study is required.\n\nPress any key to end program\n",
         ""},
        // The options may follow the name and the cutoff.
        {{"pool", "3", "--topic=TB02"}, 0,
         "This drill takes the 1 question whose ID starts with TB02.\n\n"
         "You have answered all of the questions of this set at least 3 times in a row\n"
         "No further study is required.\n\nPress any key to end program\n",
         ""},
        {{"pool", "--topic"}, 1, usage, kStudy + ": --topic needs the start of a question ID\n"},
        {{"--topic"}, 1, usage, kStudy + ": --topic needs the start of a question ID\n"},
        {{"--topic=", "pool"}, 1, usage, kStudy + ": --topic needs the start of a question ID\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kStudy};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunOptions options;
        options.cwd = dir.path();
        options.new_session = true;
        const RunResult result = run_program(argv, options);
        EXPECT_EQ(result.status, c.status) << c.args[0];
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_EQ(read_file(dir.file("pool.idx")), index);
}

}  // namespace
