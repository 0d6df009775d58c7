// A graded answer saved with its log line: the record first, then the line, each synced;
// a log that cannot be written is kept to be reported once, and the counting goes on.
#include "history/saved_answer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "tests/support/fixed_clock.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace {
std::vector<std::string> synced;  // the files synced, in order
}  // namespace

// Stands in for the system's in this test program: notes which file is synced.
extern "C" int fdatasync(int fd) {
    char path[PATH_MAX];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    synced.push_back(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "?");
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace {

// 2026-12-20 02:03:04 UTC.
constexpr std::int64_t kMoment = 1797732184;

LoggedAnswer answer_of(const IndexRecord& record, char key) {
    LoggedAnswer answer;
    answer.time = kMoment;
    answer.id = record_id(record);
    answer.pool_letter = record.answer_letter;
    answer.key = key;
    answer.right = key == record.answer_letter;
    return answer;
}

struct Files {
    TempDir dir;
    std::vector<IndexRecord> records = {record_with("ELEC-0101", 0, 0, 0), record_with("OHM01", 3, 1, 0)};
    Files() {
        records[0].answer_letter = 'A';
        records[1].answer_letter = 'C';
        write_file(dir.file("pool.idx"), index_bytes(records));
    }
};

TEST(SaveGradedAnswer, TheRecordThenTheLogLineEachThroughToTheDisk) {
    const FixedZone utc("UTC");
    Files files;
    std::FILE* index = std::fopen(files.dir.file("pool.idx").c_str(), "r+b");
    ASSERT_NE(index, nullptr);
    RunAnswerLog log(files.dir.file("pool.answers"));
    IndexRecord& record = files.records[1];
    count_answer(record, false);
    synced.clear();
    const SavedAnswer saved = save_graded_answer(index, 1, record, log, answer_of(record, 'A'));
    EXPECT_TRUE(saved.counted);
    EXPECT_TRUE(saved.logged);
    EXPECT_EQ(synced, (std::vector<std::string>{files.dir.file("pool.idx"), files.dir.file("pool.answers")}));
    EXPECT_EQ(read_records(files.dir.file("pool.idx"))[1].times_answered, 4);
    EXPECT_EQ(read_file(files.dir.file("pool.answers")), "2026-12-20T02:03:04+00:00\tdrill\tOHM01\tC\tA\twrong\n");
    EXPECT_EQ(answer_log_report(log), "");
    std::fclose(index);
}

TEST(SaveGradedAnswer, ALogThatCannotBeWrittenIsReportedOnceAndTheCountingGoesOn) {
    Files files;
    ASSERT_EQ(mkdir(files.dir.file("pool.answers").c_str(), 0755), 0);
    std::FILE* index = std::fopen(files.dir.file("pool.idx").c_str(), "r+b");
    ASSERT_NE(index, nullptr);
    RunAnswerLog log(files.dir.file("pool.answers"));
    for (int i = 0; i < 3; ++i) {
        IndexRecord& record = files.records[0];
        count_answer(record, true);
        synced.clear();
        const SavedAnswer saved = save_graded_answer(index, 0, record, log, answer_of(record, 'A'));
        EXPECT_TRUE(saved.counted) << i;
        EXPECT_FALSE(saved.logged) << i;
        // After the first failure the log is not tried again.
        EXPECT_EQ(synced, std::vector<std::string>{files.dir.file("pool.idx")}) << i;
    }
    EXPECT_EQ(read_records(files.dir.file("pool.idx"))[0].times_answered, 3);
    EXPECT_EQ(answer_log_report(log), files.dir.file("pool.answers") +
                                          ": Is a directory\nThe answers are counted in the index, but 3 are not "
                                          "in the answer log.\n");
    std::fclose(index);
}

TEST(SaveGradedAnswer, ARecordThatCannotBeWrittenStillHasItsLine) {
    const FixedZone utc("UTC");
    Files files;
    std::FILE* index = std::fopen(files.dir.file("pool.idx").c_str(), "rb");  // no writing
    ASSERT_NE(index, nullptr);
    RunAnswerLog log(files.dir.file("pool.answers"));
    IndexRecord& record = files.records[0];
    count_answer(record, true);
    const SavedAnswer saved = save_graded_answer(index, 0, record, log, answer_of(record, 'A'));
    EXPECT_FALSE(saved.counted);
    EXPECT_TRUE(saved.logged);
    EXPECT_EQ(read_file(files.dir.file("pool.answers")), "2026-12-20T02:03:04+00:00\tdrill\tELEC-0101\tA\tA\tright\n");
    std::fclose(index);
}

}  // namespace
