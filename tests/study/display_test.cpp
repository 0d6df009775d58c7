// The drill's question screen for a turn: its model from the record, the open count, the
// clock and the text read from the pool.
#include "study/display.h"

#include <gtest/gtest.h>

#include "console/clock.h"
#include "pool/check.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/frames.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PrepareQuestion, TheHeaderFromTheRecordTheDateFromTheClockTheTextFromThePool) {
    const FixedZone utc("UTC");
    TempDir dir;
    const std::vector<IndexRecord> records = write_fixture(dir.file("pool"), three_questions());
    IndexRecord record = records[1];
    record.times_answered = 3;
    record.times_correct = 2;
    record.correct_in_row = 1;
    std::FILE* pool = std::fopen(dir.file("pool.txt").c_str(), "rb");
    ASSERT_TRUE(pool);
    const FixedClock clock(1797732184);  // 2026-12-20 02:03:04 UTC, a Sunday
    QuestionModel question;
    question.below.print("left from the turn before");
    std::string text;
    const std::uint64_t checked = question_text_hash(three_questions()[1].text);
    ASSERT_EQ(prepare_question(question, 7, record, checked, pool, text, clock), QuestionRead::whole);
    EXPECT_EQ(question.id, "QB1");
    EXPECT_EQ(std::string(question.date), "Sun Dec 20 02:03:04 2026");
    EXPECT_EQ(question.text, three_questions()[1].text);
    EXPECT_FALSE(question.unreadable);
    EXPECT_TRUE(question.below.empty());
    EXPECT_EQ(screen_rows(question, draw_question, Size{80, 25})[0],
              "QB1     [3/2/1]     \u25BA 7 open questions \u25C4" + std::string(16, ' ') + "Sun Dec 20 02:03:04 2026");

    // A text that runs past the end of the pool: what could be read, and the flag.
    record.text_bytes = 30000;
    EXPECT_EQ(prepare_question(question, 7, record, checked, pool, text, clock), QuestionRead::unreadable);
    EXPECT_TRUE(question.unreadable);
    EXPECT_EQ(question.text.substr(0, 26), "Which unit measures power?");

    // A text read whole that is not the one the check read: the pool has changed.
    record.text_bytes = static_cast<std::int16_t>(three_questions()[1].text.size());
    EXPECT_EQ(prepare_question(question, 7, record, checked ^ 1, pool, text, clock), QuestionRead::changed);
    EXPECT_FALSE(question.unreadable);
    std::fclose(pool);
}

}  // namespace
