// An index against the pool it claims to describe.
#include "pool/check.h"

#include <gtest/gtest.h>

#include "tests/support/records.h"
#include "tests/support/streams.h"

namespace {

const std::string kPool =
    "OHM01 B\nWhich unit measures power?\nA. Volt  B. Watt\n\n\n"
    "OHM02 C\nA fuse protects:\nA. the load  B. the meter  C. the wiring\n\n\n"
    "OHM03 Y\nDraw a series circuit.\n";

// What indexer writes for `pool`, with some progress in the counters.
std::vector<IndexRecord> indexed(const std::string& pool) {
    std::vector<IndexRecord> records = scanned_records(pool);
    for (IndexRecord& r : records) {
        r.times_answered = 7;
        r.times_correct = 5;
        r.correct_in_row = 2;
    }
    return records;
}

bool matches(const std::string& pool, const std::vector<IndexRecord>& records) {
    InputStream input(pool);
    return index_matches_pool(input.get(), records);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(IndexMatchesPool, OnlyTheIndexOfThePoolAsItIsToday) {
    const std::vector<IndexRecord> index = indexed(kPool);
    ASSERT_EQ(index.size(), 3u);
    struct Case {
        const char* what;
        std::string pool;
        bool matches;
    };
    const Case cases[] = {
        {"the same pool, progress and all", kPool, true},
        {"the same pool with CR LF line ends", replaced(kPool, "\n", "\r\n"), false},
        {"a word changed, same length", replaced(kPool, "fuse", "FUSE"), true},
        {"a word changed, another length", replaced(kPool, "fuse", "breaker"), false},
        {"an answer letter changed", replaced(kPool, "OHM02 C", "OHM02 A"), false},
        {"an ID changed", replaced(kPool, "OHM02", "OHM09"), false},
        {"a question added in front", "OHM00 A\nNew.\n\n\n" + kPool, false},
        {"a question added at the end", kPool + "\n\n\nOHM04 A\nNew.\n", false},
        {"the last question removed", kPool.substr(0, kPool.find("OHM03")), false},
        {"cut short inside the last text", kPool.substr(0, kPool.size() - 5), false},
        {"an empty file", "", false},
        {"re-wrapped", replaced(kPool, "Volt  B. Watt", "Volt\nB. Watt"), false},
        // indexer stops at a faulty question and leaves the records before it.
        {"a fault after the indexed questions", kPool + "\n\n\n  B\nNo ID.\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matches(c.pool, index), c.matches);
    }
}

TEST(IndexMatchesPool, APoolThatStartsWithAByteOrderMark) {
    // The mark is no part of the first ID, but it moves every text by its three bytes.
    const std::string marked = "\xEF\xBB\xBF" + kPool;
    const std::vector<IndexRecord> index = indexed(marked);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(record_id(index[0]), "OHM01");
    EXPECT_TRUE(matches(marked, index));
    EXPECT_FALSE(matches(kPool, index));
    EXPECT_FALSE(matches(marked, indexed(kPool)));
}

TEST(IndexMatchesPool, AnIndexLeftShortByAFailedIndexingRun) {
    const std::string faulty = kPool.substr(0, kPool.find("OHM03")) + "OHM03 Y\n" + std::string(600, 'x') + "\n";
    const std::vector<IndexRecord> full = indexed(kPool);
    const std::vector<IndexRecord> before_fault(full.begin(), full.begin() + 2);
    EXPECT_TRUE(matches(faulty, before_fault));
    EXPECT_TRUE(matches(faulty, {full[0]}));
    EXPECT_TRUE(matches(faulty, {}));
    // The whole pool indexes: it must be the whole index.
    EXPECT_FALSE(matches(kPool, before_fault));
    EXPECT_FALSE(matches(kPool, {}));
    // A pool with no question has the empty index.
    EXPECT_TRUE(matches("\n\n", {}));
}

TEST(IndexMatchesPool, KeepsTheHashOfEveryTextAsItRead) {
    // Over a block of the reader's (128 KiB), so that some texts begin in one block and
    // end in the next; each of another length and with line ends of both kinds.
    std::string pool;
    for (int i = 0; pool.size() < 300 * 1024; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "OHM%04d", i);
        pool += std::string(id) + " A\r\nWhat is resistor " + std::to_string(i) + "?\n" +
                std::string(static_cast<std::size_t>(40 + i % 700), 'x') + "\r\nA. one\nB. two\n\n\n";
    }
    const std::vector<IndexRecord> index = indexed(pool);
    ASSERT_GT(index.size(), 400u);
    InputStream input(pool);
    TextHashes hashes;
    ASSERT_TRUE(index_matches_pool(input.get(), index, &hashes));
    ASSERT_EQ(hashes.size(), index.size());
    for (std::size_t i = 0; i < index.size(); ++i) {
        const std::string text = pool.substr(static_cast<std::size_t>(index[i].text_offset),
                                             static_cast<std::size_t>(index[i].text_bytes));
        ASSERT_EQ(hashes[i], question_text_hash(text)) << record_id(index[i]);
    }
    // A byte changed changes the hash; the same bytes elsewhere give the same one.
    EXPECT_NE(question_text_hash("What is an ohm?\n"), question_text_hash("What is an Ohm?\n"));
    EXPECT_EQ(question_text_hash(std::string("What is an ohm?\n")), question_text_hash("What is an ohm?\n"));
}

TEST(IndexMismatchMessage, NamesTheCommandThatMendsIt) {
    EXPECT_EQ(index_mismatch_message("pool.idx", "pool.txt"),
              "Index file `pool.idx' does not match pool `pool.txt': the pool has changed since it was "
              "indexed.\nRun `indexer --keep-progress pool.txt' to index it again and keep your progress.\n");
    // An index of another name is named itself: the pool's name would lead elsewhere.
    EXPECT_EQ(index_mismatch_message("pool.dat", "pool.txt"),
              "Index file `pool.dat' does not match pool `pool.txt': the pool has changed since it was "
              "indexed.\nRun `indexer --keep-progress pool.dat' to index it again and keep your progress.\n");
    EXPECT_EQ(index_mismatch_message("my pool.idx", "my pool.txt"),
              "Index file `my pool.idx' does not match pool `my pool.txt': the pool has changed since it was "
              "indexed.\nRun `indexer --keep-progress 'my pool.txt'' to index it again and keep your progress.\n");
}

}  // namespace
