#include "pool/topic.h"

std::size_t topic_length(std::string_view id) {
    std::size_t end = id.size();
    while (end > 0 && id[end - 1] >= '0' && id[end - 1] <= '9') --end;
    return end;
}

std::string topic_of(const std::string& id) { return id.substr(0, topic_length(id)); }
