#include "pool/topic.h"

std::string topic_of(const std::string& id) {
    std::size_t end = id.size();
    while (end > 0 && id[end - 1] >= '0' && id[end - 1] <= '9') --end;
    return id.substr(0, end);
}
