// indexer on pool files that are not plain readable files, run as the real program.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "index/record.h"
#include "pool/line_reader.h"
#include "tests/indexer/building.h"
#include "tests/support/as_nobody.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/records.h"
#include "tests/support/text.h"
#include "tests/support/tmux_drill.h"

namespace {

const std::string kIndexer = INDEXER_PATH;
const std::string kStudy = STUDY_PATH;
const std::string kPool = "Q1 A\nWhich unit measures current?\n\n\nQ2 b\nWhich unit measures power?\n";
const std::string kProgress = "progress of earlier drills";

// Opens the FIFO `path` for writing once a reader has it open, or gives -1 after 20 s.
// The writer then blocks as a pipe's writer does.
int open_fifo_writer(const std::string& path) {
    int fd = -1;
    eventually([&] { return (fd = open(path.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }, 20);
    if (fd >= 0) fcntl(fd, F_SETFL, 0);
    return fd;
}

// Writes all of `bytes` to `fd`; false when a write fails.
bool write_all(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
        if (put <= 0) return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

TEST(IndexerFaults, PoolThatCannotBeReadLeavesTheIndexAlone) {
    // A folder opens for reading like a file; read as an empty pool, it would give an
    // empty index and success.
    const ProgramForNobody indexer(kIndexer);
    if (!indexer.why_not().empty()) GTEST_SKIP() << indexer.why_not();
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("folder.txt").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file("locked.txt"), kPool));
    ASSERT_EQ(chmod(dir.file("locked.txt").c_str(), 0), 0);
    struct Case {
        std::string name, reason;
    };
    for (const Case& c : {Case{"folder", "Is a directory"}, Case{"locked", "Permission denied"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file(dir.file(c.name + ".idx"), kProgress));
        ASSERT_EQ(chmod(dir.file(c.name + ".idx").c_str(), 0666), 0);
        RunOptions as_user;
        as_user.drop_root = true;  // root reads a file of mode 0 all the same
        const RunResult result = run_program({indexer.path(), dir.file(c.name)}, as_user);
        EXPECT_EQ(result.status, 4);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, dir.file(c.name + ".txt") + ": " + c.reason + "\n");
        EXPECT_EQ(read_file(dir.file(c.name + ".idx")), kProgress);
    }
}

TEST(IndexerFaults, PoolReadFromAFifoIsIndexedWhole) {
    // The pool is read once, in order, so a pipe serves as well as a file.
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("piped.txt").c_str(), 0600), 0);
    std::thread writer([&] {
        // Waits for the indexer to open its end, then hands over the pool and closes.
        const int fd = open_fifo_writer(dir.file("piped.txt"));
        if (fd < 0) return;
        write_all(fd, kPool);
        close(fd);
    });
    const RunResult result = run_program({kIndexer, dir.file("piped")});
    writer.join();
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string index = read_file(dir.file("piped.idx"));
    ASSERT_EQ(index.size(), 2 * kRecordBytes);
    const IndexRecord second = records_of(index)[1];
    EXPECT_EQ(record_id(second), "Q2");
    EXPECT_EQ(second.answer_letter, 'B');
    EXPECT_EQ(second.text_offset, static_cast<std::int32_t>(kPool.find("Which unit measures power")));
    EXPECT_EQ(second.text_bytes, static_cast<std::int16_t>(kPool.size() - second.text_offset));
}

TEST(IndexerFaults, ReadErrorInThePoolIsReportedNotTakenForItsEnd) {
    // A read error must not pass for the pool's end, which would give status 0 and a
    // short index.
    TempDir dir;
    std::string pool;
    std::vector<std::size_t> question_ends;  // after the two blank lines that end each question
    for (int i = 0; pool.size() < 2 * kPoolBlockBytes; ++i) {
        pool += "Q" + std::to_string(10000 + i) + " B\nWhich unit measures power?\n\n\n";
        question_ends.push_back(pool.size());
    }
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));

    RunOptions failing;
    failing.env = preload_environment(FAILING_READ_PATH);
    const RunResult result = run_program({kIndexer, dir.file("pool")}, failing);
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.out, building(dir.file("pool.idx"), dir.file("pool.txt")));
    EXPECT_EQ(result.err, "Error reading pool `" + dir.file("pool.txt") + "': Input/output error\n");

    // The index holds the questions read whole from the first block, and none after.
    std::size_t whole = 0;
    while (question_ends[whole] <= kPoolBlockBytes) ++whole;
    const std::vector<IndexRecord> records = read_records(dir.file("pool.idx"));
    ASSERT_EQ(records.size(), whole);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(record_id(records[i]), "Q" + std::to_string(10000 + i));

    // Without the failing disk the same pool indexes whole.
    EXPECT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
    EXPECT_EQ(read_records(dir.file("pool.idx")).size(), question_ends.size());
}

