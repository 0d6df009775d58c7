// The note beside an index that spares a start reading the whole pool: it must confirm
// exactly the pool's state and the records it was written for, and nothing else.
#include "common/check_stamp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

#include "common/index_check.h"
#include "common/line_reader.h"
#include "common/pool_scan.h"
#include "tests/support/records.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kPool =
    "E1A01 B\nWhich unit measures power?\nA. Volt  B. Watt\n\n\n"
    "E1A02 C\nA fuse protects:\nA. the load  B. the meter  C. the wiring\n";

// Seconds after the system's clock: a pool written just now counts as settled.
timespec later(int seconds) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += seconds;
    return now;
}

struct OpenPool {
    explicit OpenPool(const std::string& path) : stream(std::fopen(path.c_str(), "rb")) {}
    ~OpenPool() {
        if (stream != nullptr) std::fclose(stream);
    }
    PoolState state(const timespec& now) const {
        PoolState s;
        EXPECT_TRUE(read_pool_state(fileno(stream), now, s));
        return s;
    }
    std::FILE* stream;
};

struct Collect final : QuestionSink {
    int take(const IndexRecord& record) override {
        records.push_back(record);
        return kScanDone;
    }
    std::vector<IndexRecord> records;
};

std::vector<IndexRecord> records_of(std::FILE* pool) {
    std::rewind(pool);
    LineReader reader(pool);
    Collect sink;
    std::string err;
    EXPECT_EQ(scan_pool(reader, sink, &err), kScanDone) << err;
    return sink.records;
}

TEST(CheckStamp, ConfirmsOnlyThePoolStateAndTheRecordsItWasWrittenFor) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    const OpenPool pool(dir.file("pool.txt"));
    ASSERT_NE(pool.stream, nullptr);
    const PoolState state = pool.state(later(10));
    ASSERT_TRUE(state.settled);
    const std::vector<IndexRecord> records = records_of(pool.stream);
    const std::string index = dir.file("pool.idx");
    write_check_stamp(index, state, digest_of(records));
    ASSERT_TRUE(file_exists(dir.file(".pool.idx.checked")));
    ASSERT_TRUE(stamp_confirms(index, state, digest_of(records)));

    struct Case {
        const char* what;
        std::function<void(PoolState&, std::vector<IndexRecord>&)> change;
        bool confirmed;
    };
    const Case cases[] = {
        {"counters changed by drills", [](PoolState&, std::vector<IndexRecord>& r) { r[1].times_answered = 9; r[1].correct_in_row = 3; }, true},
        {"first byte of an ID", [](PoolState&, std::vector<IndexRecord>& r) { r[0].question_id[0] = 'F'; }, false},
        {"ninth byte of an ID", [](PoolState&, std::vector<IndexRecord>& r) { r[0].question_id[8] = 'X'; }, false},
        {"eleventh byte of an ID", [](PoolState&, std::vector<IndexRecord>& r) { r[1].question_id[10] = 'X'; }, false},
        {"answer letter", [](PoolState&, std::vector<IndexRecord>& r) { r[1].answer_letter = 'D'; }, false},
        {"text offset", [](PoolState&, std::vector<IndexRecord>& r) { r[1].text_offset += 1; }, false},
        {"text length", [](PoolState&, std::vector<IndexRecord>& r) { r[0].text_bytes -= 1; }, false},
        {"two records swapped", [](PoolState&, std::vector<IndexRecord>& r) { std::swap(r[0], r[1]); }, false},
        {"a record fewer", [](PoolState&, std::vector<IndexRecord>& r) { r.pop_back(); }, false},
        {"no records", [](PoolState&, std::vector<IndexRecord>& r) { r.clear(); }, false},
        {"pool size", [](PoolState& s, std::vector<IndexRecord>&) { s.size += 1; }, false},
        {"pool inode", [](PoolState& s, std::vector<IndexRecord>&) { s.inode += 1; }, false},
        {"pool device", [](PoolState& s, std::vector<IndexRecord>&) { s.device += 1; }, false},
        {"modified a nanosecond later", [](PoolState& s, std::vector<IndexRecord>&) { s.modified.tv_nsec ^= 1; }, false},
        {"changed a second later", [](PoolState& s, std::vector<IndexRecord>&) { s.changed.tv_sec += 1; }, false},
        {"the same state, not settled", [](PoolState& s, std::vector<IndexRecord>&) { s.settled = false; }, false},
    };
    for (const Case& c : cases) {
        PoolState s = state;
        std::vector<IndexRecord> r = records;
        c.change(s, r);
        EXPECT_EQ(stamp_confirms(index, s, digest_of(r)), c.confirmed) << c.what;
    }

    // A note cut short, grown, or reached through a link confirms nothing.
    const std::string note = read_file(dir.file(".pool.idx.checked"));
    for (const std::string& damaged : {note.substr(0, note.size() - 1), note + "\n", std::string()}) {
        ASSERT_TRUE(write_file(dir.file(".pool.idx.checked"), damaged));
        EXPECT_FALSE(stamp_confirms(index, state, digest_of(records))) << damaged;
    }
    ASSERT_TRUE(write_file(dir.file("elsewhere"), note));
    ASSERT_EQ(unlink(dir.file(".pool.idx.checked").c_str()), 0);
    ASSERT_EQ(symlink("elsewhere", dir.file(".pool.idx.checked").c_str()), 0);
    EXPECT_FALSE(stamp_confirms(index, state, digest_of(records)));
}

