// The report as text for a reader (optionally with bars) or as CSV for a spreadsheet.
#pragma once

#include <cstdint>
#include <string>

#include "poolstat/report.h"

inline constexpr int kBarColumns = 20;

// Bytes as a terminal can show them safely and unambiguously: printable ASCII stays,
// a backslash doubles, every other byte (control bytes, bytes above 127) becomes \xNN.
std::string printable(const std::string& bytes);

// The closed share as Unicode block characters, kBarColumns cells wide at most, in
// eighths of a cell, rounded down (a full bar means every question is closed). No
// padding: the bar ends the line.
std::string closed_bar(std::int64_t closed, std::int64_t questions);

// The report for a reader: the heading line, the table, and the weakest list unless
// `weakest_list` is false.
std::string render_text(const std::string& index_name, std::int16_t cutoff, const Report& report,
                        bool bars, bool weakest_list);

// One CSV field: quoted (with doubled quotes) when it holds a comma, a quote, a control
// byte or a blank at either end; otherwise as it stands. Bytes are never changed.
std::string csv_field(const std::string& bytes);

// The table as CSV with a header row, lines ending in CR LF.
std::string render_csv(const Report& report);
