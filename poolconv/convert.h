// From the bytes of a published pool to the bytes of a pool file: read in its layout,
// check every question, write them in the pool format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "poolconv/question.h"

enum class Layout { Text, Csv, Json };

// "text", "csv" or "json".
bool layout_from_name(std::string_view name, Layout& layout);
// By the extension: .txt, .csv or .json, in any case.
bool layout_from_extension(std::string_view path, Layout& layout);

struct Conversion {
    std::string pool;               // the pool file's bytes, when the conversion succeeded
    std::size_t question_count = 0;
    std::vector<Question> questions;  // the questions written, in pool order (their figures)
    std::vector<Problem> errors;    // any of them means that no pool may be written
    std::vector<Problem> warnings;
};

// True when every question could be converted. Each Problem's line counts lines of the
// input, or records for JSON.
bool convert_pool(Layout layout, std::string_view input, std::size_t width, Conversion& result);
