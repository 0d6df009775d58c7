// The note beside an index that spares a start reading the whole pool: it must confirm
// exactly the pool's state and the records it was written for, and nothing else.
#include "common/check_note.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "common/index_check.h"
#include "common/pool_scan.h"
#include "tests/support/records.h"
#include "tests/support/streams.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kPool =
    "E1A01 B\nWhich unit measures power?\nA. Volt  B. Watt\n\n\n"
    "E1A02 C\nA fuse protects:\nA. the load  B. the meter  C. the wiring\n";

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
    // A moment `seconds` after the pool's last change, by the file system's clock: one
    // second is too soon for a note, three are late enough, however slow the machine.
    timespec after_change(int seconds) const {
        struct stat st;
        EXPECT_EQ(fstat(fileno(stream), &st), 0);
        timespec at = st.st_ctim;
        at.tv_sec += seconds;
        return at;
    }
    std::FILE* stream;
};

// A folder with kPool written in it and open, where notes can be made: on a file system
// that keeps no change time of its own the tests that need a note are skipped.
class NoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
        pool = std::make_unique<OpenPool>(dir.file("pool.txt"));
        ASSERT_NE(pool->stream, nullptr);
        if (!keeps_change_times(fileno(pool->stream)))
            GTEST_SKIP() << "the file system of " << dir.path() << " keeps no change times: no notes are made there";
    }
    std::string index() const { return dir.file("pool.idx"); }
    std::string note() const { return dir.file(".pool.idx.checked"); }
    TempDir dir;
    std::unique_ptr<OpenPool> pool;
};


TEST_F(NoteTest, ConfirmsOnlyThePoolStateAndTheRecordsItWasWrittenFor) {
    const PoolState state = pool->state(pool->after_change(3));
    ASSERT_TRUE(state.can_be_noted);
    const std::vector<IndexRecord> records = scanned_records(pool->stream);
    const std::string index = this->index();
    write_check_note(index, state, digest_of(records));
    ASSERT_TRUE(file_exists(dir.file(".pool.idx.checked")));
    ASSERT_TRUE(note_confirms(index, state, digest_of(records)));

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
        {"the same state, unfit for a note", [](PoolState& s, std::vector<IndexRecord>&) { s.can_be_noted = false; }, false},
    };
    for (const Case& c : cases) {
        PoolState s = state;
        std::vector<IndexRecord> r = records;
        c.change(s, r);
        EXPECT_EQ(note_confirms(index, s, digest_of(r)), c.confirmed) << c.what;
    }

    // A note cut short, grown, of other scan rules, or reached through a link confirms
    // nothing.
    const std::string note = read_file(dir.file(".pool.idx.checked"));
    const std::string rules = "scan rules " + std::to_string(kPoolScanRules) + " ";
    ASSERT_NE(note.find(rules), std::string::npos) << note;
    std::string other_rules = note;
    other_rules.replace(note.find(rules), rules.size(), "scan rules " + std::to_string(kPoolScanRules + 1) + " ");
    for (const std::string& damaged : {note.substr(0, note.size() - 1), note + "\n", std::string(), other_rules}) {
        ASSERT_TRUE(write_file(dir.file(".pool.idx.checked"), damaged));
        EXPECT_FALSE(note_confirms(index, state, digest_of(records))) << damaged;
    }
    ASSERT_TRUE(write_file(dir.file("elsewhere"), note));
    ASSERT_EQ(unlink(dir.file(".pool.idx.checked").c_str()), 0);
    ASSERT_EQ(symlink("elsewhere", dir.file(".pool.idx.checked").c_str()), 0);
    EXPECT_FALSE(note_confirms(index, state, digest_of(records)));
}

// The digest covers the first 18 bytes of a record as the file holds it, every bit of
// them, and none of the counters after them.
TEST(RecordsDigest, CoversEveryBitBeforeTheCountersAndNoneAfter) {
    IndexRecord record;
    set_record_id(record, "E1A0123456");
    record.answer_letter = 'C';
    record.text_offset = 123456;
    record.text_bytes = 321;
    const RecordBytes bytes = encode_record(record);
    const std::uint64_t digest = digest_of({&record, 1}).value();
    for (std::size_t at = 0; at < kRecordBytes; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            RecordBytes changed = bytes;
            changed[at] ^= static_cast<unsigned char>(1u << bit);
            const IndexRecord other = decode_record(changed.data());
            EXPECT_EQ(digest_of({&other, 1}).value() == digest, at >= 18) << "byte " << at << ", bit " << bit;
        }
    }
}

