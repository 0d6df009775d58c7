// XXH3 with AVX2, built for processors that have it: the same hash as the plain build,
// at twice its speed on the texts the start-up check hashes (see question_text_hash).
#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_AVX2
#include <xxhash.h>

#include <cstddef>
#include <cstdint>

std::uint64_t xxh3_with_avx2(const void* bytes, std::size_t size) { return XXH3_64bits(bytes, size); }
