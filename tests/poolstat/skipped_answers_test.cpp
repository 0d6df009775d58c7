// What poolstat says of the answer log's lines it read past: over-long lines and lines
// that are no answer, never a torn last line.
#include <gtest/gtest.h>

#include <string>

#include "poolstat/exams.h"

namespace {

TEST(SkippedAnswers, OverLongAndMalformedLinesAreSaidATornLastLineIsNot) {
    const struct {
        long too_long, malformed;
        bool torn;
        std::string said;
    } cases[] = {
        {0, 0, false, ""},
        {0, 0, true, ""},
        {1, 0, false, "1 line of `pool.answers' skipped: longer than 200 bytes.\n"},
        {0, 3, true, "3 lines of `pool.answers' skipped: not an answer's line.\n"},
        {2, 1, false,
         "2 lines of `pool.answers' skipped: longer than 200 bytes.\n"
         "1 line of `pool.answers' skipped: not an answer's line.\n"},
    };
    for (const auto& c : cases) {
        AnswerLogContents log;
        log.too_long = c.too_long;
        log.malformed = c.malformed;
        log.torn = c.torn;
        EXPECT_EQ(render_skipped_answers("pool.answers", log), c.said) << c.too_long << " " << c.malformed;
    }
    AnswerLogContents named;
    named.malformed = 1;
    EXPECT_EQ(render_skipped_answers("a\x1b[2J.answers", named),
              "1 line of `a\\x1B[2J.answers' skipped: not an answer's line.\n");
}

}  // namespace
