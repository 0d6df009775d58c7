// The drill's turns allocate nothing: pick, question screen, prompt and the answer saved
// (its record and its log line) run in-process under an operator new that counts.
#include <gtest/gtest.h>

#include "console/clock.h"
#include "console/console.h"
#include "screens/question.h"
#include "study/display.h"
#include "study/drill.h"
#include "study/session.h"
#include "tests/study/counting_new.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Drills of the whole index and of a set, each run for a few turns in one session.
void expect_turns_allocate_nothing(bool narrowed) {
    TempDir dir;
    std::vector<FixtureQuestion> questions = three_questions();
    // A text longer than the display's buffer, with characters across its pieces.
    std::string long_text;
    while (long_text.size() < 1500) long_text += "A capacitor of 100 \xc2\xb5" "F and a resistor of 4.7 k\xce\xa9.\n";
    questions.push_back({"QL1", 'C', long_text});
    write_fixture(dir.file("pool"), questions);

    Session session;
    session.index_name = dir.file("pool.idx");
    session.pool_name = dir.file("pool.txt");
    session.pool_stream.reset(std::fopen(session.pool_name.c_str(), "rb"));
    ASSERT_TRUE(session.pool_stream);
    ASSERT_TRUE(load_index(session, nullptr));
    hash_texts_as_they_are(session);
    if (narrowed) {
        session.narrowed = true;
        session.set = {1, 3};
    }
    session.open_count = narrowed ? count_open_in_set(session) : count_open(session);
    const FixedClock clock(1797732184);
    session.clock = &clock;
    session.answer_log = RunAnswerLog(dir.file("pool.answers"));
    Console console;
    console.set_size(Size{80, 0});

    constexpr int kTurns = 8;
    long made = -1;
    const CapturedOutput output = capture_output([&] {
        // Every question twice, so that the console's rows have grown to the longest.
        for (int round = 0; round < 2; ++round) {
            QuestionModel& question = session.question;
            const ScreenOf<QuestionModel> screen(question, draw_question);
            for (std::size_t i = 0; i < session.records.size(); ++i) {
                prepare_question(question, session.open_count, session.records[i], session.text_hashes[i],
                                 session.pool_stream.get(), session.question_text, clock);
                question.below.print("Answer? (X to exit): X\n\n");
                console.show(screen);
            }
            console.leave();
        }
        // One answer saved, so that the log is open and its line has its room.
        session.answer_key = 'A';
        ASSERT_TRUE(write_back_record(session, 0));
        start_counting_allocations();
        for (int turn = 0; turn < kTurns; ++turn) {
            // Without a keyboard each drill ends at its first prompt, as if X was pressed.
            run_drill(console, session);
            session.answer_key = 'A';
            ASSERT_TRUE(write_back_record(session, static_cast<std::size_t>(turn) % session.records.size()));
        }
        made = stop_counting_allocations();
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(occurrences(output.out, "X to exit): X\n\n"), static_cast<std::size_t>(kTurns) + 2 * session.records.size());
    EXPECT_EQ(output.err, "");
    // Each turn's answer reached the log too.
    EXPECT_EQ(session.answer_log.failure, "");
    EXPECT_EQ(occurrences(read_file(dir.file("pool.answers")), "\tdrill\t"), static_cast<std::size_t>(kTurns) + 1);
}

TEST(DrillAllocations, TurnsAllocateNothing) { expect_turns_allocate_nothing(false); }

TEST(DrillAllocations, TurnsOfADrillNarrowedToASetAllocateNothing) { expect_turns_allocate_nothing(true); }

}  // namespace
