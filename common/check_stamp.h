// A small note kept beside the index that says which state of the pool file the index
// was last found to match. Checking an index against its pool means reading the whole
// pool, which on a large pool costs about what indexing it costs; while the pool stays
// as it was, the note spares every later start that reading.
//
// The pool's state is what the system keeps of the file: device, inode, size, and the
// times of its last change. An edit changes its change time (ctime), which no program
// can set back, and a replaced pool is another inode. A change within the same tick of
// the file system's clock could go unseen, so a pool changed less than two seconds
// before its state was taken is never noted: its next start checks it in full.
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
    // Both times at least two seconds before the state was taken: a later change cannot
    // fall within their clock tick.
    bool settled = false;
};

// The state of the open file `fd` at the moment `now`. False when it is no regular file
// or cannot be examined.
bool read_pool_state(int fd, const timespec& now, PoolState& state);
bool read_pool_state(int fd, PoolState& state);  // now: the system's clock

// Whether the open pool `fd` is still as `before` describes it.
bool pool_unchanged_since(int fd, const PoolState& before);

// A checksum of what the index says about the pool, record by record in order: ID,
// answer letter, text offset and length. The counters are left out, so that answering
// questions does not change it.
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
std::string check_stamp_name(const std::string& index_name);

// Whether the note of `index_name` says that records with `digest` match the pool in
// the state `pool`.
bool stamp_confirms(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest);

// Notes that records with `digest` match the pool in the state `pool`, when that state
// is settled (else the note stays as it was, which matches no later state). Errors are
// ignored.
void write_check_stamp(const std::string& index_name, const PoolState& pool, const RecordsDigest& digest);
