// Text cut at its line feeds, for the question texts and the rows of character art that
// the figures room reads.
#pragma once

#include <string_view>
#include <vector>

// The lines of `text`, each without its line feed; a line feed at the very end starts
// no further line.
inline std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
