// Every program answers --help and --version, and says so on standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

struct Program {
    std::string name;
    std::string path;
    std::string usage_start;  // how its usage begins, after "Usage:"
};

TEST(Options, EveryProgramAnswersHelpAndVersion) {
    const std::vector<Program> programs = {
        {"indexer", INDEXER_PATH, "\n\t" + std::string(INDEXER_PATH) + " pool.idx\n"},
        {"study", STUDY_PATH, "\n\n   " + std::string(STUDY_PATH) + " pool.idx [cutoff]\n"},
        {"poolconv", POOLCONV_PATH, " " + std::string(POOLCONV_PATH) + " [--from text|csv|json]"},
        {"poolstat", POOLSTAT_PATH, "\n\n   " + std::string(POOLSTAT_PATH) + " [--csv]"},
        {"poolexam", POOLEXAM_PATH, "\n\n   " + std::string(POOLEXAM_PATH) + " [--questions N]"},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        for (const char* help : {"--help", "-h"}) {
            const RunResult result = run_program({p.path, help});
            EXPECT_EQ(result.status, 0) << help;
            EXPECT_EQ(result.out.rfind("Usage:" + p.usage_start, 0), 0u) << help << "\n" << result.out;
            EXPECT_NE(result.out.find("--version"), std::string::npos) << help << "\n" << result.out;
            EXPECT_EQ(result.err, "") << help;
        }
        const RunResult version = run_program({p.path, "--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, p.name + " (pool-study) " + POOL_STUDY_VERSION + "\n");
        EXPECT_EQ(version.err, "");
    }
}

}  // namespace
