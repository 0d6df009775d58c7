#include "tests/docs/doc_text.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

std::string find_in_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

namespace {

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

bool indented(const std::string& line, std::size_t indent) {
    return line.size() > indent && line.compare(0, indent, std::string(indent, ' ')) == 0;
}

}  // namespace

std::string indented_block(const std::string& text, const std::string& label, std::size_t indent) {
    const std::vector<std::string> lines = split_lines(text);
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind(label, 0) != 0) ++i;
    if (i == lines.size()) return "";
    ++i;
    while (i < lines.size() && !indented(lines[i], indent)) ++i;
    std::vector<std::string> block;
    for (; i < lines.size() && (blank(lines[i]) || indented(lines[i], indent)); ++i)
        block.push_back(blank(lines[i]) ? "" : lines[i].substr(indent));
    while (!block.empty() && block.back().empty()) block.pop_back();
    std::string out;
    for (const auto& line : block) out += line + "\n";
    return out;
}

std::vector<std::string> man_section(const std::string& page, const std::string& name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const auto& line : split_lines(page)) {
        if (line.rfind(".SH", 0) == 0) {
            std::string title = line.size() > 4 ? line.substr(4) : "";
            if (title.size() >= 2 && title.front() == '"' && title.back() == '"')
                title = title.substr(1, title.size() - 2);
            inside = title == name;
            continue;
        }
        if (inside) section.push_back(line);
    }
    return section;
}

std::set<int> listed_statuses(const std::vector<std::string>& section) {
    std::set<int> statuses;
    for (std::size_t i = 0; i + 1 < section.size(); ++i) {
        if (section[i] != ".TP") continue;
        const std::string& tag = section[i + 1];
        if (tag.rfind(".B ", 0) != 0) continue;
        const std::string number = tag.substr(3);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            statuses.insert(std::atoi(number.c_str()));
    }
    return statuses;
}
