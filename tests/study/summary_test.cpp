// The record write-back and the summary's rewrite, run in-process on real files.
#include <gtest/gtest.h>

#include "study/drill.h"
#include "study/summary.h"
#include "tests/support/drill_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A session over a fixture index opened in `mode`, with its records loaded.
Session open_session(const TempDir& dir, const char* mode, const std::string& tail = "") {
    // Laid down first because the next line reads pool.idx back to append the tail. read_file has
    // finished before write_file starts, so rewriting the same path loses nothing.
    write_fixture(dir.file("pool"), three_questions());
    write_file(dir.file("pool.idx"), read_file(dir.file("pool.idx")) + tail);
    Session session;
    session.index_name = "pool.idx";
    session.pool_name = "pool.txt";
    // Opened by full path, while index_name keeps the bare name that the error message shows.
    // "r+b" allows writing in place without emptying the file.
    session.index_stream.reset(std::fopen(dir.file("pool.idx").c_str(), mode));
    session.pool_stream.reset(std::fopen(dir.file("pool.txt").c_str(), "rb"));
    // Loaded through the path and not through index_stream, which therefore still stands at the
    // start of the file.
    session.records.assign(read_records(dir.file("pool.idx")));
    session.record_count = static_cast<std::int16_t>(session.records.size());
    session.cutoff = 5;
    session.open_count = session.record_count;
    return session;
}

// The middle of three 24-byte records is changed, so there are bytes to compare on both sides: 0
// to 23 before it, and from 48 on the last record and the three bytes "xyz", which form no whole
// record.
TEST(WriteBackRecord, WritesOneRecordInPlaceAndLeavesTheRestAlone) {
    TempDir dir;
    Session session = open_session(dir, "r+b", "xyz");
    const std::string before = read_file(dir.file("pool.idx"));
    session.records[1].times_answered = 2;
    session.records[1].times_correct = 1;
    session.records[1].correct_in_row = 0;
    session.answer_key = 'B';
    ASSERT_TRUE(write_back_record(session, 1));

    // On disk at once, without closing the stream.
    const std::string after = read_file(dir.file("pool.idx"));
    // Checked before the slices, since substr throws when its start lies past the end of a
    // shortened file.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 24), before.substr(0, 24));
    // The expected bytes come from the record as it stands after the call, so whatever the call
    // changes in memory must have reached the disk as well.
    EXPECT_EQ(after.substr(24, 24), index_bytes({session.records[1]}));
    EXPECT_EQ(after.substr(48), before.substr(48));
}

// A stream that refuses the write itself, and one that takes it into its buffer and
// only fails when the buffer goes to the device (a full disk).
void refuse_writes(Session& session, bool only_at_flush) {
    // The reset lets go of the real index file; the records already loaded stay in memory.
    // /dev/null is opened for reading only, so the write itself is refused, while /dev/full opens
    // normally and reports no space once the buffer is flushed.
    session.index_stream.reset(only_at_flush ? std::fopen("/dev/full", "r+b") : std::fopen("/dev/null", "rb"));
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(session.index_stream);
}

TEST(WriteBackRecord, ReportsAWriteThatFailsAtOnceOrAtTheFlush) {
    for (bool only_at_flush : {false, true}) {
        TempDir dir;
        Session session = open_session(dir, "r+b");
        refuse_writes(session, only_at_flush);
        session.records[0].times_answered = 1;
        EXPECT_FALSE(write_back_record(session, 0)) << only_at_flush;
    }
}

TEST(FinishSession, RewritesWholeRecordsOnlyAndShowsThirtyTwoBitTotals) {
    TempDir dir;
    Session session = open_session(dir, "r+b", "tail");
    // A long-used index: the overall sums pass the 16-bit range.
    for (auto& record : session.records) {
        // Three records give 90000 answered and 60000 correct, both past 32767, which leaves 30000
        // incorrect. The score is 6000000 / 90000 = 66, and for the session 500 / 7 = 71.
        record.times_answered = 30000;
        record.times_correct = 20000;
    }
    session.session_answered = 7;
    session.session_correct = 5;
    // Copied before the call, so the expected bytes do not depend on what finish_session does to
    // the session.
    const std::vector<IndexRecord> records(session.records.begin(), session.records.end());
    const CapturedOutput output = capture_output([&] {
        Console console;
        EXPECT_TRUE(finish_session(console, session, nullptr));
    });

    // The four bytes of "tail" after the last whole record must survive the rewrite.
    EXPECT_EQ(read_file(dir.file("pool.idx")), index_bytes(records) + "tail");
    EXPECT_NE(output.out.find("\n            Session   Overall\n\n"
                              " Answered:        7     90000\n"
                              "  Correct:        5     60000\n"
                              "Incorrect:        2     30000\n"
                              "    Score:       71%       66%\n"
                              "There are 3 open questions in the pool.\n"
                              "\n(Press any key to end the program)\n"),
              std::string::npos)
        << output.out;
    EXPECT_EQ(output.err, "");
    EXPECT_FALSE(session.index_stream);
    EXPECT_FALSE(session.pool_stream);
}

