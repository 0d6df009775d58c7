// indexer --keep-progress, run as the real program on a pool that changed after the
// learner's drills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "index/record.h"
#include "indexer/keep_progress.h"
#include "tests/indexer/building.h"
#include "tests/support/counters.h"
#include "tests/support/environment.h"
#include "tests/support/as_nobody.h"
#include "tests/support/records.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kIndexer = INDEXER_PATH;

// The letter is written to the pool as given, so a case can hold a lower-case one.
struct PoolQuestion {
    std::string id;
    char letter;
    std::string text;  // with its line ends
};

// Each question is a header line of ID and letter, then its text, then two line feeds. As the
// texts end in a line feed of their own, those two make two empty lines: {"Q1", 'A', "T.\n"}
// becomes "Q1 A\nT.\n\n\n".
std::string pool_of(const std::vector<PoolQuestion>& questions) {
    std::string pool;
    for (const auto& q : questions) pool += q.id + " " + q.letter + "\n" + q.text + "\n\n";
    return pool;
}

// Indexes `questions` as pool.txt and gives the records these counters, as drills would.
void drilled_pool(const TempDir& dir, const std::vector<PoolQuestion>& questions, const std::vector<Counters>& counters) {
    // ASSERT macros return from the function they stand in, so this helper has to return void. On
    // a failure here the calling test still goes on with its next line.
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool_of(questions)));
    // The name "pool" stands for pool.txt as input and pool.idx as output. This plain run gives
    // the records real offsets and lengths, so that only the counters have to be set by hand.
    ASSERT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
    std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
    // The counters go to the records by place, one set for each question in pool order. The sizes
    // have to agree before the loop indexes `counters`.
    ASSERT_EQ(records.size(), counters.size());
    for (std::size_t i = 0; i < records.size(); ++i) set_counters(records[i], counters[i]);
    ASSERT_TRUE(write_file(dir.file("pool.idx"), index_bytes(records)));
}

const std::string kOldText = "Which unit measures power?\nA. Volt B. Watt C. Ohm D. Farad\n";
// kOldText with four of its spaces turned into line feeds. The length is the same and the bytes
// differ, so a question that takes this text is changed while its ID and answer stay.
const std::string kWrapped = "Which unit\nmeasures power?\nA. Volt\nB. Watt\nC. Ohm\nD. Farad\n";

