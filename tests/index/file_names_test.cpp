#include "index/file_names.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::string argument, index_name, pool_name;
};

TEST(MakeFileNames, EveryRowOfTheRule) {
    const NameCase cases[] = {
        {"pool", "pool.idx", "pool.txt"},
        {"pool.txt", "pool.idx", "pool.txt"},
        {"POOL.TXT", "POOL.idx", "POOL.TXT"},
        {"pool.TxT", "pool.idx", "pool.TxT"},
        {"pool.idx", "pool.idx", "pool.txt"},
        {"pool.dat", "pool.dat", "pool.txt"},
        {"pool.text", "pool.text", "pool.txt"},
        {"pool.txt2", "pool.txt2", "pool.txt"},
        {"pool.", "pool.", "pool.txt"},
        {"exams.old\\pool", "exams.old\\pool.idx", "exams.old\\pool.txt"},
        {"exams.old/pool", "exams.old/pool.idx", "exams.old/pool.txt"},
        {"a.b.txt", "a.b.idx", "a.b.txt"},
        {"", ".idx", ".txt"},
        {"c:pool", "c:pool.idx", "c:pool.txt"},
        {"dir/.txt", "dir/.idx", "dir/.txt"},
    };
    for (const auto& c : cases) {
        std::string index_name = "stale", pool_name = "stale";
        make_file_names(c.argument, index_name, pool_name);
        EXPECT_EQ(index_name, c.index_name) << "argument `" << c.argument << "'";
        EXPECT_EQ(pool_name, c.pool_name) << "argument `" << c.argument << "'";
    }
}

TEST(MakeFileNames, LongNamesAreKeptWhole) {
    // 259 characters must work; a longer name is kept whole too, and the open reports it.
    for (std::size_t length : {255u, 259u, 4000u}) {
        const std::string argument(length, 'p');
        std::string index_name, pool_name;
        make_file_names(argument, index_name, pool_name);
        EXPECT_EQ(index_name, argument + ".idx");
        EXPECT_EQ(pool_name, argument + ".txt");
    }
}

}  // namespace