TEST(IndexerFaults, TextStartingPastTwoGibibytesIsRefusedNotWrapped) {
    // A text offset must fit the record's signed 32 bits: one past 2 GiB is refused, never
    // written negative, which would point study at another question's text. A pipe
    // delivers such a pool without a file on the disk:
    // blank lines up to a question whose text starts 15 bytes before 2^31, and a
    // question whose text starts right at 2^31.
    const std::int64_t limit = std::int64_t{1} << 31;
    const std::string first = "Q1 A\nOne.\n\n\n";
    const std::string second = "Q2 B\nTwo.\n\n\n";  // its text 5 bytes after its start
    const std::string third_header = "Q3 C\n";
    const std::int64_t second_at = limit - static_cast<std::int64_t>(second.size() + third_header.size());
    signal(SIGPIPE, SIG_IGN);  // indexer stops reading before the pool's end
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("huge.txt").c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = open_fifo_writer(dir.file("huge.txt"));
        if (fd < 0) return;
        std::int64_t written = static_cast<std::int64_t>(first.size());
        bool going = write_all(fd, first);
        // Blank lines of 511 blanks, then one shorter line to land on the byte.
        const std::string blank_line = std::string(511, ' ') + "\n";
        std::string chunk;
        while (chunk.size() < (1u << 20)) chunk += blank_line;
        while (going && second_at - written >= static_cast<std::int64_t>(chunk.size())) {
            going = write_all(fd, chunk);
            written += static_cast<std::int64_t>(chunk.size());
        }
        std::string rest;
        while (second_at - written - static_cast<std::int64_t>(rest.size()) >= 512) rest += blank_line;
        rest += std::string(static_cast<std::size_t>(second_at - written) - rest.size() - 1, ' ') + "\n";
        if (going) going = write_all(fd, rest + second + third_header + "Three.\n");
        close(fd);
    });
    RunOptions slow;
    slow.timeout_seconds = 300;  // two gibibytes through a pipe, a few seconds
    const RunResult result = run_program({kIndexer, dir.file("huge")}, slow);
    writer.join();
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, "Question text starts 2 GiB or more into the pool: `Q3'\n");
    const std::vector<IndexRecord> records = read_records(dir.file("huge.idx"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(record_id(records[1]), "Q2");
    EXPECT_EQ(records[1].text_offset, second_at + 5);
    EXPECT_EQ(records[1].text_bytes, 5);
}

TEST(IndexerFaults, IndexNameThatLeadsToThePoolIsRefusedBeforeAnythingIsTruncated) {
    // pool.idx as a link to pool.txt: emptying the index would empty the pool.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    ASSERT_EQ(symlink("pool.txt", dir.file("pool.idx").c_str()), 0);
    ASSERT_EQ(link(dir.file("pool.txt").c_str(), dir.file("pool.dat").c_str()), 0);
    const struct {
        std::string index;
        std::vector<std::string> options;
    } calls[] = {{"pool.idx", {}}, {"pool.dat", {}}, {"pool.idx", {"--keep-progress"}}, {"pool.dat", {"-k"}}};
    for (const auto& call : calls) {
        SCOPED_TRACE(call.index + (call.options.empty() ? "" : " " + call.options[0]));
        std::vector<std::string> argv = {kIndexer, dir.file(call.index)};
        argv.insert(argv.end(), call.options.begin(), call.options.end());
        const RunResult result = run_program(argv);
        EXPECT_EQ(result.status, 5);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Index file `" + dir.file(call.index) + "' and pool `" + dir.file("pool.txt") +
                                  "' are the same file\n");
        EXPECT_EQ(read_file(dir.file("pool.txt")), kPool);
    }
}

