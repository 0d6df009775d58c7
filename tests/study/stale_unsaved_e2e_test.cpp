// A pool changed under a drill or an exam whose index then cannot be saved: both are
// said after it, and the program ends with the status of the index not saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/drill_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"
#include "tests/support/tmux.h"

namespace {

const char kNotSaved[] = "Error writing `pool.idx'\n";
const char kStale[] =
    "Index file `pool.idx' does not match pool `pool.txt': the pool has changed since it was indexed.\n"
    "Run `indexer --keep-progress pool.txt' to index it again and keep your progress.\n";

// The environment in which the program's first sync of a file open for writing fails;
// the shell that starts it syncs nothing.
std::vector<std::string> failing_at_sync() { return preload_environment(FAILING_SYNC_PATH); }

// Edited in place after the start-up check: every offset the same, one word not.
void change_pool(const TempDir& dir) {
    std::string pool = read_file(dir.file("pool.txt"));
    pool.replace(pool.find("Watt"), 4, "Volt");
    ASSERT_TRUE(write_file(dir.file("pool.txt"), pool));
}

TEST(StaleAndUnsaved, TheDrillSaysBothAndEndsAsNotSaved) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[1]});  // QB1: "...A. Volt  B. Watt..."
    Tmux tmux(80, 24, in_folder(dir, STUDY_PATH, "pool 2> message"), failing_at_sync());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    change_pool(dir);
    tmux.send_keys({"Space"});
    EXPECT_EQ(tmux.wait_exit(), 1);
    EXPECT_EQ(read_file(dir.file("message")), std::string(kNotSaved) + kStale);
}

TEST(StaleAndUnsaved, TheExamSaysBothAndEndsAsNotSaved) {
    TempDir dir;
    write_fixture(dir.file("pool"), {three_questions()[1]});
    Tmux tmux(80, 24, in_folder(dir, POOLEXAM_PATH, "--seed 3 pool 2> message"), failing_at_sync());
    ASSERT_TRUE(tmux.wait_for("Press any key to begin")) << tmux.screen();
    change_pool(dir);
    tmux.send_keys({"Space"});
    // No review of questions the pool no longer holds as they were.
    ASSERT_TRUE(tmux.wait_for("Press any key to end")) << tmux.screen();
    tmux.send_text("x");
    EXPECT_EQ(tmux.wait_exit(), 1);
    // The result's problems go where standard error goes, after a blank line, and the
    // stale pool after them.
    EXPECT_EQ(read_file(dir.file("message")), "\n" + std::string(kNotSaved) + kStale);
}

}  // namespace