TEST(CheckStamp, AnUnsettledPoolIsNeverNoted) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    const OpenPool pool(dir.file("pool.txt"));
    ASSERT_NE(pool.stream, nullptr);
    // Written a moment ago: a change within the same tick of the file's clock could keep
    // every figure of its state.
    const PoolState state = pool.state(later(0));
    EXPECT_FALSE(state.settled);
    write_check_stamp(dir.file("pool.idx"), state, digest_of(records_of(pool.stream)));
    EXPECT_FALSE(file_exists(dir.file(".pool.idx.checked")));
    EXPECT_TRUE(pool.state(later(2)).settled);
}

TEST(CheckStamp, NameIsHiddenBesideTheIndex) {
    EXPECT_EQ(check_stamp_name("pool.idx"), ".pool.idx.checked");
    EXPECT_EQ(check_stamp_name("/home/learner/ham.dat"), "/home/learner/.ham.dat.checked");
    EXPECT_EQ(check_stamp_name("pools/a.b/tech"), "pools/a.b/.tech.checked");
}

// The start-up's check with the note: a full check that passes leaves it, one that
// fails leaves none, and a note for the state and the records is believed without
// reading the pool.
TEST(IndexBelongsToPool, ReadsThePoolOnlyWhenNoNoteConfirmsIt) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    const OpenPool pool(dir.file("pool.txt"));
    ASSERT_NE(pool.stream, nullptr);
    const std::string index = dir.file("pool.idx");
    const std::string note = dir.file(".pool.idx.checked");
    const std::vector<IndexRecord> records = records_of(pool.stream);
    std::vector<IndexRecord> wrong = records;
    wrong[1].text_offset += 1;

    EXPECT_FALSE(index_belongs_to_pool(pool.stream, pool.state(later(10)), index, wrong));
    EXPECT_FALSE(file_exists(note)) << "a failed check notes nothing";
    EXPECT_TRUE(index_belongs_to_pool(pool.stream, pool.state(later(0)), index, records));
    EXPECT_FALSE(file_exists(note)) << "an unsettled pool is checked in full each time";
    EXPECT_TRUE(index_belongs_to_pool(pool.stream, pool.state(later(10)), index, records));
    ASSERT_TRUE(file_exists(note));
    EXPECT_TRUE(stamp_confirms(index, pool.state(later(10)), digest_of(records)));

    // What a note for these wrong records would make of them shows that the pool is not
    // read while a note confirms it: the scan would refuse them.
    write_check_stamp(index, pool.state(later(10)), digest_of(wrong));
    EXPECT_TRUE(index_belongs_to_pool(pool.stream, pool.state(later(10)), index, wrong));
    // With the true records the note no longer confirms, the pool is read, and the note
    // is written anew for them.
    EXPECT_TRUE(index_belongs_to_pool(pool.stream, pool.state(later(10)), index, records));
    EXPECT_TRUE(stamp_confirms(index, pool.state(later(10)), digest_of(records)));
    EXPECT_FALSE(stamp_confirms(index, pool.state(later(10)), digest_of(wrong)));
}

}  // namespace
