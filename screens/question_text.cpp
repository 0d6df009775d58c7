#include "screens/question_text.h"

#include <cstdint>

#include "pool/check.h"

bool read_question_text(const IndexRecord& record, std::FILE* pool_stream, std::string& text) {
    text.clear();
    const std::int16_t length = record.text_bytes;
    if (length <= 0) return true;
    if (std::fseek(pool_stream, record.text_offset, SEEK_SET) != 0) return false;
    const auto wanted = static_cast<std::size_t>(length);
    if (text.capacity() < static_cast<std::size_t>(kMaxTextBytes)) text.reserve(static_cast<std::size_t>(kMaxTextBytes));
    text.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const std::size_t n = std::fread(text.data() + got, 1, wanted - got, pool_stream);
        if (n == 0) break;
        got += n;
    }
    text.resize(got);
    return got == wanted;
}

QuestionRead read_checked_question_text(const IndexRecord& record, std::uint64_t checked_hash,
                                        std::FILE* pool_stream, std::string& text) {
    if (!read_question_text(record, pool_stream, text)) return QuestionRead::unreadable;
    return question_text_hash(text) == checked_hash ? QuestionRead::whole : QuestionRead::changed;
}
