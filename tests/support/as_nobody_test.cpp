// ProgramForNobody, which the tests that run a program as user nobody rely on: a program
// under a folder only root may enter still runs as that user, and where even a copy
// cannot run the reason says so instead of a failure with status 127.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/as_nobody.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// A copy of the system's id program inside a folder of mode 0700, as a build folder in
// root's home is.
std::string id_out_of_reach(const TempDir& home) {
    const std::string id = home.file("id");
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::exists("/usr/bin/id") ? "/usr/bin/id" : "/bin/id", id, error);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(chmod(home.path().c_str(), 0700), 0);
    return id;
}

TEST(ProgramForNobody, RunsAProgramThatUserCannotReach) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a program as user nobody";
    TempDir home;
    const std::string id = id_out_of_reach(home);
    RunOptions as_nobody;
    as_nobody.drop_root = true;
    ASSERT_EQ(run_program({id, "-u"}, as_nobody).status, 127) << "user nobody reaches the folder after all";

    const ProgramForNobody program(id);
    ASSERT_EQ(program.why_not(), "");
    EXPECT_NE(program.path(), id);
    const RunResult result = run_program({program.path(), "-u"}, as_nobody);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "65534\n");
}

TEST(ProgramForNobody, SaysWhyWhenTheTemporaryFolderIsOutOfReach) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run a program as user nobody";
    TempDir home;
    const std::string id = id_out_of_reach(home);
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", home.path().c_str(), 1);
    std::string why_not, path;
    {
        const ProgramForNobody program(id);
        why_not = program.why_not();
        path = program.path();
    }
    if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(path, "");
    EXPECT_EQ(why_not.rfind("user nobody cannot run " + home.path() + "/", 0), 0u) << why_not;
    EXPECT_NE(why_not.find(": Permission denied (TMPDIR must name a folder"), std::string::npos) << why_not;
}

}  // namespace
