// The topic of a question: what the progress report groups by and what the practice exam
// draws one question from.
#pragma once

#include <string>

// The question ID without its trailing digits: OHM03 is in topic OHM. An ID without
// trailing digits is a topic of its own; an ID of digits only gives the empty topic.
std::string topic_of(const std::string& id);
