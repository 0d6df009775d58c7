// indexer: reads a question pool once and writes its index, one record per question.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/file.h"
#include "index/file_names.h"
#include "index/file.h"
#include "pool/line_reader.h"
#include "text/message_text.h"
#include "pool/scan.h"
#include "files/replace_file.h"
#include "cli/version.h"
#include "indexer/arguments.h"
#include "indexer/exit_status.h"
#include "indexer/index_writer.h"
#include "indexer/keep_progress.h"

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

void print_building_line(const std::string& index_name, const std::string& pool_name) {
    std::printf("Building index `%s' from pool `%s'\n", message_text(index_name).c_str(),
                message_text(pool_name).c_str());
    std::fflush(stdout);  // keeps this line ahead of any message on standard error
}

// The scan's status; a failed read gets its message here, where the pool's name is known.
int scan(std::FILE* pool, const std::string& pool_name, QuestionSink& sink, std::string* err) {
    LineReader reader(pool);
    const int status = scan_pool(reader, sink, err);
    if (status == kScanReadError && reader.read_error != 0) *err = pool_read_error_message(pool_name, reader.read_error);
    return status;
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

// indexer NAME: the index written in place, every counter 0. A fault in the pool leaves
// the records of the questions before it.
int index_afresh(const std::string& index_name, const std::string& pool_name, File& pool) {
    std::string err;
    File index_stream(open_new_index(index_name, pool_name, pool.get(), &err));
    if (!index_stream) {
        std::fputs(err.c_str(), stderr);
        return kStatusIndexNotOpened;
    }
    print_building_line(index_name, pool_name);
    IndexWriter writer(index_stream.get(), stderr);
    const int status = scan(pool.get(), pool_name, writer, &err);
    pool.reset();
    std::fputs(err.c_str(), stderr);
    if (status != kStatusDone) return status;  // the index keeps the records written so far
    return finish_index(index_stream.release(), writer.last_record, stderr);
}

// The old index whose progress is to be kept, locked for the whole run: none when it
// does not exist. Returns kStatusDone, or kStatusIndexNotOpened with the message.
int load_old_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& stream,
                   IndexRecords& old_records, std::string* err) {
    struct stat st;
    if (stat(index_name.c_str(), &st) != 0 && errno == ENOENT) return kStatusDone;
    if (load_index(index_name, IndexAccess::update, stream, old_records, err) != 0) return kStatusIndexNotOpened;
    if (same_file(fileno(stream.get()), fileno(pool))) {
        *err = same_file_message(index_name, pool_name);
        return kStatusIndexNotOpened;
    }
    // Bytes after the last whole record, or records indexer never writes: the file is
    // something else, and taking it for an index would silently drop what it holds.
    if (fstat(fileno(stream.get()), &st) != 0 || st.st_size % static_cast<off_t>(kRecordBytes) != 0 ||
        !look_like_index_records(old_records)) {
        *err = "Index file `" + message_text(index_name) + "' cannot be read as index records\n";
        return kStatusIndexNotOpened;
    }
    return kStatusDone;
}

// indexer --keep-progress NAME: the same records, with the counters of the old index
// carried over. The new index is written beside the old one and renamed onto it, so
// that any failure leaves the old one and all its progress as they were.
int index_keeping_progress(const std::string& index_name, const std::string& pool_name, File& pool) {
    std::string err;
    File old_stream;  // holds the lock until the end
    IndexRecords old_records;
    if (load_old_index(index_name, pool_name, pool.get(), old_stream, old_records, &err) != kStatusDone) {
        std::fputs(err.c_str(), stderr);
        return kStatusIndexNotOpened;
    }
    FileReplacement replacement;
    if (!begin_replacement(index_name, replacement)) {
        std::fputs(file_error_message(index_name, errno).c_str(), stderr);
        return kStatusIndexNotOpened;
    }
    print_building_line(index_name, pool_name);
    RecordCollector collector;
    const int status = scan(pool.get(), pool_name, collector, &err);
    pool.reset();
    std::fputs(err.c_str(), stderr);
    if (status != kStatusDone) return status;

    std::vector<IndexRecord>& records = collector.records;
    const CarriedProgress carried = carry_progress(old_records, records);
    std::string bytes;
    bytes.reserve(records.size() * kRecordBytes);  // one allocation: fresh pages are dear
    for (const IndexRecord& record : records) {
        const RecordBytes encoded = encode_record(record);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    }
    if (!write_replacement(replacement, bytes) || !sync_replacement(replacement)) {
        std::fputs(write_error_message(true, records.empty() ? IndexRecord{} : records.back()).c_str(), stderr);
        return kStatusWriteFailed;
    }
    if (!commit_replacement(replacement)) {
        std::fputs(file_error_message(index_name, errno).c_str(), stderr);
        return kStatusWriteFailed;
    }
    if (!old_records.empty()) std::fputs(carried_progress_line(carried).c_str(), stdout);
    return kStatusDone;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse_arguments(argc, argv, arguments)) {
        // argv[0] may be missing when the program is started with an empty argument list.
        const char* self = argc > 0 && argv[0] != nullptr ? argv[0] : "indexer";
        std::fputs(usage_text(self).c_str(), stdout);
        return kStatusUsage;
    }
    if (arguments.help) {
        std::fputs(help_text(argc > 0 && argv[0] != nullptr ? argv[0] : "indexer").c_str(), stdout);
        return kStatusDone;
    }
    if (arguments.version) {
        print_version("indexer");
        return kStatusDone;
    }

    std::string index_name, pool_name;
    make_file_names(arguments.name, index_name, pool_name);

    // The pool first: when it is missing, an existing index is left as it was.
    File pool(open_pool(pool_name));
    if (!pool) {
        std::fputs(file_error_message(pool_name, errno).c_str(), stderr);
        return kStatusPoolNotOpened;
    }
    return arguments.keep_progress ? index_keeping_progress(index_name, pool_name, pool)
                                   : index_afresh(index_name, pool_name, pool);
}
