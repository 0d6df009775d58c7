// A whole file replaced: the name holds all of the old bytes or all of the new, and no
// new file is left behind beside it.
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(ReplaceFile, TheNewFileHasNoNameUntilItIsInPlace) {
    // Where the file system makes unnamed files (the tests' temporary folders do), a
    // program killed at any step before the rename leaves nothing behind.
    TempDir dir;
    const std::string pool = dir.file("pool.txt");
    ASSERT_TRUE(write_file(pool, "OLD 1\nold\n"));
    FileReplacement replacement;
    std::string err;
    ASSERT_TRUE(begin_replacement(pool, replacement, &err)) << err;
    EXPECT_TRUE(replacement.unnamed);
    ASSERT_TRUE(write_replacement(replacement, "OHM01 A\nnew\n", &err)) << err;
    ASSERT_TRUE(sync_replacement(replacement, &err)) << err;
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"pool.txt"});
    EXPECT_EQ(read_file(pool), "OLD 1\nold\n");
    ASSERT_TRUE(commit_replacement(replacement, &err)) << err;
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"pool.txt"});
    EXPECT_EQ(read_file(pool), "OHM01 A\nnew\n");
}

TEST(ReplaceFile, ANewFileDroppedBeforeItIsCommittedIsGone) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.txt"), "OLD 1\nold\n"));
    {
        FileReplacement replacement;
        ASSERT_TRUE(begin_replacement(dir.file("pool.txt"), replacement, nullptr));
        ASSERT_TRUE(write_replacement(replacement, "never put in place\n", nullptr));
    }
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"pool.txt"});
    EXPECT_EQ(read_file(dir.file("pool.txt")), "OLD 1\nold\n");
}

TEST(ReplaceFile, ThroughALinkOrInItsPlace) {
    for (const AtALink at_a_link : {AtALink::write_through, AtALink::replace_it}) {
        const bool through = at_a_link == AtALink::write_through;
        SCOPED_TRACE(through ? "through the link" : "in the link's place");
        TempDir dir;
        ASSERT_TRUE(write_file(dir.file("real.idx"), "old bytes"));
        ASSERT_EQ(symlink("real.idx", dir.file("pool.idx.bak").c_str()), 0);
        std::string err;
        ASSERT_TRUE(replace_file(dir.file("pool.idx.bak"), "new bytes", &err, at_a_link)) << err;
        EXPECT_EQ(is_link(dir.file("pool.idx.bak")), through);
        EXPECT_EQ(read_file(dir.file("pool.idx.bak")), "new bytes");
        EXPECT_EQ(read_file(dir.file("real.idx")), through ? "new bytes" : "old bytes");
        EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"pool.idx.bak", "real.idx"}));
    }
}

TEST(ReplaceFile, RefusesATargetThatIsNoPlainFile) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("folder.txt").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.txt").c_str(), 0600), 0);
    const struct {
        const char* name;
        AtALink at_a_link;
        std::string reason;
    } cases[] = {
        {"folder.txt", AtALink::write_through, "Is a directory"},
        {"folder.txt", AtALink::replace_it, "Is a directory"},
        {"fifo.txt", AtALink::write_through, "Operation not supported"},
        {"fifo.txt", AtALink::replace_it, "Operation not supported"},
        {"no/such/folder.txt", AtALink::write_through, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(replace_file(dir.file(c.name), "bytes", &err, c.at_a_link));
        EXPECT_EQ(err, dir.file(c.name) + ": " + c.reason + "\n");
    }
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"fifo.txt", "folder.txt"}));
}

TEST(ReplaceFile, RemovesTheNewFilesThatKilledRunsLeftBesideTheTarget) {
    // A program killed outright while its new file had a name leaves it behind; the next
    // replacement of the same file removes it, unless a program still holds it.
    TempDir dir;
    const std::vector<std::string> abandoned = {".pool.idx.Ab12cD", ".pool.idx.zzzzzz"};
    const std::vector<std::string> kept = {
        ".pool.idx.held00",   // a running program's new file, locked
        ".pool.idx.abc",      // not of the form of a new file's name
        ".pool.idx.Ab12c!",
        ".other.idx.Ab12cD",  // another target's
        "pool.idx.Ab12cD",    // not hidden
    };
    for (const auto& name : abandoned) ASSERT_TRUE(write_file(dir.file(name), "left by a killed run"));
    for (const auto& name : kept) ASSERT_TRUE(write_file(dir.file(name), "someone's"));
    ASSERT_EQ(mkdir(dir.file(".pool.idx.folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(".pool.idx.Ab12cD", dir.file(".pool.idx.linked").c_str()), 0);
    const int held = open(dir.file(".pool.idx.held00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::string err;
    ASSERT_TRUE(replace_file(dir.file("pool.idx"), "records", &err)) << err;
    close(held);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".pool.idx.folder", ".pool.idx.linked", "pool.idx"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files_in(dir.path()), expected);
    for (const auto& name : kept) EXPECT_EQ(read_file(dir.file(name)), "someone's") << name;
}

TEST(FollowLinks, GivesTheFileALinkLeadsTo) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("pools").c_str(), 0755), 0);
    ASSERT_TRUE(write_file(dir.file("pools/real.txt"), "pool"));
    ASSERT_EQ(symlink("pools/real.txt", dir.file("step.txt").c_str()), 0);
    ASSERT_EQ(symlink("step.txt", dir.file("mine.txt").c_str()), 0);
    ASSERT_EQ(symlink("loop.txt", dir.file("loop.txt").c_str()), 0);
    std::string target, err;
    ASSERT_TRUE(follow_links(dir.file("mine.txt"), target, &err)) << err;
    EXPECT_EQ(target, dir.file("pools/real.txt"));
    ASSERT_TRUE(follow_links(dir.file("pools/real.txt"), target, &err)) << err;
    EXPECT_EQ(target, dir.file("pools/real.txt"));
    ASSERT_TRUE(follow_links(dir.file("new.txt"), target, &err)) << err;
    EXPECT_EQ(target, dir.file("new.txt"));
    EXPECT_FALSE(follow_links(dir.file("loop.txt"), target, &err));
    EXPECT_EQ(err, dir.file("loop.txt") + ": Too many levels of symbolic links\n");
}

}  // namespace
