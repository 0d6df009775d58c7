#include "tests/poolconv/pool_check.h"

#include "pool/format.h"
#include "tests/support/text.h"
#include "text/width.h"

namespace {

std::string line_fault(const std::string& line, std::size_t width) {
    if (line.size() > kMaxLineBytes) return "a line of " + std::to_string(line.size()) + " bytes";
    if (static_cast<std::size_t>(text_columns(line)) <= width) return "";
    // Only a single word (after an answer's prefix or indentation) may stand out.
    std::size_t start = 0;
    while (start < line.size() && line[start] == ' ') ++start;
    if (line.size() > start + 3 && line[start + 1] == '.' && line[start + 2] == ' ') start += 3;
    if (line.find(' ', start) != std::string::npos) return "a line wider than the width: " + line;
    return "";
}

}  // namespace

std::vector<PoolBlock> split_pool(const std::string& pool) {
    std::vector<PoolBlock> blocks;
    std::size_t pos = 0;
    bool in_text = false, last_blank = false;
    std::size_t text_end = 0;
    while (pos < pool.size()) {
        std::size_t end = pool.find('\n', pos);
        const std::size_t next = end == std::string::npos ? pool.size() : end + 1;
        if (end == std::string::npos) end = pool.size();
        const std::string line = pool.substr(pos, end - pos);
        if (!in_text) {
            if (!is_blank_line(line)) {
                std::size_t last = line.size() - 1;
                while (is_pool_blank(line[last])) --last;
                PoolBlock block;
                block.letter = line[last];
                block.id = line.substr(0, last);
                while (!block.id.empty() && is_pool_blank(block.id.back())) block.id.pop_back();
                block.text_offset = next;
                blocks.push_back(block);
                text_end = next;
                in_text = true;
                last_blank = false;
            }
        } else if (!is_blank_line(line)) {
            text_end = next;
            last_blank = false;
        } else if (last_blank) {
            blocks.back().text = pool.substr(blocks.back().text_offset, text_end - blocks.back().text_offset);
            in_text = false;
        } else {
            last_blank = true;
        }
        pos = next;
    }
    if (in_text) blocks.back().text = pool.substr(blocks.back().text_offset, text_end - blocks.back().text_offset);
    return blocks;
}

std::string pool_format_fault(const std::string& pool, std::size_t width) {
    if (pool.find('\r') != std::string::npos) return "a carriage return";
    if (pool.empty() || pool.back() != '\n') return "no line end at the end";
    // Questions stand apart by exactly two blank lines.
    std::size_t start = 0;
    std::vector<std::string> questions;
    for (;;) {
        const std::size_t gap = pool.find("\n\n\n", start);
        questions.push_back(pool.substr(start, gap == std::string::npos ? std::string::npos : gap + 1 - start));
        if (gap == std::string::npos) break;
        start = gap + 3;
    }
    for (const std::string& q : questions) {
        const std::vector<std::string> lines = split_lines(q);
        if (lines.size() < 2) return "a question without text: " + q;
        const std::string& header = lines[0];
        const std::size_t space = header.find(' ');
        if (space == std::string::npos || space == 0 || space > 10 || header.size() != space + 2 ||
            std::string("ABCDY").find(header[space + 1]) == std::string::npos)
            return "a header line that is not `ID L': " + header;
        for (std::size_t i = 0; i < space; ++i)
            if (is_pool_blank(header[i]) || static_cast<unsigned char>(header[i]) < 0x20) return "an ID with a blank: " + header;
        if (q.size() - header.size() - 1 > 32767) return "a text of 32768 bytes or more";
        if (is_blank_line(lines[1]) || is_blank_line(lines.back())) return "a blank line at a question's start or end";
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (!lines[i].empty() && is_blank_line(lines[i])) return "a line of blanks only";
            if (is_blank_line(lines[i]) && is_blank_line(lines[i - 1])) return "two blank lines inside a question";
            const std::string fault = line_fault(lines[i], width);
            if (!fault.empty()) return fault;
        }
    }
    return "";
}
