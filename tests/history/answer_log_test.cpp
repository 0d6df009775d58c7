// The answer log: its name, its lines, appending after a torn line, reading with a bound.
#include "history/answer_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/temp_dir.h"

namespace {

// 2026-12-21 08:41:07 UTC and 2026-07-01 12:00:00 UTC.
constexpr std::int64_t kWinter = 1797842467;
constexpr std::int64_t kSummer = 1782907200;

LoggedAnswer answer(std::string id, bool right, std::int64_t time = kWinter) {
    LoggedAnswer a;
    a.time = time;
    a.id = std::move(id);
    a.pool_letter = 'B';
    a.key = right ? 'B' : 'C';
    a.right = right;
    return a;
}

std::string line_of(const LoggedAnswer& a) {
    std::string line;
    EXPECT_TRUE(answer_line(a, line));
    return line;
}

TEST(AnswerLogName, TheIndexNameWithTheExtensionAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"pool.idx", "pool.answers"}, {"dir/pool.dat", "dir/pool.answers"}, {"pool", "pool.answers"},
        {"a.b/pool", "a.b/pool.answers"}, {"my.pool.idx", "my.pool.answers"},
        {"pool.answers", "pool.answers.answers"},
    };
    for (const auto& [index, log] : cases) EXPECT_EQ(answer_log_name(index), log) << index;
}

TEST(LocalTimeText, TheLocalTimeWithItsOffsetByTheZoneRules) {
    struct Case {
        const char* zone;
        std::int64_t time;
        const char* text;
    };
    const Case cases[] = {
        {"UTC0", kWinter, "2026-12-21T08:41:07+00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kWinter, "2026-12-21T09:41:07+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, "2026-07-01T14:00:00+02:00"},
        {"<-0330>3:30", kWinter, "2026-12-21T05:11:07-03:30"},
        {"<+0545>-5:45", kWinter, "2026-12-21T14:26:07+05:45"},
        {"EST5EDT,M3.2.0,M11.1.0", kSummer, "2026-07-01T08:00:00-04:00"},
        // An offset of seconds cannot be written: the same second in UTC.
        {"<LMT>-0:19:32", kWinter, "2026-12-21T08:41:07+00:00"},
    };
    for (const Case& c : cases) {
        const FixedZone zone(c.zone);
        std::string text;
        ASSERT_TRUE(local_time_text(c.time, text)) << c.zone;
        EXPECT_EQ(text, c.text) << c.zone;
        std::int64_t back = 0;
        int offset = 99;
        ASSERT_TRUE(parse_time_text(text, back, offset)) << text;
        EXPECT_EQ(back, c.time) << text;
    }
}

TEST(ParseTimeText, OnlyTimesOfTheOneForm) {
    std::int64_t time = 0;
    int offset = 0;
    ASSERT_TRUE(parse_time_text("2026-12-21T08:41:07Z", time, offset));
    EXPECT_EQ(time, kWinter);
    ASSERT_TRUE(parse_time_text("2028-02-29T00:00:00-01:00", time, offset));
    EXPECT_EQ(offset, -3600);
    ASSERT_TRUE(parse_time_text("1850-01-01T00:00:00+00:00", time, offset));
    EXPECT_EQ(time, -3786825600);
    for (const char* text : {"", "2026-12-21 08:41:07+00:00", "2026-12-21T08:41:07", "2026-12-21T08:41:07+0100",
                             "2026-13-21T08:41:07+00:00", "2026-02-29T08:41:07+00:00", "2026-12-21T24:00:00+00:00",
                             "2026-12-21T08:41:07+01:00 ", "2026-12-21T08:4a:07+00:00", "2026-12-21T08:41:07+24:00"}) {
        EXPECT_FALSE(parse_time_text(text, time, offset)) << text;
    }
}

