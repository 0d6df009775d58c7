// The key decoder over arbitrary terminal bytes, fed in random pieces as reads would
// bring them. The keys the drill accepts (A to D, Y, N, X, Enter, Ctrl+J, in either
// case) come out exactly for the bytes typed as plain keys outside every escape
// sequence, in order, and for no byte of a sequence; and the pieces do not matter.
#include <cstdint>
#include <cstring>
#include <vector>

#include "console/keys.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::size_t kLongest = 32;  // a longer sequence is skipped to its end

bool accepted(int key) {
    return key == 13 || key == 10 || key == 'X' || key == 'Y' || key == 'N' || (key >= 'A' && key <= 'D');
}

int raised(int key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }

bool parameter_or_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Past the rest of an over-long sequence: its parameters and its final byte.
std::size_t skip_rest(const std::uint8_t* b, std::size_t n, std::size_t j) {
    while (j < n && parameter_or_intermediate(b[j])) ++j;
    if (j < n && final_byte(b[j])) ++j;
    return j;
}

// Where the sequence ESC [ ... that starts at i ends.
std::size_t csi_end(const std::uint8_t* b, std::size_t n, std::size_t i) {
    std::size_t j = i + 2;
    if (j >= n) return n;
    if (b[j] == '[') return j + 1 >= n ? n : final_byte(b[j + 1]) ? j + 2 : j + 1;  // Linux console F-keys
    if (b[j] == 'M') return i + 6 < n ? i + 6 : n;                                   // mouse report
    while (j < n && parameter_or_intermediate(b[j])) {
        bool digits = j > i + 2;
        for (std::size_t k = i + 2; k < j; ++k) digits = digits && b[k] >= '0' && b[k] <= '9';
        if (b[j] == '$' && digits) return j + 1;  // rxvt's Shift forms
        if (++j - i == kLongest) return skip_rest(b, n, j);
    }
    if (j == n) return n;
    return final_byte(b[j]) ? j + 1 : j;  // a byte that breaks the sequence off starts anew
}

// Where ESC O ... ends.
std::size_t ss3_end(const std::uint8_t* b, std::size_t n, std::size_t i) {
    std::size_t j = i + 2;
    if (j >= n) return n;
    while (j < n && b[j] >= 0x30 && b[j] <= 0x3F)
        if (++j - i == kLongest) return skip_rest(b, n, j);
    if (j == n) return n;
    if (!final_byte(b[j])) return j;
    return j + 1;
}

// The accepted keys the bytes hold, read by the shape of ECMA-48 sequences, without
// the decoder.
std::vector<int> plain_keys(const std::uint8_t* b, std::size_t n) {
    std::vector<int> keys;
    std::size_t i = 0;
    while (i < n) {
        if (b[i] != kEsc) {
            // Bytes from 0x80 up make characters of code page 437, none of them accepted.
            if (b[i] < 0x80 && accepted(raised(b[i]))) keys.push_back(raised(b[i]));
            ++i;
        } else if (i + 1 == n || b[i + 1] == kEsc || b[i + 1] >= 0x80) {
            ++i;  // the Esc key
        } else if (b[i + 1] == '[') {
            i = csi_end(b, n, i);
        } else if (b[i + 1] == 'O') {
            i = ss3_end(b, n, i);
        } else {
            i += 2;  // Alt and a key
        }
    }
    return keys;
}

// Every code the decoder hands out, read the way the console reads keys: all whole
// keys taken before the next read, at most space() bytes a read, unfinished starts
// settled only when the input has ended. Reads are `fixed` bytes long, or of random
// lengths from `seed` when `fixed` is 0.
std::vector<int> decoded_codes(const std::uint8_t* b, std::size_t n, std::uint32_t seed, std::size_t fixed) {
    KeyDecoder decoder;
    std::vector<int> codes;
    std::size_t at = 0;
    for (;;) {
        DecodedKey key = decoder.next(false);
        if (key.wait != KeyWait::ready) {
            if (at < n) {
                seed = seed * 1103515245u + 12345u;
                std::size_t piece = fixed > 0 ? fixed : 1 + (seed >> 16) % 17;
                if (piece > n - at) piece = n - at;
                if (piece > decoder.space()) piece = decoder.space();
                FUZZ_CHECK(piece > 0);
                decoder.feed(b + at, piece);
                at += piece;
                continue;
            }
            key = decoder.next(true);
            if (key.wait != KeyWait::ready) break;
        }
        FUZZ_CHECK(key.count == 1 || key.count == 2);
        for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
    }
    FUZZ_CHECK(decoder.empty());
    return codes;
}

// The accepted keys the drill gets from those codes: a first code of 0 takes the next
// code with it, every other code is a key (the code after 224 too).
std::vector<int> answer_keys(const std::vector<int>& codes) {
    std::vector<int> keys;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == 0) {
            ++i;
            continue;
        }
        if (accepted(raised(codes[i]))) keys.push_back(raised(codes[i]));
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t seed;
    std::memcpy(&seed, data, 4);
    const std::uint8_t* bytes = data + 4;
    const std::size_t n = size - 4;

    const std::vector<int> in_pieces = decoded_codes(bytes, n, seed, 0);
    FUZZ_CHECK(answer_keys(in_pieces) == plain_keys(bytes, n));
    // One byte at a time and reads as large as the decoder takes give the same codes.
    FUZZ_CHECK(decoded_codes(bytes, n, 0, 1) == in_pieces);
    FUZZ_CHECK(decoded_codes(bytes, n, 0, KeyDecoder::kCapacity) == in_pieces);
    return 0;
}
