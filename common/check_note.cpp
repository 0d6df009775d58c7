#include "common/check_note.h"

#include "common/pool_scan.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif


namespace {

// At least any file system's clock tick (FAT's is 2 s); a time must be older than this.
constexpr std::time_t kSettleSeconds = 2;

// The digest's words follow the record's layout: an ID of 11 bytes, the letter, the
// offset (4 bytes) and the length (2), then the counters.
static_assert(kIdBytes == 11 && kRecordBytes == 24);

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

// The one line of the note; written and compared whole, so that a note cut short, of
// another state or of other rules never passes. Empty if it would not fit, which no
// note may then stand for.
std::string note_line(const PoolState& pool, const RecordsDigest& digest) {
    char line[320];
    const int length = std::snprintf(
        line, sizeof line,
        "index checked against pool by scan rules %d (version %s): device %ju inode %ju size %jd "
        "modified %jd.%09ld changed %jd.%09ld records %zu digest %016" PRIx64 "\n",
        kPoolScanRules, POOL_STUDY_VERSION, pool.device, pool.inode, pool.size,
        static_cast<std::intmax_t>(pool.modified.tv_sec), pool.modified.tv_nsec,
        static_cast<std::intmax_t>(pool.changed.tv_sec), pool.changed.tv_nsec, digest.count(), digest.value());
    if (length < 0 || length >= static_cast<int>(sizeof line)) return "";
    return line;
}

}  // namespace

// Local disk file systems set the change time on every write, and after their pages are
// written out, on the next write through a mapping too. FAT keeps no change time; FUSE
// mounts, network shares and images report what they are given; tmpfs never writes a
// page out, so a mapped write after the first changes no time; overlayfs stands on any
// of these. Elsewhere than on Linux there is no telling, and no note is made.
bool file_system_keeps_change_times(unsigned long type) {
#ifdef __linux__
    switch (type) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case 0x2fc12fc1:  // ZFS
        return true;
    default:
        return false;
    }
#else
    (void)type;
    return false;
#endif
}

bool keeps_change_times(int fd) {
#ifdef __linux__
    struct statfs fs;
    return fstatfs(fd, &fs) == 0 && file_system_keeps_change_times(static_cast<unsigned long>(fs.f_type));
#else
    (void)fd;
    return false;
#endif
}

bool read_pool_state(int fd, const timespec& now, PoolState& state) {
    if (!state_of(fd, state)) return false;
    timespec settled_by = now;
    settled_by.tv_sec -= kSettleSeconds;
    state.can_be_noted = before(state.modified, settled_by) && before(state.changed, settled_by) &&
                         keeps_change_times(fd);
    return true;
}

bool read_pool_state(int fd, PoolState& state) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return read_pool_state(fd, now, state);
}

bool read_pool_state_to_note(int fd, const timespec& now, PoolState& state) {
    return read_pool_state(fd, now, state) && state.can_be_noted && fdatasync(fd) == 0 &&
           read_pool_state(fd, now, state) && state.can_be_noted;
}

bool read_pool_state_to_note(int fd, PoolState& state) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return read_pool_state_to_note(fd, now, state);
}

bool pool_unchanged_since(int fd, const PoolState& before) {
    PoolState now;
    return state_of(fd, now) && now.device == before.device && now.inode == before.inode &&
           now.size == before.size && same_time(now.modified, before.modified) &&
           same_time(now.changed, before.changed);
}

void RecordsDigest::add(const IndexRecord& record) {
    // The record's first 18 bytes as the file holds them (little-endian), in three words
    // made from the fields: encoding the record and loading its bytes back would wait
    // on the stores for every record.
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(record.question_id[i]));
    };
    std::uint64_t words[3];
    std::memcpy(&words[0], record.question_id.data(), 8);
    words[1] = byte(8) | byte(9) << 8 | byte(10) << 16 |
               static_cast<std::uint64_t>(static_cast<unsigned char>(record.answer_letter)) << 24 |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(record.text_offset)) << 32;
    words[2] = static_cast<std::uint16_t>(record.text_bytes);
    // Each record is mixed on its own, so that the records' mixes overlap in the
    // processor, and the multiplications by odd numbers chain them in order. Each word is
    // multiplied by an odd number of its own before they are joined, so that a change in
    // one word is always a change of the mix's input, and equal changes in two words do
    // not cancel.
    const std::uint64_t mixed =
        mix((words[0] * 0xc2b2ae3d27d4eb4fu) ^ (words[1] * 0x165667b19e3779f9u) ^ words[2]);
    value_ = (value_ + mixed) * 0x9e3779b97f4a7c15u;
    ++count_;
}

RecordsDigest digest_of(std::span<const IndexRecord> records) {
    RecordsDigest digest;
    for (const IndexRecord& record : records) digest.add(record);
    return digest;
}

std::string check_note_name(const std::string& index_name) {
    const std::size_t slash = index_name.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return index_name.substr(0, base) + "." + index_name.substr(base) + ".checked";
}

bool note_confirms(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest) {
    if (!pool.can_be_noted) return false;
    // Not through a link, and without waiting on a FIFO or a device put in its place.
    const int fd = open(check_note_name(index_name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string expected = note_line(pool, digest);
    if (expected.empty()) {
        close(fd);
        return false;
    }
    char read_back[320];
    ssize_t got;
    while ((got = read(fd, read_back, sizeof read_back)) < 0 && errno == EINTR) {}
    close(fd);
    return got == static_cast<ssize_t>(expected.size()) && std::memcmp(read_back, expected.data(), expected.size()) == 0;
}

void write_check_note(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest) {
    if (!pool.can_be_noted) return;
    const int fd = open(check_note_name(index_name).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                        0666);
    if (fd < 0) return;
    // Emptied only when it is a plain file of its own: a hard link could lead to any file.
    struct stat st;
    const std::string line = note_line(pool, digest);
    if (!line.empty() && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && ftruncate(fd, 0) == 0) {
        // One write of a short line: a note cut short by a crash is a line that matches nothing.
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) (void)ftruncate(fd, 0);
    }
    close(fd);
}