TEST(AnswerLine, SixFieldsSeparatedByTabs) {
    const FixedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(line_of(answer("ELEC-0101", false)), "2026-12-21T09:41:07+01:00\tdrill\tELEC-0101\tB\tC\twrong\n");
    LoggedAnswer exam = answer("SAFE04", true);
    exam.kind = AnswerKind::exam;
    EXPECT_EQ(line_of(exam), "2026-12-21T09:41:07+01:00\texam\tSAFE04\tB\tB\tright\n");
    LoggedAnswer drawn = answer("OHM01", true);
    drawn.pool_letter = 'Y', drawn.key = 'N', drawn.right = false;
    EXPECT_EQ(line_of(drawn), "2026-12-21T09:41:07+01:00\tdrill\tOHM01\tY\tN\twrong\n");
}

TEST(AnswerLine, EveryIdReadsBackExactly) {
    const FixedZone zone("<-0330>3:30");
    const std::pair<std::string, const char*> cases[] = {
        {" OHM 01", " OHM 01"},
        {"A\tB", "A\\tB"},
        {"back\\slash", "back\\\\slash"},
        {"\\t", "\\\\t"},
        {std::string("\x01\x1b\x7f", 3), "\\x01\\x1B\\x7F"},
        {"\xC3\xA9t\xFF", "\xC3\xA9t\xFF"},
        {"\r", "\\x0D"},
        {"0123456789", "0123456789"},
    };
    for (const auto& [id, field] : cases) {
        LoggedAnswer written = answer(id, true);
        written.kind = AnswerKind::exam;
        written.pool_letter = '\t';
        written.key = '\\';
        const std::string line = line_of(written);
        EXPECT_EQ(line, std::string("2026-12-21T05:11:07-03:30\texam\t") + field + "\t\\t\t\\\\\tright\n") << field;
        LoggedAnswer read;
        ASSERT_TRUE(parse_answer_line(std::string_view(line).substr(0, line.size() - 1), read)) << line;
        EXPECT_EQ(read.id, id);
        EXPECT_EQ(read.time, written.time);
        EXPECT_EQ(read.utc_offset, -12600);
        EXPECT_EQ(read.kind, AnswerKind::exam);
        EXPECT_EQ(read.pool_letter, '\t');
        EXPECT_EQ(read.key, '\\');
        EXPECT_TRUE(read.right);
    }
}

TEST(AnswerLine, LinesThatAreNoAnswerAreNotRead) {
    const std::string time = "2026-12-21T09:41:07+01:00\t";
    const std::string lines[] = {
             std::string(),
             time + "drill\tOHM01\tB\tB",
             time + "drill\tOHM01\tB\tB\tright\t",
             time + "quiz\tOHM01\tB\tB\tright",
             time + "drill\tOHM01\tB\tB\tRight",
             time + "drill\t\tB\tB\tright",
             time + "drill\tOHM0123456A\tB\tB\tright",
             time + "drill\tOHM\\x00\tB\tB\tright",
             time + "drill\tOHM\\q\tB\tB\tright",
             time + "drill\tOHM\\\tB\tB\tright",
             time + "drill\tOHM\\x4\tB\tB\tright",
             time + "drill\tOHM01\tBC\tB\tright",
             time + "drill\tOHM01\tB\t\tright",
             "2026-12-21T09:41:07\tdrill\tOHM01\tB\tB\tright",
    };
    for (const std::string& line : lines) {
        LoggedAnswer read;
        read.id = "kept";
        EXPECT_FALSE(parse_answer_line(line, read)) << line;
        EXPECT_EQ(read.id, "kept") << "left as it was";
    }
}

TEST(AnswerLog, AppendsOneLinePerAnswerAndReadsThemBack) {
    const FixedZone zone("UTC0");
    TempDir dir;
    const std::string name = dir.file("pool.answers");
    std::string err;
    AnswerLogContents contents;
    ASSERT_TRUE(read_answer_log(name, contents, &err)) << "a missing log is no error";
    EXPECT_TRUE(contents.answers.empty());
    {
        AnswerLog log(name);
        ASSERT_TRUE(append_answer(log, answer("ELEC-0101", true), &err)) << err;
        ASSERT_TRUE(append_answer(log, answer("ELEC 0102", false, kWinter + 9), &err)) << err;
    }
    EXPECT_EQ(read_file(name),
              "2026-12-21T08:41:07+00:00\tdrill\tELEC-0101\tB\tB\tright\n"
              "2026-12-21T08:41:16+00:00\tdrill\tELEC 0102\tB\tC\twrong\n");
    ASSERT_TRUE(read_answer_log(name, contents, &err)) << err;
    ASSERT_EQ(contents.answers.size(), 2u);
    EXPECT_EQ(contents.answers[1].id, "ELEC 0102");
    EXPECT_EQ(contents.answers[1].time, kWinter + 9);
    EXPECT_FALSE(contents.answers[1].right);
    EXPECT_EQ(contents.malformed + contents.too_long, 0);
    EXPECT_FALSE(contents.torn);
}

