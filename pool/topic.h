// The topic of a question: what the progress report groups by and what the practice exam
// draws one question from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The question ID without its trailing digits: OHM03 is in topic OHM. An ID without
// trailing digits is a topic of its own; an ID of digits only gives the empty topic.
std::string topic_of(const std::string& id);

// The length of topic_of(id): the ID's bytes before its trailing digits.
std::size_t topic_length(std::string_view id);
