// poolconv's conversion over arbitrary text, CSV and JSON input. Whatever it reads, it
// either refuses the input with at least one error, or writes a pool that indexer reads
// to its end with one record per converted question.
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
    if (!converted) return 0;
    FUZZ_CHECK(indexed_records(result.pool) == static_cast<long>(result.question_count));
    return 0;
}
