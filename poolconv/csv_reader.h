// A reader for comma-separated values as RFC 4180 has them: fields separated by commas,
// records by line ends (CR LF, LF or a lone CR), fields in double quotes may hold commas,
// line ends and doubled quotes (""), and the last record may lack its line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "poolconv/question.h"

// A record holds at most this many fields: a pool needs a dozen columns, and a line of
// nothing but commas must not cost memory many times its size.
inline constexpr std::size_t kMaxCsvFields = 1000;

struct CsvRecord {
    long line = 0;                  // where the record starts
    std::vector<std::string> fields;
    std::vector<long> field_lines;  // where each field starts
};

// Where reading stands in the input; records are read one at a time, so that only the
// one in hand takes memory.
struct CsvReader {
    std::string_view input;
    std::size_t pos = 0;
    long line = 1;
};

enum class CsvRead { record, end, fault };

// Reads the next record into `record`. An empty line is no record. A quote inside an
// unquoted field is taken as it stands. `fault`, with the fault added to `errors`, for a
// quoted field that is never closed or that is followed by more than a comma or a line
// end, and for a record of more than kMaxCsvFields fields.
CsvRead read_csv_record(CsvReader& reader, CsvRecord& record, std::vector<Problem>& errors);