TEST(AnswerLog, ATornLastLineIsSkippedAndTheNextAnswerStandsOnItsOwnLine) {
    const FixedZone zone("UTC0");
    TempDir dir;
    const std::string name = dir.file("pool.answers");
    const std::string whole = "2026-12-21T08:41:07+00:00\tdrill\tOHM01\tB\tB\tright\n";
    const std::string torn = "2026-12-21T08:41:30+00:00\tdrill\tOHM02\tB\tB\tri";
    ASSERT_TRUE(write_file(name, whole + torn));
    std::string err;
    AnswerLogContents contents;
    ASSERT_TRUE(read_answer_log(name, contents, &err)) << err;
    ASSERT_EQ(contents.answers.size(), 1u);
    EXPECT_TRUE(contents.torn);
    EXPECT_EQ(contents.malformed, 0);

    AnswerLog log(name);
    ASSERT_TRUE(append_answer(log, answer("SAFE04", false), &err)) << err;
    const std::string added = "2026-12-21T08:41:07+00:00\tdrill\tSAFE04\tB\tC\twrong\n";
    EXPECT_EQ(read_file(name), whole + torn + "\n" + added);
    ASSERT_TRUE(read_answer_log(name, contents, &err)) << err;
    ASSERT_EQ(contents.answers.size(), 2u);
    EXPECT_EQ(contents.answers[1].id, "SAFE04");
    EXPECT_EQ(contents.malformed, 1) << "the torn line, now ended, is no answer";
    EXPECT_FALSE(contents.torn);
}

TEST(AnswerLog, LinesOverTheBoundAreSkippedAndCounted) {
    TempDir dir;
    const std::string name = dir.file("pool.answers");
    const std::string good = "2026-12-21T08:41:07+00:00\tdrill\tOHM01\tB\tB\tright";
    const std::string at_bound(kMaxAnswerLineBytes, 'x');
    ASSERT_TRUE(write_file(name, good + "\n" + at_bound + "\n" + at_bound + "x\n" + std::string(1 << 20, 'y') +
                                     "\n" + good + "\r\n" + "\n" + good + "\n"));
    std::string err;
    AnswerLogContents contents;
    ASSERT_TRUE(read_answer_log(name, contents, &err)) << err;
    EXPECT_EQ(contents.answers.size(), 3u);
    EXPECT_EQ(contents.too_long, 2);
    EXPECT_EQ(contents.malformed, 2) << "the line at the bound and the empty line";
    EXPECT_FALSE(contents.torn);
}

TEST(AnswerLog, ALogThatIsNoPlainFileIsReported) {
    TempDir dir;
    const std::string folder = dir.file("pool.answers");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string err;
    AnswerLogContents contents;
    EXPECT_FALSE(read_answer_log(folder, contents, &err));
    EXPECT_EQ(err, folder + ": Is a directory\n");
    AnswerLog log(folder);
    err.clear();
    EXPECT_FALSE(append_answer(log, answer("OHM01", true), &err));
    EXPECT_EQ(err, folder + ": Is a directory\n");

    const std::string fifo = dir.file("fifo.answers");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    AnswerLog pipe(fifo);
    EXPECT_FALSE(append_answer(pipe, answer("OHM01", true), &err)) << "refused without waiting for a reader";
    EXPECT_EQ(err, fifo + ": Operation not supported\n");
}

}  // namespace
