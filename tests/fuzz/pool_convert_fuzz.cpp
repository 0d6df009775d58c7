// poolconv's conversion over arbitrary text, CSV and JSON input. Whatever it reads, it
// either refuses the input with at least one error, or writes a pool that indexer reads
// to its end with one record per converted question. Its messages never carry a control
// character from the input to the terminal that starts an escape sequence or that the
// terminal acts on: ESC and the other C0 controls, and the C1 controls U+0080 to U+009F.
// The blanks (tab, line end, vertical tab, form feed) and DEL may stand in a message.
#include <cstdint>
#include <string>
#include <string_view>

#include "poolconv/arguments.h"
#include "poolconv/convert.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/indexed_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Layout layouts[] = {Layout::Text, Layout::Csv, Layout::Json};
    const Layout layout = layouts[data[0] % 3];
    const std::size_t width = kMinWidth + data[1] * 7u % (kMaxWidth - kMinWidth + 1);
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
    Conversion result;
    const bool converted = convert_pool(layout, input, width, result);
    FUZZ_CHECK(converted == result.errors.empty());
    for (const auto* problems : {&result.errors, &result.warnings})
        for (const Problem& problem : *problems)
            for (std::size_t i = 0; i < problem.what.size(); ++i) {
                const auto c = static_cast<unsigned char>(problem.what[i]);
                FUZZ_CHECK(c >= 0x20 || (c >= 0x09 && c <= 0x0D));
                const auto next = i + 1 < problem.what.size() ? static_cast<unsigned char>(problem.what[i + 1]) : 0;
                FUZZ_CHECK(!(c == 0xC2 && next >= 0x80 && next <= 0x9F));
            }
    if (!converted) return 0;
    FUZZ_CHECK(indexed_records(result.pool) == std::optional<long>(static_cast<long>(result.question_count)));
    return 0;
}