TEST_F(NoteTest, AFreshPoolIsNeverNoted) {
    // Changed a moment ago: a change within the same tick of the file's clock could keep
    // every figure of its state.
    const PoolState state = pool->state(pool->after_change(1));
    EXPECT_FALSE(state.can_be_noted);
    write_check_note(index(), state, digest_of(scanned_records(pool->stream)));
    EXPECT_FALSE(file_exists(note()));
    EXPECT_TRUE(pool->state(pool->after_change(3)).can_be_noted);
}

// A note is written only into a plain file of its own: a hard link at its name could
// lead to any file of the learner's, the index itself among them.
TEST_F(NoteTest, IsNeverWrittenThroughAHardLink) {
    ASSERT_TRUE(write_file(dir.file("progress.idx"), "weeks of work"));
    ASSERT_EQ(link(dir.file("progress.idx").c_str(), note().c_str()), 0);
    const PoolState state = pool->state(pool->after_change(3));
    write_check_note(index(), state, digest_of(scanned_records(pool->stream)));
    EXPECT_EQ(read_file(dir.file("progress.idx")), "weeks of work");
    EXPECT_FALSE(note_confirms(index(), state, digest_of(scanned_records(pool->stream))));
}

TEST(CheckNote, OnlyOnLocalDiskFileSystemsThatKeepChangeTimes) {
    const struct {
        const char* name;
        unsigned long type;
        bool keeps;
    } table[] = {
        {"ext4", 0xEF53, true},        {"XFS", 0x58465342, true},    {"Btrfs", 0x9123683E, true},
        {"F2FS", 0xF2F52010, true},    {"ZFS", 0x2fc12fc1, true},    {"tmpfs", 0x01021994, false},
        {"overlayfs", 0x794c7630, false}, {"FUSE", 0x65735546, false}, {"FAT", 0x4d44, false},
        {"NFS", 0x6969, false},        {"SMB", 0xFF534D42, false},   {"ISO 9660", 0x9660, false},
        {"squashfs", 0x73717368, false},
    };
    for (const auto& row : table) EXPECT_EQ(file_system_keeps_change_times(row.type), row.keeps) << row.name;
}

TEST(CheckNote, NameIsHiddenBesideTheIndex) {
    EXPECT_EQ(check_note_name("pool.idx"), ".pool.idx.checked");
    EXPECT_EQ(check_note_name("/home/learner/ham.dat"), "/home/learner/.ham.dat.checked");
    EXPECT_EQ(check_note_name("pools/a.b/tech"), "pools/a.b/.tech.checked");
}

// The start-up's check with the note: a full check that passes leaves it, one that
// fails leaves none, and a note for the pool as it is and the records is believed
// without reading the pool.
TEST_F(NoteTest, ReadsThePoolOnlyWhenNoNoteConfirmsIt) {
    const std::string index = this->index();
    const std::vector<IndexRecord> records = scanned_records(pool->stream);
    std::vector<IndexRecord> wrong = records;
    wrong[1].text_offset += 1;
    const timespec later = pool->after_change(3);

    EXPECT_FALSE(index_matches_pool_or_note(pool->stream, index, wrong, later));
    EXPECT_FALSE(file_exists(note())) << "a failed check notes nothing";
    EXPECT_TRUE(index_matches_pool_or_note(pool->stream, index, records, pool->after_change(1)));
    EXPECT_FALSE(file_exists(note())) << "a pool changed a moment ago is checked in full each time";
    EXPECT_TRUE(index_matches_pool_or_note(pool->stream, index, records, later));
    ASSERT_TRUE(file_exists(note()));
    EXPECT_TRUE(note_confirms(index, pool->state(later), digest_of(records)));

    // What a note for these wrong records makes of them shows that the pool is not read
    // while a note confirms it: the reading would refuse them.
    write_check_note(index, pool->state(later), digest_of(wrong));
    EXPECT_TRUE(index_matches_pool_or_note(pool->stream, index, wrong, later));
    // With the true records the note no longer confirms, the pool is read, and the note
    // is written anew for them.
    EXPECT_TRUE(index_matches_pool_or_note(pool->stream, index, records, later));
    EXPECT_TRUE(note_confirms(index, pool->state(later), digest_of(records)));
    EXPECT_FALSE(note_confirms(index, pool->state(later), digest_of(wrong)));
}

