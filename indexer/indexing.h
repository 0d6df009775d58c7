// indexer's work apart from its command line: the pool opened, the new index written in
// place or as a replacement that keeps the progress of the old one. Each step that can
// fail returns false with indexer's exit status and the message in `*failure`.
#pragma once

#include <cstdio>
#include <string>

#include "cli/failure.h"
#include "files/file.h"
#include "files/replace_file.h"
#include "index/file.h"
#include "indexer/keep_progress.h"

// Opens the pool for reading. A folder opens for reading like a file and would read as
// an empty pool, giving an empty index and success; it is refused the way the system
// refuses to read it.
bool open_pool(const std::string& pool_name, File& pool, Failure* failure);

// Opens the index to be written anew, made when it is missing, and locks it. It is
// opened without truncating and emptied only once it is sure to be no drill's, not the
// pool itself (a link, say) and an index indexer wrote: an existing file that does not
// read as index records is left alone. An index that holds progress is first copied
// whole to backup_name, replacing an older copy; `reset` is then the number of its
// questions with progress, and 0 otherwise. A refusal leaves the index as it was.
bool open_new_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& index,
                    long& reset, Failure* failure);

// Where an index whose progress a new index resets is kept: its name and ".bak"
// (pool.idx.bak, pool.dat.bak), beside the name as given.
std::string backup_name(const std::string& index_name);

// The line that tells of the progress reset and where the old index is kept, such as
// "Progress of 60 answered questions was reset; the old index is kept as
// `pool.idx.bak' (indexer --keep-progress keeps progress)."
std::string progress_reset_line(long reset, const std::string& backup);

// Scans the pool into the index, every counter 0, and closes both. A fault in the pool
// leaves the records of the questions before it. The scan's warning (scan_pool), if
// any, goes to `*warning` however the run ends.
bool write_index(File& pool, const std::string& pool_name, File& index, std::string* warning, Failure* failure);

// The old index whose progress is to be kept, locked (through `stream`) for the whole
// run. None when it does not exist. It must be an index that indexer wrote, not the
// pool itself.
bool load_old_index(const std::string& index_name, const std::string& pool_name, std::FILE* pool, File& stream,
                    IndexRecords& old_records, Failure* failure);

// Creates the new file that is to replace the index.
bool begin_new_index(const std::string& index_name, FileReplacement& replacement, Failure* failure);

// Scans the pool into the new file with the counters of `old_records` carried over
// (carry_progress), closes the pool and puts the new file in the index's place. Any
// failure leaves the old index as it was. The scan's warning goes to `*warning`.
bool write_index_keeping_progress(File& pool, const std::string& pool_name, const IndexRecords& old_records,
                                  FileReplacement& replacement, CarriedProgress& carried, std::string* warning,
                                  Failure* failure);