TEST(IndexerFaults, IndexThatADrillHoldsIsRefusedAndLeftAlone) {
    // An index a drill holds is never built afresh: the drill's last rewrite would put
    // its own records back over the new ones.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
    ASSERT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
    std::vector<IndexRecord> progress = read_records(dir.file("pool.idx"));
    ASSERT_EQ(progress.size(), 2u);
    progress[0].times_answered = 4;
    progress[0].times_correct = 3;
    ASSERT_TRUE(write_file(dir.file("pool.idx"), index_bytes(progress)));

    HoldingDrill drill(kStudy, dir, "pool");
    ASSERT_TRUE(drill.at_introduction()) << drill.tmux.screen();
    const std::string held = read_file(dir.file("pool.idx"));
    for (const bool keep_progress : {false, true}) {
        SCOPED_TRACE(keep_progress ? "keeping the progress" : "afresh");
        std::vector<std::string> argv = {kIndexer, dir.file("pool")};
        if (keep_progress) argv.push_back("-k");
        const RunResult result = run_program(argv);
        EXPECT_EQ(result.status, 5);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Index file `" + dir.file("pool.idx") + "' is in use by another drill\n");
        EXPECT_EQ(read_file(dir.file("pool.idx")), held);
    }

    // Once the drill has ended, the index is free again.
    ASSERT_TRUE(drill.end()) << drill.tmux.screen();
    EXPECT_EQ(read_file(dir.file("pool.idx")), held);
    EXPECT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
}

TEST(IndexerFaults, IndexThatIsNoRegularFileIsRefusedWithoutWaiting) {
    // Opening a FIFO where the index goes would wait for a reader that never comes.
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("fifo.txt"), kPool));
    ASSERT_EQ(mkfifo(dir.file("fifo.idx").c_str(), 0600), 0);
    ASSERT_TRUE(write_file(dir.file("device.txt"), kPool));
    ASSERT_EQ(symlink("/dev/null", dir.file("device.idx").c_str()), 0);
    for (const std::string name : {"fifo", "device"}) {
        for (const bool keep_progress : {false, true}) {
            SCOPED_TRACE(name + (keep_progress ? " -k" : ""));
            std::vector<std::string> argv = {kIndexer, dir.file(name)};
            if (keep_progress) argv.push_back("-k");
            const RunResult result = run_program(argv);
            EXPECT_EQ(result.status, 5);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, dir.file(name + ".idx") + ": Operation not supported\n");
        }
    }
    struct stat st;
    ASSERT_EQ(lstat(dir.file("fifo.idx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"device.idx", "device.txt", "fifo.idx", "fifo.txt"}));
}

// Whether a program holds indexer's mark on the index `path`: asked, never taken, so
// that asking cannot get in the way of the program.
bool indexer_holds(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock mark {};
    mark.l_type = F_WRLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = (kMaxRecords + 1) * static_cast<long>(kRecordBytes);
    mark.l_len = 1;
    const bool held = fcntl(fd, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
    close(fd);
    return held;
}

TEST(IndexerFaults, ASecondIndexerIsRefusedByTheFirstAndSaysSo) {
    // The first one reads its pool from a FIFO that the test holds open: it waits in the
    // middle of its run, holding the index, until the test sends the rest.
    const std::string rest = "\n\n\nQ3 C\nWhich unit measures resistance?\n";
    for (const bool first_keeps : {true, false}) {
        for (const bool second_keeps : {true, false}) {
            SCOPED_TRACE(std::string(first_keeps ? "-k" : "plain") + " then " + (second_keeps ? "-k" : "plain"));
            TempDir dir;
            ASSERT_TRUE(write_file(dir.file("pool.txt"), kPool));
            ASSERT_EQ(run_program({kIndexer, dir.file("pool")}).status, 0);
            const std::string index = read_file(dir.file("pool.idx"));
            ASSERT_EQ(mkfifo(dir.file("piped.txt").c_str(), 0600), 0);
            ASSERT_EQ(symlink("pool.idx", dir.file("piped.idx").c_str()), 0);  // the same index

            RunResult first;
            std::thread running([&] {
                std::vector<std::string> argv = {kIndexer, dir.file("piped")};
                if (first_keeps) argv.push_back("-k");
                first = run_program(argv);
            });
            const int fd = open_fifo_writer(dir.file("piped.txt"));
            ASSERT_GE(fd, 0);
            EXPECT_TRUE(write_all(fd, kPool));
            EXPECT_TRUE(eventually([&] { return indexer_holds(dir.file("pool.idx")); }, 20));

            std::vector<std::string> argv = {kIndexer, dir.file("pool")};
            if (second_keeps) argv.push_back("-k");
            const RunResult second = run_program(argv);
            EXPECT_EQ(second.status, 5);
            EXPECT_EQ(second.out, "");
            EXPECT_EQ(second.err, "Index file `" + dir.file("pool.idx") + "' is in use by another indexer\n");
            EXPECT_EQ(read_file(dir.file("pool.idx")), first_keeps ? index : "");

            EXPECT_TRUE(write_all(fd, rest));
            close(fd);
            running.join();
            EXPECT_EQ(first.status, 0) << first.err;
            EXPECT_EQ(read_records(dir.file("pool.idx")).size(), 3u);
        }
    }
}

}  // namespace
