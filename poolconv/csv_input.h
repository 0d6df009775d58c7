// The CSV layout of published pools: a header row naming the columns, in any order and
// any case (id, question, a, b, c, d, answer or correct_letter, correct, refs or
// reference, selfgraded, figure or image), then one record per question. Other columns
// are ignored.
#pragma once

#include <string_view>
#include <vector>

#include "poolconv/question.h"

// Reads every question of `input`. False, with the first fault added to `errors`, when
// the file is not CSV, its header row lacks a column that is needed, or it holds more
// questions than a pool may.
bool read_csv_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors);
