// Reading the project's documents in tests: the examples they show, the sections of a
// manual page, and the tools a test needs from PATH.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "tests/support/text.h"

// The path of `name` in one of PATH's folders, or "" when it is in none.
std::string find_in_path(const std::string& name);

// The first example after the first line that starts with `label`: the run of lines
// indented by at least `indent` blanks (blank lines inside it included), with the
// indent taken off and a line feed after each. "" when there is none.
std::string indented_block(const std::string& text, const std::string& label, std::size_t indent = 4);

// The source lines of the section `name` of a manual page, between its .SH and the next.
std::vector<std::string> man_section(const std::string& page, const std::string& name);

// The statuses an EXIT STATUS section lists: the tag (".B n") of each .TP item.
std::set<int> listed_statuses(const std::vector<std::string>& section);
