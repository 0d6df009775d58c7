#include "poolstat/index_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/file.h"

namespace {

// The system's standard form: the name, a colon and a blank, the cause, a line end.
std::string system_error(const std::string& name, int error) {
    return name + ": " + std::strerror(error) + "\n";
}

}  // namespace

bool read_records(std::FILE* file, std::size_t count, std::vector<IndexRecord>& records) {
    records.clear();
    std::vector<unsigned char> block(count * kRecordBytes);
    if (count > 0 && std::fread(block.data(), kRecordBytes, count, file) != count) return false;
    records.resize(count);
    decode_records(block.data(), count, records.data());
    return true;
}

int load_index(const std::string& index_name, std::vector<IndexRecord>& records, std::string& message) {
    records.clear();
    File file(std::fopen(index_name.c_str(), "rb"));
    if (!file) {
        message = system_error(index_name, errno);
        return 3;
    }
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) {
        message = system_error(index_name, errno);
        return 3;
    }
    // A folder opens for reading here, but opening it for update (as the drill does) fails.
    if (S_ISDIR(info.st_mode)) {
        message = system_error(index_name, EISDIR);
        return 3;
    }
    const long long count = static_cast<long long>(info.st_size) / static_cast<long long>(kRecordBytes);
    if (count > kMaxRecords) {
        message = "Too many questions in index file `" + index_name + "'\n";
        return 3;
    }
    if (!read_records(file.get(), static_cast<std::size_t>(count), records)) {
        message = "Can't read " + std::to_string(count) + " entries from index file `" + index_name + "'\n";
        return 3;
    }
    return 0;
}
