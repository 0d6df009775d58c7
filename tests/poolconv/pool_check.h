// Checks written pool files against the pool format, independently of the writer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PoolBlock {
    std::string id;
    char letter = 0;
    std::string text;          // the bytes after the header line, as the index points to them
    std::size_t text_offset = 0;
};

// Splits a pool into its questions the way the indexer finds them: a header line "ID L",
// then text up to two blank lines in a row or the end of the file.
std::vector<PoolBlock> split_pool(const std::string& pool);

// The first rule that `pool` breaks, or an empty string: LF line ends only, lines of at
// most kMaxLineBytes bytes and `width` columns (a longer line holds a single word),
// header lines "ID L" with 1 to 10 bytes of ID and a letter A to D or Y, exactly two
// blank lines between questions and never two inside one, no blank line at a
// question's start or end, texts of 1 to 32767 bytes.
std::string pool_format_fault(const std::string& pool, std::size_t width);
