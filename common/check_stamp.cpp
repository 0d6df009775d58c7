#include "common/check_stamp.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::time_t kSettleSeconds = 2;  // longer than any file system's clock tick (FAT's is 2 s)

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool state_of(int fd, PoolState& state) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modified = st.st_mtim;
    state.changed = st.st_ctim;
    return true;
}

// A bijective mix of 64 bits, so that every bit of a record reaches every bit of the sum.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9u;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebu;
    return x ^ (x >> 31);
}

// The one line of the note; written and compared whole, so that a note cut short or of
// another state never passes.
std::string stamp_line(const PoolState& pool, const RecordsDigest& digest) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "index checked against pool: device %ju inode %ju size %jd modified %jd.%09ld changed %jd.%09ld "
                  "records %zu digest %016" PRIx64 "\n",
                  pool.device, pool.inode, pool.size, static_cast<std::intmax_t>(pool.modified.tv_sec),
                  pool.modified.tv_nsec, static_cast<std::intmax_t>(pool.changed.tv_sec), pool.changed.tv_nsec,
                  digest.count(), digest.value());
    return line;
}

}  // namespace

bool read_pool_state(int fd, const timespec& now, PoolState& state) {
    if (!state_of(fd, state)) return false;
    timespec settled_by = now;
    settled_by.tv_sec -= kSettleSeconds;
    state.settled = before(state.modified, settled_by) && before(state.changed, settled_by);
    return true;
}

bool read_pool_state(int fd, PoolState& state) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return read_pool_state(fd, now, state);
}

bool pool_unchanged_since(int fd, const PoolState& before) {
    PoolState now;
    return state_of(fd, now) && now.device == before.device && now.inode == before.inode &&
           now.size == before.size && same_time(now.modified, before.modified) &&
           same_time(now.changed, before.changed);
}

void RecordsDigest::add(const IndexRecord& record) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(record.question_id[i])); };
    std::uint64_t head = 0;
    std::memcpy(&head, record.question_id.data(), 8);
    // The last three bytes of the ID one by one: copied into a word in memory, they would
    // be read back before the copy is done, which stalls the processor for each record.
    std::uint64_t tail = byte(8) | byte(9) << 8 | byte(10) << 16;
    tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(record.answer_letter)) << 24;
    tail |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(record.text_offset)) << 32;
    // Each record is mixed on its own, so that the records' mixes overlap in the
    // processor; the multiplication chains them in order. The two multiplications by odd
    // numbers keep every field's change a change of the mix's input.
    const std::uint64_t mixed = mix((head * 0xc2b2ae3d27d4eb4fu) ^ (tail * 0x165667b19e3779f9u) ^
                                    static_cast<std::uint16_t>(record.text_bytes));
    value_ = (value_ + mixed) * 0x9e3779b97f4a7c15u;
    ++count_;
}

RecordsDigest digest_of(std::span<const IndexRecord> records) {
    RecordsDigest digest;
    for (const IndexRecord& record : records) digest.add(record);
    return digest;
}

std::string check_stamp_name(const std::string& index_name) {
    const std::size_t slash = index_name.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return index_name.substr(0, base) + "." + index_name.substr(base) + ".checked";
}

bool stamp_confirms(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest) {
    if (!pool.settled) return false;
    // Not through a link, and without waiting on a FIFO that someone put in its place.
    const int fd = open(check_stamp_name(index_name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string expected = stamp_line(pool, digest);
    char read_back[256];
    ssize_t got;
    while ((got = read(fd, read_back, sizeof read_back)) < 0 && errno == EINTR) {}
    close(fd);
    return got == static_cast<ssize_t>(expected.size()) && std::memcmp(read_back, expected.data(), expected.size()) == 0;
}

void write_check_stamp(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest) {
    if (!pool.settled) return;
    const int fd = open(check_stamp_name(index_name).c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const std::string line = stamp_line(pool, digest);
    // One write of a short line: a note cut short by a crash is a line that matches nothing.
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) (void)ftruncate(fd, 0);
    close(fd);
}
