// indexer: reads a question pool once and writes its index, one record per question.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file.h"
#include "common/file_names.h"
#include "common/index_file.h"
#include "common/line_reader.h"
#include "common/message_text.h"
#include "common/pool_scan.h"
#include "indexer/exit_status.h"
#include "indexer/index_writer.h"

namespace {

// A folder opens for reading like a file and would read as an empty pool, giving an
// empty index and success; it is refused the way the system refuses to read it.
std::FILE* open_pool(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    struct stat st;
    if (file != nullptr && fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

bool same_file(int a, int b) {
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string same_file_message(const std::string& index_name, const std::string& pool_name) {
    return "Index file `" + message_text(index_name) + "' and pool `" + message_text(pool_name) +
           "' are the same file\n";
}

// Opens the index to be written anew. It is opened without truncating and emptied only
// once it is sure to be no drill's and not the pool itself (a link, say), so that a
// refusal leaves it as it was. Returns the stream, or null with the message in `*err`.
std::FILE* open_new_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool,
                          std::string* err) {
    const int fd = open(index_name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        *err = file_error_message(index_name, errno);
        return nullptr;
    }
    struct stat st;
    if (same_file(fd, fileno(pool))) {
        *err = same_file_message(index_name, pool_name);
    } else if (!lock_index(fd)) {
        *err = errno == EWOULDBLOCK ? index_in_use_message(index_name) : file_error_message(index_name, errno);
    } else if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0)) {
        *err = file_error_message(index_name, errno);
    } else if (std::FILE* file = fdopen(fd, "wb")) {
        return file;
    } else {
        *err = file_error_message(index_name, errno);
    }
    close(fd);
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        // argv[0] may be missing when the program is started with an empty argument list.
        const char* self = argc > 0 && argv[0] != nullptr ? argv[0] : "indexer";
        std::printf("Usage:\n\t%s pool.idx\n\t\tpool.idx    - The index file to be created\n",
                    message_text(self).c_str());
        return kStatusUsage;
    }

    std::string index_name, pool_name;
    make_file_names(argv[1], index_name, pool_name);

    // The pool first: when it is missing, an existing index is left as it was.
    File pool_stream(open_pool(pool_name));
    if (!pool_stream) {
        std::fputs(file_error_message(pool_name, errno).c_str(), stderr);
        return kStatusPoolNotOpened;
    }
    std::string err;
    File index_stream(open_new_index(index_name, pool_name, pool_stream.get(), &err));
    if (!index_stream) {
        std::fputs(err.c_str(), stderr);
        return kStatusIndexNotOpened;
    }

    std::printf("Building index `%s' from pool `%s'\n", message_text(index_name).c_str(),
                message_text(pool_name).c_str());
    std::fflush(stdout);  // keeps this line ahead of any message on standard error

    LineReader reader(pool_stream.get());
    IndexWriter writer(index_stream.get(), stderr);
    const int status = scan_pool(reader, writer, &err);
    if (status == kScanReadError && reader.read_error != 0) err = pool_read_error_message(pool_name, reader.read_error);
    pool_stream.reset();
    std::fputs(err.c_str(), stderr);
    if (status != kStatusDone) return status;  // the index keeps the records written so far
    return finish_index(index_stream.release(), writer.last_record, stderr);
}
