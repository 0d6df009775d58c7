// A path's folder and base name, as the files beside a pool or a program are named.
#include "files/path_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathName, FolderKeepsItsSlashSoANameCanFollow) {
    struct Case {
        std::string path, folder, base;
    };
    const Case cases[] = {
        {"ohm.txt", "", "ohm.txt"},
        {"pools/ohm.txt", "pools/", "ohm.txt"},
        {"/ohm.txt", "/", "ohm.txt"},
        {"a/b/circuit-2.png", "a/b/", "circuit-2.png"},
        {"pools/", "pools/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
        EXPECT_EQ(base_name(c.path), c.base) << c.path;
        EXPECT_EQ(folder_of(c.path) + base_name(c.path), c.path) << c.path;
    }
}

}  // namespace