// A program that keeps the pool mapped and writes to it: the system sets the file's
// times at the first write to a page since it was last written out, so the check writes
// the pages out before it takes the state it notes, and the next write shows.
TEST_F(NoteTest, AWriteThroughAMappingAfterTheNoteIsSeen) {
    const int fd = open(dir.file("pool.txt").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    void* mapped = mmap(nullptr, kPool.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char* bytes = static_cast<char*>(mapped);
    bytes[kPool.find("power")] = 'P';  // the page is dirty from now on
    const std::vector<IndexRecord> records = scanned_records(pool->stream);
    // Late enough for the times of that first write to be settled.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const timespec later = pool->after_change(3);
    ASSERT_TRUE(index_matches_pool_or_note(pool->stream, index(), records, later));
    ASSERT_TRUE(note_confirms(index(), pool->state(later), digest_of(records)));

    // Past a tick of the clock, a second write to the same page: E1A02's answer is now D.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    bytes[kPool.find("E1A02 C") + 6] = 'D';
    EXPECT_FALSE(note_confirms(index(), pool->state(later), digest_of(records)));
    EXPECT_FALSE(index_matches_pool_or_note(pool->stream, index(), records, later));
    munmap(mapped, kPool.size());
    close(fd);
}

// The figures of a state tell every change of the file's bytes: an edit in place that
// keeps its size and sets its modification time back still sets its change time, and a
// file put in its place by a rename is another inode.
TEST(CheckNote, APoolChangedInAnyWayIsNoLongerInTheStateTaken) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    const int fd = open(dir.file("pool.txt").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    PoolState state;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    ASSERT_TRUE(read_pool_state(fd, now, state));
    EXPECT_TRUE(pool_unchanged_since(fd, state));
    // Past a tick of the file system's clock, so that the edit's times are new ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(pwrite(fd, "D", 1, static_cast<off_t>(kPool.find("C\nA fuse"))), 1);
    const timespec times[2] = {state.modified, state.modified};
    ASSERT_EQ(futimens(fd, times), 0);
    EXPECT_FALSE(pool_unchanged_since(fd, state)) << "an edit with the modification time set back";
    close(fd);

    ASSERT_TRUE(write_file(dir.file("new.txt"), kPool));
    const OpenPool replaced(dir.file("pool.txt"));
    PoolState before = replaced.state(replaced.after_change(3));
    ASSERT_EQ(rename(dir.file("new.txt").c_str(), dir.file("pool.txt").c_str()), 0);
    const OpenPool now_named(dir.file("pool.txt"));
    EXPECT_FALSE(pool_unchanged_since(fileno(now_named.stream), before)) << "a pool replaced by a rename";
}

// A read error ends the scan as a fault in the pool would, so an index left short is
// accepted; but that answer is not the pool's own, and must never be noted. The pool is
// some blocks long, so that the read fails after whole blocks of questions.
TEST(CompareIndexWithPool, TellsAnAnswerGivenAfterAReadError) {
    std::string pool;
    for (int i = 0; i < 3000; ++i) pool += "Q" + std::to_string(i) + " A\nWhich is it?\nA. this  B. that\n\n\n";
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));
    const OpenPool whole(dir.file("pool.txt"));
    const std::vector<IndexRecord> records = scanned_records(whole.stream);
    ASSERT_EQ(records.size(), 3000u);
    const std::vector<IndexRecord> first(records.begin(), records.begin() + 10);
    const PoolComparison read_whole = compare_index_with_pool(whole.stream, records);
    EXPECT_TRUE(read_whole.matches);
    EXPECT_FALSE(read_whole.read_failed);
    EXPECT_FALSE(compare_index_with_pool(whole.stream, first).matches) << "a pool read whole needs the whole index";

    const FailingInputStream failing(pool, pool.size() - 1);
    ASSERT_NE(failing.get(), nullptr);
    const PoolComparison short_index = compare_index_with_pool(failing.get(), first);
    EXPECT_TRUE(short_index.matches);
    EXPECT_TRUE(short_index.read_failed);
}

}  // namespace
