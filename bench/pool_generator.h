// Writes large question pools of realistic shape for the benchmarks and the memory check,
// as pool files and as the CSV and JSON that poolconv reads.
#pragma once

#include <cstdint>
#include <cstdio>

struct GeneratedPool {
    std::int64_t bytes = 0;          // bytes written
    std::int64_t line_feeds = 0;     // line feeds among them
    std::int64_t questions = 0;
    bool written = false;            // false when a write failed
};

// The sizes each generated question is drawn from, every range inclusive.
struct PoolShape {
    int min_text_lines, max_text_lines;          // lines of the question's text
    int min_text_columns, max_text_columns;      // bytes of each of them
    int min_answer_columns, max_answer_columns;  // bytes of each answer after "A. "
};

// About 500 bytes a question in a pool file (400,000 in 200 MB): long texts.
inline constexpr PoolShape kLongQuestions = {3, 8, 40, 79, 8, 60};
// About 310 bytes a question: a text of one to four lines and four answers, as in a
// published exam pool.
inline constexpr PoolShape kShortQuestions = {1, 4, 30, 79, 10, 60};
// About 1 KB a question: the 32767 questions a pool may hold then fill about 32 MB, the
// largest pool a learner could have.
inline constexpr PoolShape kKilobyteQuestions = {10, 17, 40, 79, 20, 60};
// About 6.5 KB a question: some 30,500 in 200 MB, within the 32767 questions a pool may
// hold, so that the largest pools indexer takes can be generated.
inline constexpr PoolShape kPageQuestions = {100, 130, 30, 79, 10, 60};
// About 31 KB a question, near the longest text a question may have (32767 bytes): the
// 32767 questions a pool may hold then fill about 1 GB.
inline constexpr PoolShape kLargestQuestions = {400, 405, 73, 79, 55, 60};

// Appends questions to `out` until at least `min_bytes` bytes are written, or
// `max_questions` questions when that is not 0. Each question has a header line, its
// text lines, sometimes a single blank line, four answer lines, and two blank lines
// after it; every line ends in `line_end` ("\n" or "\r\n"). The same arguments always
// give the same bytes.
GeneratedPool write_pool(std::FILE* out, std::int64_t min_bytes, const char* line_end,
                         const PoolShape& shape = kLongQuestions, std::int64_t max_questions = 0);

// The same questions in the layouts poolconv reads: CSV with a header row
// (id,question,a,b,c,d,answer,refs), the text's lines joined by blanks and now and then
// a reference; or a JSON array of objects with id, question, answers, correct and now and
// then refs. Both end with a line feed; `line_feeds` counts the ones written.
GeneratedPool write_csv_pool(std::FILE* out, std::int64_t min_bytes, const PoolShape& shape = kShortQuestions);
GeneratedPool write_json_pool(std::FILE* out, std::int64_t min_bytes, const PoolShape& shape = kShortQuestions);
