#include "tests/support/frames.h"

std::vector<std::string> row_texts(const Frame& frame) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < frame.size(); ++i) rows.push_back(frame[i].text);
    return rows;
}
