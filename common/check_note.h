// A small note kept beside the index that says which state of the pool file the index
// was last found to match. Checking an index against its pool means reading the whole
// pool, which on a large pool costs about what indexing it costs; while the pool stays
// as it was, the note spares every later start that reading.
//
// The pool's state is what the system keeps of the file: device, inode, size, and the
// times of its last modification and change. An edit sets the change time (ctime),
// which no program can set back, and a replaced pool is another inode. Three things
// could still keep every figure while the bytes change, and each rules out a note:
//  - a second change within the same tick of the file system's clock: a pool changed
//    less than two seconds before its state was taken is never noted;
//  - writes through a shared memory mapping, whose times the system sets only when a
//    page that was written out is written again: the pool's pages are written out
//    (fdatasync) before the state to be noted is taken;
//  - a file system that keeps no change time of its own (FAT, FUSE mounts such as
//    sshfs, network shares, read-only images), or one that never writes pages out
//    (tmpfs, and overlayfs, which may stand on it or on any other): on Linux, notes
//    are made only on the local disk file systems known to keep one.
// The line also names the rules of the pool scan (kPoolScanRules), so that a later
// build that reads pools otherwise checks again in full.
//
// The note is a cache: when it is missing, unreadable, or for another state or other
// records, the check reads the pool in full, as it would without it. Failing to write it
// is no failure of the program.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "common/index_record.h"

// What the system keeps of a pool file at one moment.
struct PoolState {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::intmax_t size = 0;
    timespec modified{};
    timespec changed{};
    // Both times at least two seconds before the state was taken, on a file system that
    // keeps change times: no later change can leave the state as it is.
    bool can_be_noted = false;
};

// The state of the open file `fd` at the moment `now`. False when it is no regular file
// or cannot be examined.
bool read_pool_state(int fd, const timespec& now, PoolState& state);
bool read_pool_state(int fd, PoolState& state);  // now: the system's clock

// The state of the open pool `fd` that a note may describe, taken at `now` once what
// programs wrote to the pool through a shared mapping is written out (fdatasync), so
// that a later such write sets the file's times again. The sync is spared a pool that
// cannot be noted. False, when the pool cannot be noted or the sync failed.
bool read_pool_state_to_note(int fd, const timespec& now, PoolState& state);
bool read_pool_state_to_note(int fd, PoolState& state);  // now: the system's clock

// Whether a file system of this type (statfs's f_type) sets a file's change time itself
// on every change, mapped writes included; whether the one `fd` stands on does.
bool file_system_keeps_change_times(unsigned long type);
bool keeps_change_times(int fd);

// Whether the open pool `fd` is still as `before` describes it.
bool pool_unchanged_since(int fd, const PoolState& before);

// A checksum of what the index says about the pool, record by record in order: the
// first 18 bytes of each record as the file holds it (ID, answer letter, text offset
// and length), all but the counters, so that answering questions does not change it.
class RecordsDigest {
public:
    void add(const IndexRecord& record);
    std::uint64_t value() const { return value_; }
    std::size_t count() const { return count_; }

private:
    std::uint64_t value_ = 0;
    std::size_t count_ = 0;
};

RecordsDigest digest_of(std::span<const IndexRecord> records);

// The note's file for the index `index_name`: hidden, beside it (".pool.idx.checked").
std::string check_note_name(const std::string& index_name);

// Whether the note of `index_name` says that records with `digest` match the pool in
// the state `pool`.
bool note_confirms(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest);

// Notes that records with `digest` match the pool in the state `pool`, when that state
// can be noted (else the note stays as it was, which matches no later state). A name
// that is no plain file of its own (a link to another file, say) is left alone. Errors
// are ignored.
void write_check_note(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest);