TEST(KeepProgress, CarriesTheCountersOfEveryQuestionWhoseIdAndAnswerStayed) {
    // Each row is one question's life across both pools, and the order of the rows is the order
    // within each pool. A row with both letters stands in both, a row with one 0 in just one of
    // them.
    const struct {
        const char* what;
        const char* id;
        char old_letter;  // 0: not in the old pool
        Counters old_counters;
        char new_letter;  // 0: not in the new pool
        std::string new_text;
        Counters kept;
    } table[] = {
        {"added in front", "Q0", 0, {}, 'B', "New question?\nA. x B. y\n", {0, 0, 0}},
        {"unchanged", "Q1", 'A', {5, 4, 3}, 'A', kOldText, {5, 4, 3}},
        {"re-wrapped", "Q2", 'B', {3, 1, 0}, 'B', kWrapped, {3, 1, 0}},
        {"answer changed", "Q3", 'C', {2, 2, 2}, 'D', kOldText, {0, 0, 0}},
        {"removed", "Q4", 'D', {7, 3, 1}, 0, "", {}},
        {"first of a duplicated ID", "Q5", 'A', {1, 1, 1}, 'A', "Twice, first.\n", {1, 1, 1}},
        {"second of a duplicated ID", "Q5", 'A', {4, 0, 0}, 'A', "Twice, second.\n", {4, 0, 0}},
        {"third of a duplicated ID, new", "Q5", 0, {}, 'A', "Twice, third.\n", {0, 0, 0}},
    };
    std::vector<PoolQuestion> old_pool, new_pool;
    std::vector<Counters> old_counters;
    // The six old questions all get kOldText, so the two old Q5 differ in nothing but their place
    // and counters. The new pool holds three Q5: the first has to get {1, 1, 1}, the second {4, 0,
    // 0}, and the third finds no old partner left and counts as new.
    for (const auto& row : table) {
        if (row.old_letter != 0) {
            old_pool.push_back({row.id, row.old_letter, kOldText});
            old_counters.push_back(row.old_counters);
        }
        if (row.new_letter != 0) new_pool.push_back({row.id, row.new_letter, row.new_text});
    }
    TempDir dir;
    drilled_pool(dir, old_pool, old_counters);
    const std::string pool = pool_of(new_pool);
    // Only the pool is replaced. The index with the drilled counters stays where it is for the
    // next run to read.
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));

    const RunResult result = run_program({kIndexer, "--keep-progress", dir.file("pool")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The numbers follow from the table: Q1, Q2 and the first two Q5 are kept, Q0 and the third Q5
    // are new, Q3 went from C to D, and Q4 is gone. A row added to the table changes this line
    // too.
    EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")) + "Kept progress of 4 questions; 2 new, 1 with a changed answer "
                                          "started again, 1 removed\n"
                                          "Started again with a changed answer: `Q3'\n");
    const std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), new_pool.size());
    // Counts records apart from rows, because a removed question has a row but no record in the
    // new index.
    std::size_t at = 0;
    for (const auto& row : table) {
        if (row.new_letter == 0) continue;
        SCOPED_TRACE(row.what);
        const IndexRecord& r = records[at++];
        EXPECT_EQ(record_id(r), row.id);
        EXPECT_EQ(r.answer_letter, row.new_letter);
        EXPECT_EQ(counters_of(r), row.kept);
        // Every record points at its own text in the new pool, right after its header.
        const std::string header = std::string(row.id) + " " + row.new_letter + "\n";
        // Guards the subtraction below: an offset smaller than the header would wrap to a huge
        // position and make substr throw. The first record just meets it, as Q0's text starts at
        // 5, right after "Q0 B\n". Q1's starts at 36: 5 + 24 bytes of text + 2 line feeds + 5 of
        // its own header.
        ASSERT_GE(r.text_offset, static_cast<std::int32_t>(header.size()));
        EXPECT_EQ(pool.substr(static_cast<std::size_t>(r.text_offset) - header.size(), header.size()), header);
        // The length covers the text with its last line feed but not the empty lines that pool_of
        // puts after it.
        EXPECT_EQ(pool.substr(static_cast<std::size_t>(r.text_offset), static_cast<std::size_t>(r.text_bytes)),
                  row.new_text);
    }
    // Nothing but the counters differs from what indexing afresh gives.
    ASSERT_TRUE(write_file(dir.file("afresh.txt"), pool));
    // Indexing the same pool under another name leaves pool.idx alone and gives records to compare
    // with.
    ASSERT_EQ(run_program({kIndexer, dir.file("afresh")}).status, 0);
    std::vector<IndexRecord> fresh = read_records(dir.file("afresh.idx"));
    ASSERT_EQ(fresh.size(), records.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        // The carried counters are put into a copy of the fresh record, so the encoded bytes can
        // be equal only if the ID, letter, offset and length agree as well.
        IndexRecord with_counters = fresh[i];
        with_counters.times_answered = records[i].times_answered;
        with_counters.times_correct = records[i].times_correct;
        with_counters.correct_in_row = records[i].correct_in_row;
        EXPECT_EQ(encode_record(with_counters), encode_record(records[i])) << i;
    }
    // The old index had progress, yet there is no pool.idx.bak: the copy that a plain run makes is
    // not made here. A temporary file left behind would show in this list too.
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"afresh.idx", "afresh.txt", "pool.idx", "pool.txt"}));
}