// Empty output in both cases means the rewrite, flush included, has to succeed before the first
// statistics line is printed. The error goes to the caller through Failure and not to stderr.
TEST(FinishSession, AFailedRewriteEndsWithStatusOneAndNoStatistics) {
    for (bool only_at_flush : {false, true}) {
        TempDir dir;
        Session session = open_session(dir, "r+b");
        refuse_writes(session, only_at_flush);
        Failure failure;
        const CapturedOutput output = capture_output([&] {
            Console console;
            EXPECT_FALSE(finish_session(console, session, &failure));
        });
        EXPECT_EQ(failure.status, 1) << only_at_flush;
        EXPECT_EQ(failure.message, "Error writing `pool.idx'\n") << only_at_flush;
        EXPECT_EQ(output.err, "") << only_at_flush;
        EXPECT_EQ(output.out, "") << only_at_flush;
    }
}

TEST(FinishSession, CongratulatesWhenNothingIsOpen) {
    // The ending is glued to "time": cutoff 1 gives "1 time." and cutoff 3 gives "3 times in a
    // row."
    for (const auto& [cutoff, ending] : {std::pair<std::int16_t, const char*>{1, ""}, {3, "s in a row"}}) {
        TempDir dir;
        Session session = open_session(dir, "r+b");
        session.cutoff = cutoff;
        // Only the counter is set to zero; the records are not closed to match.
        session.open_count = 0;
        const CapturedOutput output = capture_output([&] {
            Console console;
            finish_session(console, session, nullptr);
        });
        EXPECT_NE(output.out.find("Congratulations!\n\nYou have successfully completed this question pool by\n"
                                  "correctly answering all the questions " +
                                  std::to_string(cutoff) + " time" + ending + ".\n\n"),
                  std::string::npos)
            << output.out;
    }
}

// The set's sentence follows open_count, whereas the pool's is counted from the records against
// the cutoff. With one record closed and set_open 1, the pool still has 3 - 1 = 2 open.
TEST(FinishSession, ANarrowedDrillCountsTheOpenQuestionsOfItsSetThenOfThePool) {
    struct Case {
        int closed_records;  // the first ones of the three, closed at the cutoff
        std::int16_t set_open;
        std::string closing;
    };
    const std::string congratulations = "Congratulations!\n\nYou have successfully completed this question pool by\n";
    const Case cases[] = {
        {0, 2, "There are 2 open questions in the set.\nThere are 3 open questions in the pool.\n"},
        {1, 1, "There is 1 open question in the set.\nThere are 2 open questions in the pool.\n"},
        {2, 0, "Every question of the set is now closed.\nThere is 1 open question in the pool.\n"},
        {3, 0, "Every question of the set is now closed.\n" + congratulations},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Session session = open_session(dir, "r+b");
        // 5 equals the cutoff from open_session, and a record that has reached the cutoff counts
        // as closed.
        for (int i = 0; i < c.closed_records; ++i) session.records[static_cast<std::size_t>(i)].correct_in_row = 5;
        session.narrowed = true;
        session.set = {0, 2};
        session.open_count = c.set_open;
        const CapturedOutput output = capture_output([&] {
        Console console;
        EXPECT_TRUE(finish_session(console, session, nullptr));
    });
        // Nothing has been answered, so both scores are 0 / 0 and must show as 0%. The closing
        // text has to follow the score line directly.
        EXPECT_NE(output.out.find("    Score:        0%        0%\n" + c.closing), std::string::npos) << output.out;
    }
}

TEST(Score, WholePercentRoundedDown) {
    struct ScoreCase {
        long long correct, answered;
        int score;
    };
    // -5 of 7 gives -71 and not -72, so the fraction is dropped toward zero. 1000000000 of 1 would
    // be 100000000000 percent, which is held at the largest 32-bit int.
    for (const ScoreCase& c : {ScoreCase{0, 0, 0}, ScoreCase{5, 7, 71}, ScoreCase{2, 3, 66},
                               ScoreCase{400, 400, 100}, ScoreCase{32767, 32767, 100}, ScoreCase{0, 9, 0},
                               ScoreCase{1000000000, 1, 2147483647}, ScoreCase{-5, 7, -71}}) {
        EXPECT_EQ(score(c.correct, c.answered), c.score) << c.correct << "/" << c.answered;
    }
}

}  // namespace
