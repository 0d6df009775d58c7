// Opening the files kept beside an index, and the index itself: never waiting, regular
// files only.
#include "files/open_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

// A socket bound at `path`, open as long as the returned descriptor.
int socket_at(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
    path.copy(address.sun_path, path.size());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(OpenRegularFile, OpensRegularFilesAndRefusesEveryOtherKindWithoutWaiting) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("pool.exams"), "a line\n"));
    ASSERT_EQ(mkdir(dir.file("folder.exams").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.exams").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("device.exams").c_str()), 0);
    const int socket = socket_at(dir.file("socket.exams"));
    ASSERT_GE(socket, 0);
    const struct {
        const char* name;
        int flags;
        std::string message;  // after the name; "" when it opens
    } cases[] = {
        {"pool.exams", O_RDONLY, ""},
        {"pool.exams", O_RDWR, ""},
        {"pool.exams", O_WRONLY | O_APPEND, ""},
        {"new.exams", O_WRONLY | O_APPEND | O_CREAT, ""},
        {"missing.exams", O_RDONLY, ": No such file or directory\n"},
        {"missing.exams", O_WRONLY | O_APPEND, ": No such file or directory\n"},
        {"folder.exams", O_RDONLY, ": Is a directory\n"},
        {"folder.exams", O_RDWR | O_CREAT, ": Is a directory\n"},
        // A FIFO without a writer or a reader would hold a plain open up for good.
        {"fifo.exams", O_RDONLY, ": Operation not supported\n"},
        {"fifo.exams", O_RDWR, ": Operation not supported\n"},
        {"fifo.exams", O_WRONLY | O_APPEND | O_CREAT, ": Operation not supported\n"},
        {"device.exams", O_RDONLY, ": Operation not supported\n"},
        {"device.exams", O_RDWR | O_CREAT, ": Operation not supported\n"},
        {"socket.exams", O_RDONLY, ": Operation not supported\n"},
        {"socket.exams", O_WRONLY | O_APPEND, ": Operation not supported\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.flags));
        const std::string name = dir.file(c.name);
        Descriptor fd;
        std::string err;
        EXPECT_EQ(static_cast<bool>(open_regular_file(name, c.flags, fd, &err)), c.message.empty());
        EXPECT_EQ(err, c.message.empty() ? "" : name + c.message);
        EXPECT_EQ(static_cast<bool>(fd), c.message.empty());
        File stream;
        err.clear();
        EXPECT_EQ(static_cast<bool>(open_regular_stream(name, c.flags, stream, &err)), c.message.empty());
        EXPECT_EQ(err, c.message.empty() ? "" : name + c.message);
        if (!fd) continue;
        // Reads and writes of what opened wait as on any file.
        EXPECT_EQ(fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(fcntl(fileno(stream.get()), F_GETFL) & O_NONBLOCK, 0);
    }
    close(socket);
    EXPECT_TRUE(file_exists(dir.file("new.exams")));
}

TEST(OpenRegularFile, AStreamReadsAndAppendsAsItsFlagsSay) {
    TempDir dir;
    const std::string name = dir.file("pool.exams");
    ASSERT_TRUE(write_file(name, "first\n"));
    {
        File stream;
        ASSERT_TRUE(open_regular_stream(name, O_WRONLY | O_APPEND, stream, nullptr));
        ASSERT_GE(std::fputs("second\n", stream.get()), 0);
    }
    File stream;
    ASSERT_TRUE(open_regular_stream(name, O_RDONLY, stream, nullptr));
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream.get()), nullptr);
    EXPECT_STREQ(line, "first\n");
    EXPECT_EQ(read_file(name), "first\nsecond\n");
}

}  // namespace