TEST(KeepProgress, SaysWhatHappenedInOneLine) {
    const struct {
        // The values in braces are the questions kept, new, started again and removed, then the
        // IDs of those started again.
        CarriedProgress carried;
        std::string line;
    } cases[] = {
        {{405, 3, 1, 2, {"OHM01"}}, "Kept progress of 405 questions; 3 new, 1 with a changed answer started again, 2 removed\n"},
        {{1, 0, 0, 0, {}}, "Kept progress of 1 question\n"},
        {{24, 1, 0, 0, {}}, "Kept progress of 24 questions; 1 new\n"},
        {{0, 25, 0, 3, {}}, "Kept progress of 0 questions; 25 new, 3 removed\n"},
        {{10, 0, 2, 0, {"OHM01", "OHM02"}}, "Kept progress of 10 questions; 2 with a changed answer started again\n"},
    };
    // The kept count is there even when it is 0, while the other parts drop out at 0. Only a count
    // of 1 takes "question". The IDs have no effect on this line.
    for (const auto& c : cases) EXPECT_EQ(carried_progress_line(c.carried), c.line);
}

TEST(KeepProgress, NamesUpToTenQuestionsStartedAgainAndCountsTheRest) {
    std::vector<std::string> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back("SAFE" + std::to_string(i));
    const std::string ten_named = "`SAFE1', `SAFE2', `SAFE3', `SAFE4', `SAFE5', `SAFE6', `SAFE7', `SAFE8', `SAFE9', `SAFE10'";
    // The count and the list of IDs are separate: with 13 started again and ten IDs the line ends
    // in "and 3 more", 13 - 10. No IDs give an empty string, not a line without names. Spaces
    // within an ID stay, and the quotes make a leading one visible.
    const struct {
        CarriedProgress carried;
        std::string line;
    } cases[] = {
        {{5, 0, 0, 0, {}}, ""},
        {{5, 0, 1, 0, {"ELEC-0101"}}, "Started again with a changed answer: `ELEC-0101'\n"},
        {{5, 0, 2, 0, {"OHM01", " OHM 02"}}, "Started again with a changed answer: `OHM01', ` OHM 02'\n"},
        {{5, 0, 10, 0, ten}, "Started again with a changed answer: " + ten_named + "\n"},
        {{5, 0, 13, 0, ten}, "Started again with a changed answer: " + ten_named + " and 3 more\n"},
        // An ID's control characters show as they do in every message.
        {{5, 0, 1, 0, {"Q\x1b]0"}}, "Started again with a changed answer: `Q\\x1B]0'\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(restarted_line(c.carried), c.line);
}

TEST(KeepProgress, KeepsTheFirstTenIdsStartedAgainInPoolOrder) {
    // Twelve questions whose answer changed, with one kept and one new among them.
    std::vector<IndexRecord> old_records, records;
    for (int i = 0; i < 14; ++i) {
        IndexRecord r;
        set_record_id(r, "SAFE" + std::to_string(i));
        r.answer_letter = 'A';
        r.text_bytes = 1;
        r.times_answered = 2;
        // The old record is stored before the letter changes below, so it keeps 'A' while the new
        // one gets 'B'.
        if (i != 13) old_records.push_back(r);  // SAFE13 is new
        r.answer_letter = i == 0 ? 'A' : 'B';   // SAFE0 keeps its answer
        records.push_back(r);
    }
    // SAFE0 stays first and SAFE13 last, and the twelve between them are turned round: 0, 12, 11,
    // ... 1, 13. A list made in the old index's order would start with SAFE1 and fail.
    std::reverse(records.begin() + 1, records.end() - 1);  // the pool's order is not the old one's
    const CarriedProgress carried = carry_progress(old_records, records);
    // All twelve are counted, although the list of IDs stops at ten.
    EXPECT_EQ(carried.restarted, 12);
    std::vector<std::string> expected;
    // The first ten in the new order are SAFE12 down to SAFE3. SAFE2 and SAFE1 are left to the
    // count.
    for (int i = 12; i >= 3; --i) expected.push_back("SAFE" + std::to_string(i));
    EXPECT_EQ(carried.restarted_ids, expected);
}

TEST(KeepProgress, WithoutAnOldIndexOrWithAnEmptyOneIndexesAsUsual) {
    TempDir dir;
    // Q2's letter is lower case on purpose: its record is expected to hold 'B'.
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool_of({{"Q1", 'A', kOldText}, {"Q2", 'b', kWrapped}})));
    for (bool empty_index : {false, true}) {
        // Here the option follows the name, and the name has its .txt; the other tests put the
        // option first and give the bare name. Both forms lead to pool.idx.
        for (const char* option : {"-k", "--keep-progress"}) {
            SCOPED_TRACE(std::string(empty_index ? "empty index, " : "no index, ") + option);
            // Each pass sets its own starting point, since the run before it left a full index. In
            // the very first pass there is nothing to unlink, so the result is not looked at.
            if (empty_index) ASSERT_TRUE(write_file(dir.file("pool.idx"), ""));
            else unlink(dir.file("pool.idx").c_str());
            const RunResult result = run_program({kIndexer, dir.file("pool.txt"), option});
            EXPECT_EQ(result.status, 0) << result.err;
            // Just the usual output: with no old records there is no "Kept progress" line.
            EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
            EXPECT_EQ(result.err, "");
            const std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(records[1].answer_letter, 'B');
            EXPECT_EQ(counters_of(records[1]), (Counters{0, 0, 0}));
        }
    }
}

