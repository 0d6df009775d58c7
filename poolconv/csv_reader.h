// A reader for comma-separated values as RFC 4180 has them: fields separated by commas,
// records by line ends (CR LF, LF or a lone CR), fields in double quotes may hold commas,
// line ends and doubled quotes (""), and the last record may lack its line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "poolconv/question.h"

struct CsvRecord {
    long line = 0;                  // where the record starts
    std::vector<std::string> fields;
    std::vector<long> field_lines;  // where each field starts
};

// Reads all records of `input`. An empty line is no record. A quote inside an unquoted
// field is taken as it stands. False, with the fault in `problem`, for a quoted field
// that is never closed or that is followed by more than a comma or a line end.
bool read_csv(std::string_view input, std::vector<CsvRecord>& records, Problem& problem);
