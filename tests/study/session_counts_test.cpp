// The drill's own counts of answered and right answers stop at 32767, as a record's
// counters do, however long a drill runs.
#include <gtest/gtest.h>

#include <cstdint>

#include "screens/question.h"
#include "study/drill.h"
#include "tests/support/drill_fixture.h"

namespace {

TEST(SessionCounts, StopAtTheMostTheyCanHold) {
    const struct {
        std::int16_t answered, correct;
        char key;  // the answer given to a question whose letter is B
        std::int16_t answered_after, correct_after;
    } cases[] = {
        {32766, 32766, 'B', 32767, 32767},
        {32767, 32767, 'B', 32767, 32767},
        {32767, 100, 'A', 32767, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered);
        Session session;
        session.cutoff = 3;
        session.session_answered = c.answered;
        session.session_correct = c.correct;
        IndexRecord record = record_lettered("OHM01", 'B');
        Transcript below;
        grade_answer(session, record, c.key, false, below);
        EXPECT_EQ(session.session_answered, c.answered_after);
        EXPECT_EQ(session.session_correct, c.correct_after);
    }
}

}  // namespace