TEST(KeepProgress, AFailedRunLeavesTheOldIndexByteForByte) {
    const std::vector<PoolQuestion> old_pool = {{"Q1", 'A', kOldText}, {"Q2", 'B', kOldText}};
    // The first two cases break the pool itself, the next two make reading or writing fail through
    // a preloaded library, and the last takes away the right to write in the folder. Each has to
    // stop the run before the old index is touched.
    const struct {
        const char* what;
        std::string pool;
        std::vector<std::string> env;
        bool read_only_folder;
        int status;
        std::string message;  // "DIR" stands for the folder
    } cases[] = {
        {"a line too long", pool_of(old_pool) + "Q3 C\n" + std::string(600, 'x') + "\n", {}, false, 1,
         ">> Input line too long:  It starts with:\n>> " + std::string(511, 'x') + "\n"},
        {"a header without ID", pool_of(old_pool) + "  C\nText.\n", {}, false, 2, "Invalid question format: `  C'\n"},
        {"a read error", std::string(100000, '\n') + pool_of(old_pool), preload_environment(FAILING_READ_PATH), false, 4,
         "Error reading pool `DIR/pool.txt': Input/output error\n"},
        {"a disk that is full", pool_of(old_pool), preload_environment(FULL_DISK_PATH), false, 1,
         "Error 32 writing question `Q2'\n"},
        {"a folder the new index cannot be written in", pool_of(old_pool), {}, true, 5,
         "DIR/pool.idx: Permission denied\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The index is made from the sound pool and without the case's environment; the pool of
        // the case replaces it only afterwards.
        drilled_pool(dir, old_pool, {{5, 4, 3}, {2, 1, 0}});
        const std::string old_index = read_file(dir.file("pool.idx"));
        ASSERT_TRUE(write_file(dir.file("pool.txt"), c.pool));
        RunOptions options;
        options.env = c.env;
        std::string program = kIndexer;
        // Declared outside the `if` so that the program made for nobody still exists when it is
        // run below.
        std::optional<ProgramForNobody> as_nobody;
        if (c.read_only_folder) {
            // Root writes in a read-only folder all the same: this case runs as nobody.
            as_nobody.emplace(kIndexer);
            // GTEST_SKIP leaves the whole test, not just this case. The read-only case therefore
            // stays last in the table: a case after it would not run where this one is skipped.
            if (!as_nobody->why_not().empty()) GTEST_SKIP() << as_nobody->why_not();
            program = as_nobody->path();
            // The pool can be read and the index even written by everyone, so the folder's mode is
            // the only obstacle left. That the run fails all the same shows that the index is not
            // rewritten in place.
            ASSERT_EQ(chmod(dir.file("pool.txt").c_str(), 0644), 0);
            ASSERT_EQ(chmod(dir.file("pool.idx").c_str(), 0666), 0);
            ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
            options.drop_root = true;
        }
        const RunResult result = run_program({program, "-k", dir.file("pool")}, options);
        EXPECT_EQ(result.status, c.status);
        std::string message = c.message;
        // The folder's name is known only now. Just the first "DIR" is replaced, so a message can
        // hold one at most.
        if (message.find("DIR") != std::string::npos) message.replace(message.find("DIR"), 3, dir.path());
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(read_file(dir.file("pool.idx")), old_index);
        // A half-written new index must not stay behind either.
        EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.idx", "pool.txt"}));
    }
}

TEST(KeepProgress, RefusesAnOldIndexThatIsNoIndexAndLeavesIt) {
    IndexRecord good;
    set_record_id(good, "Q1");
    good.answer_letter = 'A';
    good.text_offset = 5;
    good.text_bytes = 10;
    good.times_answered = 3;
    const std::string record = index_bytes({good});
    // Each copy is a well-formed record with one spot damaged, so that spot alone is the reason to
    // refuse it.
    std::string long_id = record, stray_byte = record, bad_offset = record, no_text = record;
    long_id[10] = 'X';           // an ID of 11 bytes
    stray_byte[5] = 'X';         // "Q1", then a byte after its NUL
    // Byte 15 is the highest of the four offset bytes, which are stored lowest first: 5 with this
    // byte set to 0x80 reads as -2147483643.
    bad_offset[15] = '\x80';     // text at a negative place
    no_text[16] = no_text[17] = '\0';
    // A record has 24 bytes. The text case is 38 + 10 = 48 bytes long, two whole records, so its
    // length alone does not give it away. Two cases put a good record before the bad one, so
    // checking only the first would let them through.
    const struct {
        const char* what;
        std::string index;
    } cases[] = {
        {"bytes after the last record", record + "xyz"},
        {"text, not records", "progress of earlier drills, kept safe\n" + std::string(10, '.')},
        {"an ID without its NUL", record + long_id},
        {"a byte after the ID's NUL", record + stray_byte},
        {"a text before the pool's start", bad_offset},
        {"a text of no bytes", no_text},
        {"an empty ID", std::string(24, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(write_file(dir.file("pool.txt"), pool_of({{"Q1", 'A', kOldText}})));
        ASSERT_TRUE(write_file(dir.file("pool.idx"), c.index));
        const RunResult result = run_program({kIndexer, "--keep-progress", dir.file("pool")});
        EXPECT_EQ(result.status, 5);
        // Not even the usual building line is printed, so the refusal comes before the indexing
        // starts.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Index file `" + dir.file("pool.idx") + "' cannot be read as index records\n");
        EXPECT_EQ(read_file(dir.file("pool.idx")), c.index);
    }
}

TEST(KeepProgress, ReplacesALinkedIndexThroughItsLinkAndFlushesTheFolderAfterTheRename) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("progress").c_str(), 0755), 0);
    drilled_pool(dir, {{"Q1", 'A', kOldText}}, {{5, 4, 3}});
    // The real index moves to a folder below, and a link takes its place. The link's target is
    // relative, so it counts from the folder that holds the link.
    ASSERT_EQ(rename(dir.file("pool.idx").c_str(), dir.file("progress/pool.idx").c_str()), 0);
    ASSERT_EQ(symlink("progress/pool.idx", dir.file("pool.idx").c_str()), 0);
    // Q0 goes in front of Q1, so the counters have to follow the ID to the second record.
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool_of({{"Q0", 'B', kOldText}, {"Q1", 'A', kWrapped}})));
    RunOptions logged;
    logged.env = preload_environment(SYNC_LOG_PATH);
    logged.env.push_back("SYNC_LOG=" + dir.file("sync.log"));
    const RunResult result = run_program({kIndexer, "-k", dir.file("pool")}, logged);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")) + "Kept progress of 1 question; 1 new\n");
    // A rename onto the link's own name would have put a plain file in its place and left the old
    // index in progress/ as it was.
    EXPECT_EQ(link_target(dir.file("pool.idx")), "progress/pool.idx");
    const std::vector<IndexRecord> records = read_records(dir.file("progress/pool.idx"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(counters_of(records[1]), (Counters{5, 4, 3}));
    // The order is what makes the change last through a crash: the new bytes reach the disk before
    // the name points at them, and the folder is flushed after the rename because the rename is a
    // change to the folder.
    EXPECT_EQ(read_file(dir.file("sync.log")), "fsync file\nrename\nfsync folder\n");
    EXPECT_EQ(files_in(dir.file("progress")), std::vector<std::string>{"pool.idx"});
}

}  // namespace
